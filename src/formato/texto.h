#pragma once

#include <cstdarg>
#include <string>
#include <vector>

// printf into a string, of any length.
std::string formato(const char* plantilla, ...) __attribute__((format(printf, 1, 2)));
std::string formatoLista(const char* plantilla, va_list argumentos);

// A text of the user's (a line of a file, a file name) as one line of a
// message shows it: line ends dropped, anything but printable ASCII as '?'.
std::string textoVisible(const std::string& texto);

// strtod() for the numbers this project's files and options hold, written
// in decimal ("-1.5e-3"): hexadecimal ("0x10"), "inf" and "nan" are not
// numbers here, and leave `fin` at `texto` as text that is no number does.
double numeroDecimal(const char* texto, char** fin);

// A number for a message with `decimales` decimals, as "%.*f" prints it,
// unless it is too large to read so (a count of 1e300 periods would print
// 300 digits): then in six significant digits, as "%g" prints it.
std::string legible(double valor, int decimales);

// x in the fewest significant digits, 15 to 17, that read back as x: a
// corner given as 0.3 said as 0.3, not as its double's 0.29999999999999999.
std::string cifrasJustas(double x);

// A field of a CSV line as RFC 4180 asks: quoted when it holds a comma, a
// quote or a line break, its quotes doubled.
std::string campoCsv(const std::string& texto);
// The fields of a CSV line so written: quoted ones without their quotes,
// their doubled quotes single.
std::vector<std::string> camposCsv(const std::string& linea);
