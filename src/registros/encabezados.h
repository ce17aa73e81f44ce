#pragma once

// What the readers of the formats share to read a header: bounded lines,
// plain text, decimal tokens, and the words after a label.
#include <cstdio>
#include <string>
#include <vector>

// The next line, its line end (CR included) dropped; false at the end or on
// a read error.
bool leerLineaDe(std::FILE* archivo, std::string& linea);
// `texto`, plain ASCII already, as comment lines of at most 98 characters
// each: a longer one would reach espectro's reader in pieces, the second
// not a comment.
void escribirComentario(std::FILE* salida, const std::string& texto);
// Text kept to plain ASCII: Latin-1 letters lose their accents, other
// bytes become '?'; blanks at both ends trimmed.
std::string asciiLimpio(const std::string& texto);
// Whether `linea` begins with `inicio`.
bool empiezaCon(const std::string& linea, const char* inicio);
// `texto` in capitals, for labels that files write in either case.
std::string mayusculas(std::string texto);
// The decimal text of a value, or "" when it is not one.
std::string decimalDe(const std::string& texto);
// The `n` text lines of a header that begins with `primera` (read
// already); false when the file ends first.
bool leerLineasDeTexto(std::FILE* archivo, const std::string& primera, int n,
                       std::vector<std::string>& lineas);
// The `palabras` words after `clave` in `linea`, or "" when it is absent.
std::string palabraTras(const std::string& linea, const std::string& clave, int palabras = 1);
// Reads lines up to and including the one that begins with `marca`.
void saltarHasta(std::FILE* archivo, const char* marca);
// 1 / `hz` as a decimal text, exact for every rate of the form 2^a 5^b
// (all the usual ones).
std::string intervaloDeFrecuencia(long hz);
// The resolution of a printed value: 0.001 for "-0.030", 1 for "7".
double resolucionDe(const std::string& texto);
