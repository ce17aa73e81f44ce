#pragma once

// What medidas-registro writes: medidas.csv (every number to 17 digits) and
// medidas.dat (for reading, with the units) in the working directory, and
// in a record's folder its Fourier spectrum and its histories.
#include <cstdio>
#include <string>
#include <vector>

#include "medidas/fourier.h"
#include "medidas/historias.h"
#include "medidas/medidas.h"

constexpr const char* kArchivoMedidasCsv = "medidas.csv";
constexpr const char* kArchivoMedidasDat = "medidas.dat";
constexpr const char* kCabeceraMedidas =
    "carpeta,componente,identificacion,dt,n,pga,t_pga,pgv,t_pgv,pgd,t_pgd,arias,t5,t75,t95,"
    "d5_75,d5_95,duracion_acotada,cav,cav_std,si_housner,asi,a_rms,tm,tp";

// One component measured: where it came from and what it gave.
struct FilaMedidas {
  std::string carpeta, componente, identificacion;
  MedidasRegistro m;
};

void escribirMedidasCsv(std::FILE* salida, const std::vector<FilaMedidas>& filas);
void escribirMedidasDat(std::FILE* salida, const std::vector<FilaMedidas>& filas, double umbralG);
// frecuencia,amplitud,amplitud_suavizada.
void escribirFourierCsv(std::FILE* salida, const EspectroFourier& e,
                        const std::vector<double>& suavizada);
// t,a,v,d,husid: a in g, v in m/s, d in m.
void escribirHistoriasCsv(std::FILE* salida, const Historias& h, const std::vector<double>& husid);
