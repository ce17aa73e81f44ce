#pragma once

// The results files of a pair: "salida_rotd.dat", to be read, and
// "salida_rotd.csv", every value as the double computed.
#include <cstdio>
#include <vector>

#include "calculo/rotd.h"
#include "dominio/registros.h"

struct ResultadosPar {
  const DatosEspectro* datos;
  const Acelerograma* h1;
  const Acelerograma* h2;
  int muestras1 = 0, muestras2 = 0;  // samples of each as read, before the shorter was padded
  std::vector<PeriodoRotD> tabla;    // one a period
  std::vector<double> percentiles;   // asked besides 0, 50 and 100, in the order asked
};

// The header block (both identifications, the interval, the damping, the
// precision, the periods, each component's ag_max), then one row a period:
// the period, Psa of each component, RotD00, RotD50, RotD100, each further
// percentile, and the angle of RotD100.
void escribirSalidaRotD(std::FILE* salida, const ResultadosPar& r);

// The header line of kEncabezadoCsvRotD and a column for each further
// percentile, then one row a period, every value to 17 significant digits;
// `gm` holds GMRotI50 of each period.
void escribirCsvRotD(std::FILE* salida, const ResultadosPar& r, const std::vector<double>& gm);
