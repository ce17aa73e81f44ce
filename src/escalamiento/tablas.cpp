#include "escalamiento/tablas.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

#include "archivos/identidad.h"
#include "archivos/lineas.h"
#include "formato/salida_csv.h"
#include "formato/salida_dat.h"
#include "formato/salida_rotd.h"
#include "formato/texto.h"
#include "resultados/resultados.h"

namespace {

constexpr std::size_t kLargoMaximo = 1 << 16;

using Archivo = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

Archivo abrir(const std::string& ruta) {
  return Archivo(std::fopen(ruta.c_str(), "r"), std::fclose);
}

std::vector<std::string> campos(const std::string& linea) {
  std::vector<std::string> c;
  std::stringstream s(linea);
  for (std::string campo; std::getline(s, campo, ',');) c.push_back(campo);
  return c;
}

// Why a folder holds no table: its run failed (the results file says why)
// or it was run without --csv.
std::string sinTabla(const std::string& carpeta, bool par) {
  const std::string dat = enCarpeta(carpeta, par ? kArchivoRotD : kArchivoResultados);
  Archivo archivo = abrir(dat);
  if (archivo) {
    Resultados r;
    std::vector<Resultados> curvas;
    std::string error;
    const bool bien = par ? leerResultadosDePar(archivo.get(), curvas, error)
                          : leerResultados(archivo.get(), r, error);
    if (!bien) return "'" + carpeta + "': su corrida no calculo el espectro (" + error + ")";
  }
  return "'" + carpeta + "' no tiene '" + (par ? kArchivoCsvRotD : kArchivoCsv) +
         "': corra espectro " + (par ? "--rotd " : "") + "--csv en ella";
}

// The identification and the damping the results file beside the table
// states, when it does.
void resumenDe(const std::string& carpeta, bool par, EspectroRegistro& e) {
  Archivo archivo = abrir(enCarpeta(carpeta, par ? kArchivoRotD : kArchivoResultados));
  if (!archivo) return;
  std::string error;
  std::vector<Resultados> curvas(1);
  const bool leido = par ? leerResultadosDePar(archivo.get(), curvas, error) && !curvas.empty()
                         : leerResultados(archivo.get(), curvas.front(), error);
  if (!leido) return;
  e.identificacion = curvas.front().identificacion;
  e.amortiguamiento = curvas.front().amortiguamiento;
}

}  // namespace

bool medidaDePar(const std::string& m) {
  return m == "rotd50" || m == "rotd100" || m == "media_geometrica" || m == "srss";
}

bool medidaConocida(const std::string& m) { return m == "psa" || medidaDePar(m); }

std::vector<std::string> archivosDeCarpeta(const std::string& carpeta, const std::string& medida) {
  const bool par = medidaDePar(medida);
  return {enCarpeta(carpeta, par ? kArchivoCsvRotD : kArchivoCsv),
          enCarpeta(carpeta, par ? kArchivoRotD : kArchivoResultados)};
}

bool leerEspectroDeCarpeta(const std::string& carpeta, const std::string& medida,
                           EspectroRegistro& e, std::string& error) {
  const bool par = medidaDePar(medida);
  const std::string csv = enCarpeta(carpeta, par ? kArchivoCsvRotD : kArchivoCsv);
  Archivo archivo = abrir(csv);
  if (!archivo) {
    error = sinTabla(carpeta, par);
    return false;
  }
  std::string linea;
  bool larga = false;
  if (!leerLineaAcotada(archivo.get(), linea, kLargoMaximo, larga)) {
    error = "'" + csv + "' esta vacio";
    return false;
  }
  const std::vector<std::string> cabecera = campos(linea);
  auto columna = [&](const std::string& nombre) {
    for (std::size_t k = 0; k < cabecera.size(); ++k) {
      if (cabecera[k] == nombre) return static_cast<int>(k);
    }
    return -1;
  };
  const int h1 = columna("psa_h1"), h2 = columna("psa_h2");
  const int k = medida == "psa" ? columna("Psa [g]") : columna(medida);
  if ((medida == "psa" || medida == "rotd50" || medida == "rotd100") ? k < 0 : (h1 < 0 || h2 < 0)) {
    error = "'" + csv + "' no tiene la medida " + medida;
    return false;
  }
  e = EspectroRegistro();
  e.carpeta = carpeta;
  for (int n = 2; leerLineaAcotada(archivo.get(), linea, kLargoMaximo, larga); ++n) {
    const std::vector<std::string> c = campos(linea);
    auto valor = [&](int j, double& v) {
      if (j < 0 || static_cast<std::size_t>(j) >= c.size()) return false;
      const char* texto = c[static_cast<std::size_t>(j)].c_str();
      char* fin = nullptr;
      v = numeroDecimal(texto, &fin);
      return fin != texto && *fin == '\0' && std::isfinite(v);
    };
    double T = 0.0, sa = 0.0, a = 0.0, b = 0.0;
    const bool bien = valor(0, T) && (medida == "psa" || medida == "rotd50" || medida == "rotd100"
                                          ? valor(k, sa)
                                          : valor(h1, a) && valor(h2, b));
    if (!bien) {
      error = "'" + csv + "', linea " + std::to_string(n) + ": no es una fila de la tabla";
      return false;
    }
    if (medida == "media_geometrica") sa = std::sqrt(a * b);
    if (medida == "srss") sa = std::sqrt(a * a + b * b);
    e.periodos.push_back(T);
    e.sa.push_back(sa);
  }
  if (std::ferror(archivo.get()) || e.periodos.empty()) {
    error = "'" + csv + "' " + (e.periodos.empty() ? "no tiene filas" : "no se pudo leer");
    return false;
  }
  resumenDe(carpeta, par, e);
  return true;
}
