#include "programa/ejecucion.h"

#include <dirent.h>
#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "archivos/reemplazo.h"
#include "avisos.h"
#include "calculo/tabla.h"
#include "corrida.h"
#include "formato/salida_csv.h"
#include "formato/salida_dat.h"
#include "formato/texto.h"

namespace {

std::string enCarpeta(const std::string& carpeta, const char* nombre) {
  return carpeta.empty() ? nombre : carpeta + "/" + nombre;
}

// A name that differs only in case is the usual reason an input file is
// not found (datos.dat for Datos.dat): names are case-sensitive here.
std::string otroNombre(const std::string& carpeta, const char* nombre) {
  DIR* dir = opendir(carpeta.empty() ? "." : carpeta.c_str());
  if (dir == nullptr) return "";
  std::string encontrado;
  while (const dirent* e = readdir(dir)) {
    if (strcasecmp(e->d_name, nombre) == 0 && std::strcmp(e->d_name, nombre) != 0) {
      encontrado = e->d_name;
      break;
    }
  }
  closedir(dir);
  return encontrado;
}

std::FILE* abrirEntrada(const std::string& carpeta, const char* nombre,
                        std::vector<std::string>& avisos) {
  std::FILE* archivo = std::fopen(enCarpeta(carpeta, nombre).c_str(), "r");
  if (archivo != nullptr || errno != ENOENT) return archivo;
  const std::string otro = otroNombre(carpeta, nombre);
  if (!otro.empty()) {
    avisos.push_back("no existe '" + std::string(nombre) + "', pero si '" + textoVisible(otro) +
                     "': los nombres de archivo distinguen mayusculas de minusculas; "
                     "renombrelo a '" +
                     nombre + "'.");
  }
  return archivo;
}

void cerrarSiAbierto(std::FILE* archivo) {
  if (archivo != nullptr) std::fclose(archivo);
}

// The largest Psa of the table and its period: the first, on a tie.
void picoDeLaTabla(const EstadoCorrida& estado, ResultadoCarpeta& r) {
  r.periodos = std::max(estado.datos.numPeriodos, 0);
  for (int i = 0; i < estado.datos.numPeriodos; ++i) {
    if (i == 0 || estado.tabla[i].Psa > r.psaMaxima) {
      r.psaMaxima = estado.tabla[i].Psa;
      r.periodo = estado.datos.periodos[i];
    }
  }
}

ResultadoCarpeta fallo(std::FILE* errores, const char* prefijo, const std::string& razon) {
  std::fprintf(errores, "espectro: %s%s\n", prefijo, razon.c_str());
  ResultadoCarpeta r;
  r.razon = razon;
  return r;
}

// The CSV table is written whole before the results file is put in place,
// so that both are replaced or neither is; it is put in place last.
bool escribirCsvCompleto(const std::string& carpeta, const EstadoCorrida& estado,
                         ArchivoReemplazo& csv, std::string& razon) {
  if (!csv.abrir(enCarpeta(carpeta, kArchivoCsv), razon)) return false;
  escribirCsv(csv.get(), estado.datos, estado.tabla);
  if (std::fflush(csv.get()) == 0 && !std::ferror(csv.get())) return true;
  razon = std::strerror(errno != 0 ? errno : EIO);
  csv.descartar();
  return false;
}

}  // namespace

ResultadoCarpeta correrEnCarpeta(const std::string& carpeta, std::FILE* consola, std::FILE* errores,
                                 const AjustesCorrida& ajustes, const std::string& prefijo) {
  const char* antes = prefijo.c_str();
  ArchivoReemplazo resultados;
  std::string razon;
  if (!resultados.abrir(enCarpeta(carpeta, kArchivoResultados), razon)) {
    return fallo(errores, antes,
                 "no se pudo crear el archivo de resultados 'salida.dat' (" + razon + ").");
  }
  std::vector<std::string> avisos;
  std::FILE* datos = abrirEntrada(carpeta, kArchivoDatos, avisos);
  std::FILE* aceleraciones = abrirEntrada(carpeta, kArchivoRegistro, avisos);
  EstadoCorrida estado;
  estado.motor = ajustes.motor;
  estado.modo = ajustes.modo;
  ArchivoResultados salida(resultados.get());
  const bool calculado = correrEspectro(datos, aceleraciones, salida, consola, estado);
  cerrarSiAbierto(datos);
  cerrarSiAbierto(aceleraciones);
  ArchivoReemplazo csv;
  std::string razonCsv;
  const bool csvListo =
      !calculado || !ajustes.modo.csv || escribirCsvCompleto(carpeta, estado, csv, razonCsv);
  const bool directo = resultados.directo();
  const bool escrito = csvListo && resultados.confirmar(razon);
  const bool csvEscrito = !escrito || csv.get() == nullptr || csv.confirmar(razonCsv);

  for (const std::string& aviso : avisosDeLaCorrida(estado)) avisos.push_back(aviso);
  for (const std::string& aviso : avisos) {
    std::fprintf(errores, "espectro: aviso: %s%s\n", antes, aviso.c_str());
  }
  for (const std::string& error : salida.errores) {
    std::fprintf(errores, "espectro: %s%s\n", antes, error.c_str());
  }
  if (!csvListo || !csvEscrito) {
    return fallo(
        errores, antes,
        "fallo la escritura de 'salida.csv' (" + razonCsv + "); " +
            (csvListo ? "'salida.dat' ya se habia escrito." : "no se modifico ningun archivo."));
  }
  if (!escrito) {
    return fallo(errores, antes,
                 "fallo la escritura de 'salida.dat' (" + razon + "); " +
                     (directo ? "el archivo quedo incompleto." : "'salida.dat' no se modifico."));
  }
  if (!calculado) {
    ResultadoCarpeta r =
        fallo(errores, antes, "no se calculo el espectro; 'salida.dat' dice por que.");
    if (!salida.errores.empty()) r.razon = salida.errores.front();
    return r;
  }
  ResultadoCarpeta r;
  r.estado = EXIT_SUCCESS;
  r.decimalesPeriodo = estado.datos.formatoPeriodo.decimales;
  picoDeLaTabla(estado, r);
  return r;
}
