#pragma once

// The files of ajustar-registro: beside each record its matched one, in
// the form of Aceleracion.dat (its own identification, interval and number
// of samples, a comment line first saying how it was matched, every
// sample in cm/s^2 to 17 digits, read back as the doubles matched), and
// ajuste.csv, the target and the spectrum before and after at the match's
// periods.
#include <string>

#include "formato/salida_dat.h"
#include "formato/salida_rotd.h"

constexpr const char* kArchivoAjustado = "Aceleracion_ajustada.dat";
constexpr const char* kArchivoAjustado1 = "H1_ajustada.dat";
constexpr const char* kArchivoAjustado2 = "H2_ajustada.dat";
constexpr const char* kArchivoAjusteCsv = "ajuste.csv";
constexpr const char* kEncabezadoAjusteCsv = "periodo,objetivo,original,ajustado\n";
constexpr const char* kFormatoFilaAjusteCsv = "%.17g,%.17g,%.17g,%.17g\n";

// The matched file beside a seed file: Aceleracion.dat's, H1.dat's or H2.dat's.
inline const char* archivoAjustadoDe(const std::string& semilla) {
  return semilla == kArchivoRegistro      ? kArchivoAjustado
         : semilla == kArchivoComponente1 ? kArchivoAjustado1
                                          : kArchivoAjustado2;
}
