#pragma once

// The file format of the spectrum of a pair of horizontal components
// (espectro --rotd): "salida_rotd.dat", to be read, and "salida_rotd.csv",
// every value as the double computed. The writers in src/par/ and the
// reader of graficar-espectro take every text from here.
#include <string>

// The files of a run of a pair: the two components, in a folder of pairs,
// and the results.
constexpr const char* kArchivoComponente1 = "H1.dat";
constexpr const char* kArchivoComponente2 = "H2.dat";
constexpr const char* kArchivoRotD = "salida_rotd.dat";
constexpr const char* kArchivoCsvRotD = "salida_rotd.csv";

// The first line of salida_rotd.dat, by which a reader knows it.
constexpr const char* kTituloRotD =
    "\n Espectro de respuesta de un par de componentes horizontales (RotD)\n";
// The header block.
constexpr const char* kFormatoComponente = "\n Componente %d: '%s'\n Identificacion: %s";
constexpr const char* kFormatoMuestrasPar =
    "\n\n DeltatAg= %5.4f s; muestras: %d y %d; duracion integrada= %5.4f s";
constexpr const char* kFormatoAmortiguamientoPar = "\n Amortiguamiento = %f";
constexpr const char* kFormatoPrecisionPar = "\n Precision considerada = %5.2f";
constexpr const char* kFormatoGrillaPar = "\n T0= %5.2f   DT=%5.2f   TF=%5.2f   (%d periodos)";
constexpr const char* kFormatoListaPar = "\n Periodos de %s   (%d periodos)";
constexpr const char* kFormatoAgMaxPar = "\n ag_max H%d = %f [g]";
constexpr const char* kExplicacionRotD =
    "\n\n Psa del par girado cada grado de 0 a 179; RotDnn: el percentil nn de esos 180 valores;"
    "\n Angulo: el de RotD100, en grados desde la componente 1 hacia la 2.\n";
// The table: a header, a units line, one row a period. The period column
// has the width and decimals of formatoParaPeriodos().
constexpr const char* kEncabezadoRotD =
    "\n Periodo      Psa H1      Psa H2      RotD00      RotD50     RotD100";
constexpr const char* kFormatoColumnaRotD = "  %10s";  // a further percentile's header
constexpr const char* kAnguloRotD = "    Angulo";
constexpr const char* kUnidadesRotD =
    "\n   [s]         [g]         [g]         [g]         [g]         [g]";
constexpr const char* kUnidadColumnaRotD = "         [g]";
constexpr const char* kUnidadAnguloRotD = "  [grados]\n";
constexpr const char* kFormatoPeriodoRotD = "\n  %*.*f";
constexpr const char* kFormatoValorRotD = "  %10.5f";
constexpr const char* kFormatoAnguloRotD = "  %8d";
constexpr const char* kCierreRotD =
    "\n\nTerminado. Cerrando el archivo con los resultados 'salida_rotd.dat'\n";

// salida_rotd.csv: this header, then a column rotdNN for each further
// percentile asked, then one row a period.
constexpr const char* kEncabezadoCsvRotD =
    "periodo,psa_h1,psa_h2,rotd00,rotd50,rotd100,angulo_rotd100,gmroti50";
constexpr const char* kFormatoValorCsvRotD = "%.17g";

// A further percentile's name: "rotd84", "rotd05", "rotd2.5" (with
// `prefijo` "rotd"; "RotD" for the results file).
std::string nombrePercentil(const char* prefijo, double nn);
