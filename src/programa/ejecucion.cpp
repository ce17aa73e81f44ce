#include "programa/ejecucion.h"

#include <sys/stat.h>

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
#include "formato/salida_inelastica.h"
#include "formato/salida_rotd.h"
#include "formato/texto.h"
#include "programa/archivos_de_corrida.h"
#include "programa/inelastico.h"

namespace {

bool existeCsv(const std::string& carpeta) {
  struct stat info;
  return lstat(enCarpeta(carpeta, kArchivoCsv).c_str(), &info) == 0;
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

bool escribirCsvCompleto(const std::string& carpeta, const EstadoCorrida& estado,
                         ArchivoReemplazo& csv, std::string& razon) {
  if (!csv.abrir(enCarpeta(carpeta, kArchivoCsv), razon)) return false;
  escribirCsv(csv.get(), estado.datos, estado.tabla);
  return true;
}

// Both files replaced together, or neither; without the CSV, the results
// file alone.
Confirmacion confirmar(ArchivoReemplazo& resultados, ArchivoReemplazo& csv) {
  if (csv.get() != nullptr) return confirmarJuntos(resultados, csv);
  Confirmacion c;
  c.primero = resultados.confirmar(c.errorPrimero);
  c.segundo = true;
  return c;
}

}  // namespace

ResultadoCarpeta correrEnCarpeta(const std::string& carpeta, std::FILE* consola, std::FILE* errores,
                                 const AjustesCorrida& ajustes, const std::string& prefijo) {
  const char* antes = prefijo.c_str();
  std::vector<std::string> entradas = {enCarpeta(carpeta, kArchivoDatos),
                                       enCarpeta(carpeta, kArchivoRegistro)};
  if (ajustes.modo.lista && !ajustes.modo.lista->archivo.empty()) {
    entradas.push_back(ajustes.modo.lista->archivo);
  }
  std::vector<std::string> salidas = {enCarpeta(carpeta, kArchivoResultados)};
  if (ajustes.modo.csv) salidas.push_back(enCarpeta(carpeta, kArchivoCsv));
  const bool inelastico = !ajustes.inelastico.ductilidades.empty();
  if (inelastico) {
    for (const std::string& ruta : archivosInelasticos(carpeta, ajustes)) salidas.push_back(ruta);
  }
  std::string razon = salidaSobreEntrada(salidas, entradas, ajustes.entradas.get());
  if (!razon.empty()) return fallo(errores, antes, razon);
  ArchivoReemplazo resultados;
  if (!resultados.abrir(enCarpeta(carpeta, kArchivoResultados), razon)) {
    return fallo(errores, antes,
                 "no se pudo crear el archivo de resultados 'salida.dat' (" + razon + ").");
  }
  std::vector<std::string> avisos;
  if (existeArchivo(enCarpeta(carpeta, kArchivoComponente1)) &&
      existeArchivo(enCarpeta(carpeta, kArchivoComponente2)))
    avisos.push_back(
        "la carpeta tiene tambien 'H1.dat' y 'H2.dat': este es el espectro de "
        "'Aceleracion.dat'; el del par se pide con --rotd");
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
  Confirmacion c;
  if (csvListo) {
    c = confirmar(resultados, csv);
    razon = c.errorPrimero;
    if (!c.errorSegundo.empty()) razonCsv = c.errorSegundo;
  }
  const bool escrito = c.primero;
  const bool csvFallo = !csvListo || !c.errorSegundo.empty();

  for (const std::string& aviso : avisosDeLaCorrida(estado)) avisos.push_back(aviso);
  const bool completo = calculado && escrito && !csvFallo;
  std::string razonInelastica;
  if (completo && inelastico) razonInelastica = escribirInelastico(carpeta, estado, ajustes, avisos);
  resultadosInelasticosAnteriores(carpeta, ajustes, completo, avisos);
  // Once salida.dat is new, a table of an earlier run beside it is not its table.
  if (escrito && ajustes.modo.csv && (!calculado || csvFallo)) {
    avisos.push_back(
        borrarResultadoAnterior(enCarpeta(carpeta, kArchivoCsv), "este 'salida.dat'"));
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
  if (csvFallo) {
    return fallo(
        errores, antes,
        "fallo la escritura de 'salida.csv' (" + razonCsv + "); " +
            (escrito ? "'salida.dat' ya se habia escrito." : "no se modifico ningun archivo."));
  }
  if (!escrito) {
    return fallo(errores, antes,
                 "fallo la escritura de 'salida.dat' (" + razon + "); " +
                     (directo ? "el archivo quedo incompleto." : "'salida.dat' no se modifico."));
  }
  if (!razonInelastica.empty()) {
    return fallo(errores, antes,
                 std::string("fallo la escritura de '") + kArchivoInelastico + "' (" +
                     razonInelastica + "); 'salida.dat' ya se habia escrito.");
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
