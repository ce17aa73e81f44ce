#pragma once

// The tables of a processing run: procesamiento.csv, a row a component at
// 17 significant digits, and procesamiento.dat, the same for a person.
#include <cstdio>
#include <string>
#include <vector>

constexpr const char* kArchivoProcesamientoCsv = "procesamiento.csv";
constexpr const char* kArchivoProcesamientoDat = "procesamiento.dat";
constexpr const char* kEncabezadoProcesamientoCsv =
    "carpeta,componente,dt,n,n_procesado,relleno,f_paso_alto,f_paso_bajo,orden,esquinas,"
    "instrumento,snr_minimo,pga,pgv,pgd,v_final,d_final,banderas\n";

struct FilaProcesamiento {
  std::string carpeta, componente;
  double dt = 0.0;
  int n = 0, nProcesado = 0;
  double relleno = 0.0;  // s of zeros before the record
  double pasoAlto = 0.0, pasoBajo = 0.0;
  int orden = 0;
  std::string esquinas;     // dadas, snr, magnitud
  std::string instrumento;  // "T:Z", or "" when none was corrected for
  double snrMinimo = -1.0;  // negative: no noise window
  double pga = 0.0, pgv = 0.0, pgd = 0.0, vFinal = 0.0, dFinal = 0.0;  // g, m/s, m
  std::vector<std::string> banderas;
};

std::string unidas(const std::vector<std::string>& banderas, const char* separador);

struct EspectrosSnr;
// frecuencia,ruido,senal,snr: the smoothed spectra the corners were read from.
void escribirSnrCsv(std::FILE* s, const EspectrosSnr& e);

void escribirProcesamientoCsv(std::FILE* s, const std::vector<FilaProcesamiento>& filas);
void escribirProcesamientoDat(std::FILE* s, const std::vector<FilaProcesamiento>& filas);
