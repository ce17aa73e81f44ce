#pragma once

#include <cstdio>
#include <string>

#include "registros/decimal.h"

// The header of a strong-motion record in the PEER ".AT2" layout: four
// lines, then the samples, several to a line.
struct EncabezadoAT2 {
  std::string lineas[4];  // as read, without line ends (long ones shortened)
  int npts = 0;           // sample count the header declares
  Decimal dt;             // sample interval [s]
  Decimal factorCmS2;     // from the file's units to cm/s^2
};

// Reads the four header lines from `archivo`. Returns false with a message
// in Spanish in `error` (naming the line concerned) when they are not an
// AT2 header that can be converted: units, step or count.
bool leerEncabezadoAT2(std::FILE* archivo, EncabezadoAT2& encabezado, std::string& error);

// Whether `archivo` starts as an AT2 record does: NPTS and DT on its fourth
// line, whatever its units.
bool empiezaComoAT2(std::FILE* archivo);

// Writes the start of an accelerogram file for espectro: '%' comment lines
// naming `programa` that converted it and `nombreOrigen`, and repeating the
// header, and `nota` when given, then the identification line and the
// sample interval.
void escribirCabecera(std::FILE* salida, const EncabezadoAT2& encabezado,
                      const std::string& nombreOrigen, const char* programa,
                      const std::string& nota = "");

// What the conversion of the samples found besides them.
struct ConversionAT2 {
  long muestras = 0;           // values converted and written
  bool sinSaltoFinal = false;  // the file does not end in a newline
};

// Reads the samples that follow the header and writes each, as it is read,
// to `salida` in cm/s^2, one a line, converted exactly in decimal: every
// digit of the source is kept, and memory stays bounded whatever the file
// size. Returns false with a message in Spanish in `error` for a value that
// is not a complete number, a NUL byte, a read error, a count other than
// NPTS, or a last value that looks cut: the file ends without a newline
// and that value has fewer mantissa or exponent digits than every other.
// `menos`, when given, is added to every value before the factor: the
// record's mean with its sign changed, for --quitar-media.
bool convertirMuestras(std::FILE* archivo, const EncabezadoAT2& encabezado, std::FILE* salida,
                       ConversionAT2& conversion, std::string& error,
                       const Decimal* menos = nullptr);

// The mean of the samples from where `archivo` stands, in the file's units,
// to three more decimals than the finest sample (so that every sample less
// it is an exact decimal), the file left where it stood. False, with
// `error`, on a read error.
bool mediaDeMuestras(std::FILE* archivo, Decimal& media, std::string& error);

// The event and station line as the identification: trailing blanks
// trimmed, plain printable ASCII, at most 98 characters, never a comment.
std::string identificacion(const std::string& lineaEvento);
