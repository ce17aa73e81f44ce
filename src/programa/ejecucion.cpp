#include "programa/ejecucion.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "archivos/identidad.h"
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
                        std::vector<std::string>& avisos, int& error) {
  std::FILE* archivo = std::fopen(enCarpeta(carpeta, nombre).c_str(), "r");
  error = archivo == nullptr ? errno : 0;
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

// The folder as a person finds it: the working directory by its path.
std::string carpetaVisible(const std::string& carpeta) {
  if (!carpeta.empty()) return textoVisible(carpeta);
  char actual[4096];
  return getcwd(actual, sizeof actual) != nullptr ? textoVisible(actual) : ".";
}

// The results file keeps the line of a Datos.dat that could not be opened
// as it always was, naming 'datos.dat' in lower case; standard error adds
// the file's real name, its folder and the system's reason.
void nombrarDatos(const std::string& carpeta, int causa, std::string& linea) {
  if (linea != lineaDe(kSinDatos)) return;
  linea += " (el archivo '" + std::string(kArchivoDatos) + "' de la carpeta '" +
           carpetaVisible(carpeta) + "': " + std::strerror(causa != 0 ? causa : ENOENT) + ")";
}

// Why the results file may not be written, or "": it is an input of the run
// under another name (a link, a hard link, another path), which opening it
// for writing would empty before it is read; with --csv the same holds
// between the two results files.
std::string salidaSobreEntrada(const std::string& carpeta, const ModoCorrida& modo) {
  std::vector<std::string> entradas = {enCarpeta(carpeta, kArchivoDatos),
                                       enCarpeta(carpeta, kArchivoRegistro)};
  if (modo.lista && !modo.lista->archivo.empty()) entradas.push_back(modo.lista->archivo);
  std::vector<std::string> salidas = {enCarpeta(carpeta, kArchivoResultados)};
  if (modo.csv) salidas.push_back(enCarpeta(carpeta, kArchivoCsv));
  for (std::size_t k = 0; k < salidas.size(); ++k) {
    const std::string entrada = entradaEnDestino(salidas[k], entradas);
    if (!entrada.empty()) {
      return "'" + textoVisible(salidas[k]) + "' es el mismo archivo que '" + textoVisible(entrada) +
             "' (un enlace u otro nombre del mismo archivo): escribirlo borraria " +
             (k == 0 || entrada != salidas[0] ? "esa entrada" : "la tabla") +
             "; no se modifico ningun archivo.";
    }
    entradas.push_back(salidas[k]);
  }
  return "";
}

bool existeCsv(const std::string& carpeta) {
  struct stat info;
  return lstat(enCarpeta(carpeta, kArchivoCsv).c_str(), &info) == 0;
}

// A failed run with --csv leaves no table of an earlier run beside the
// salida.dat that says why: a script would read the old record's spectrum.
// Returns what the user is told, or "" when there was none.
std::string borrarCsvAnterior(const std::string& carpeta) {
  const std::string ruta = enCarpeta(carpeta, kArchivoCsv);
  struct stat info;
  if (lstat(ruta.c_str(), &info) != 0) return "";
  if (S_ISREG(info.st_mode) && std::remove(ruta.c_str()) == 0) {
    return "se borro el 'salida.csv' de una corrida anterior: no corresponde a este "
           "'salida.dat'.";
  }
  return "'salida.csv' es de una corrida anterior y no corresponde a este 'salida.dat', y no "
         "se pudo borrar (" +
         std::string(S_ISREG(info.st_mode) ? std::strerror(errno) : "no es un archivo comun") +
         "): no lo use.";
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
  std::string razon = salidaSobreEntrada(carpeta, ajustes.modo);
  if (!razon.empty()) return fallo(errores, antes, razon);
  ArchivoReemplazo resultados;
  if (!resultados.abrir(enCarpeta(carpeta, kArchivoResultados), razon)) {
    return fallo(errores, antes,
                 "no se pudo crear el archivo de resultados 'salida.dat' (" + razon + ").");
  }
  std::vector<std::string> avisos;
  int causa = 0, causaRegistro = 0;
  std::FILE* datos = abrirEntrada(carpeta, kArchivoDatos, avisos, causa);
  std::FILE* aceleraciones = abrirEntrada(carpeta, kArchivoRegistro, avisos, causaRegistro);
  EstadoCorrida estado;
  estado.motor = ajustes.motor;
  estado.modo = ajustes.modo;
  estado.hilos = ajustes.hilos;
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
  // Once salida.dat is new, a table of an earlier run beside it is not its table.
  if (escrito && ajustes.modo.csv && (!calculado || !csvEscrito)) {
    avisos.push_back(borrarCsvAnterior(carpeta));
  } else if (escrito && !ajustes.modo.csv && existeCsv(carpeta)) {
    avisos.push_back(
        "'salida.csv' es de una corrida anterior y no corresponde a este 'salida.dat'; corra con "
        "--csv para escribirlo de nuevo, o borrelo.");
  }
  for (const std::string& aviso : avisos) {
    if (!aviso.empty()) std::fprintf(errores, "espectro: aviso: %s%s\n", antes, aviso.c_str());
  }
  std::vector<std::string> lineas = salida.errores;
  for (std::string& linea : lineas) nombrarDatos(carpeta, causa, linea);
  for (const std::string& error : lineas) {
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
    if (!lineas.empty()) r.razon = lineas.front();
    return r;
  }
  ResultadoCarpeta r;
  r.estado = EXIT_SUCCESS;
  r.decimalesPeriodo = estado.datos.formatoPeriodo.decimales;
  picoDeLaTabla(estado, r);
  return r;
}
