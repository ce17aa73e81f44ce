#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "convertir/decimal.h"

// A strong-motion record in the PEER ".AT2" layout: four header lines, then
// the samples, several to a line.
struct RegistroAT2 {
  std::string encabezado[4];      // the header lines as read, without line ends
  int npts = 0;                   // sample count the header declares
  Decimal dt;                     // sample interval [s]
  Decimal factorCmS2;             // from the file's units to cm/s^2
  std::vector<Decimal> muestras;  // in the file's units, exactly as written
};

// Reads a whole AT2 record from `archivo`. Returns false with a message in
// Spanish in `error` (naming the line concerned) when the text is not an
// AT2 record that can be converted: header, units, step, count or a value.
bool leerAT2(std::FILE* archivo, RegistroAT2& registro, std::string& error);

// Writes the record as an accelerogram file for espectro: '%' comment lines
// naming `nombreOrigen` and repeating the header, the identification line,
// the sample interval and one sample a line in cm/s^2, converted exactly in
// decimal: every digit of the source is kept.
void escribirAcelerograma(std::FILE* salida, const RegistroAT2& registro,
                          const std::string& nombreOrigen);

// The event and station line as the identification: trailing blanks
// trimmed, plain printable ASCII, at most 98 characters, never a comment.
std::string identificacion(const std::string& lineaEvento);
