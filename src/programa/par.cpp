#include "programa/par.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "archivos/identidad.h"
#include "archivos/reemplazo.h"
#include "avisos.h"
#include "calculo/medidas_rotd.h"
#include "calculo/rotd.h"
#include "calculo/tabla.h"
#include "corrida.h"
#include "formato/salida_dat.h"
#include "formato/salida_rotd.h"
#include "formato/texto.h"
#include "lectura/acelerograma.h"
#include "lectura/datos_espectro.h"
#include "par/comprobaciones.h"
#include "par/tabla_rotd.h"
#include "programa/archivos_de_corrida.h"

namespace {

// A stream that keeps what the readers write of their blocks: a pair has
// no salida.dat, only their error lines matter.
class Descarte {
 public:
  Descarte() : archivo_(open_memstream(&texto_, &largo_)) {}
  ~Descarte() {
    if (archivo_ != nullptr) std::fclose(archivo_);
    std::free(texto_);
  }
  Descarte(const Descarte&) = delete;
  Descarte& operator=(const Descarte&) = delete;
  std::FILE* get() const { return archivo_; }

 private:
  char* texto_ = nullptr;
  std::size_t largo_ = 0;
  std::FILE* archivo_;
};

// What the run of a pair read and found.
struct LecturaPar {
  DatosEspectro datos;
  Acelerograma h1, h2;
  int muestras1 = 0, muestras2 = 0;  // as read
  std::vector<std::string> avisos;
};

bool leerComponente(const std::string& ruta, const char* nombre, const ModoCorrida& modo,
                    ArchivoResultados& salida, Acelerograma& registro, int& causa) {
  registro.archivo = nombre;
  std::FILE* archivo = std::fopen(ruta.c_str(), "r");
  causa = archivo == nullptr ? errno : 0;
  if (archivo == nullptr) {
    escribirError(salida, nombre, "no se pudo abrir (%s).", std::strerror(causa));
    return false;
  }
  // The two components are combined sample by sample: one that slid by a
  // line would be another pair.
  Capacidades capacidades = capacidadesDe(modo);
  capacidades.estricto = true;
  const bool leido = leerAcelerograma(archivo, salida, registro, capacidades);
  std::fclose(archivo);
  return leido;
}

// Reads Datos.dat and both components, and checks the pair. Returns false
// with the error lines in `salida` when it cannot be computed.
bool leerPar(const ArchivosPar& a, const ModoCorrida& modo, ArchivoResultados& salida,
             LecturaPar& par, int& causaDatos) {
  std::FILE* datos = abrirEntrada(a.carpeta, kArchivoDatos, par.avisos, causaDatos);
  const bool datosUsables = leerDatosEspectro(datos, salida, par.datos, modo);
  if (datos != nullptr) std::fclose(datos);
  int causa = 0;
  const std::string nombre1 = a.carpeta.empty() ? a.h1 : kArchivoComponente1;
  const std::string nombre2 = a.carpeta.empty() ? a.h2 : kArchivoComponente2;
  const bool usable1 = leerComponente(a.h1, nombre1.c_str(), modo, salida, par.h1, causa);
  const bool usable2 = leerComponente(a.h2, nombre2.c_str(), modo, salida, par.h2, causa);
  par.muestras1 = par.h1.numPuntos;
  par.muestras2 = par.h2.numPuntos;
  for (const std::string& aviso : avisosDeLosDatos(par.datos, modo)) par.avisos.push_back(aviso);
  for (const auto& [r, usable] : {std::pair{&par.h1, usable1}, std::pair{&par.h2, usable2}}) {
    for (const std::string& aviso : avisosDelRegistro(*r, usable)) par.avisos.push_back(aviso);
  }
  if (!datosUsables || !usable1 || !usable2) return false;
  if (!prepararPar(par.h1, par.h2, mismoArchivo(a.h1, a.h2), salida, par.avisos)) return false;
  for (const std::string& aviso : avisosDelCalculo(par.datos, par.h1, modo)) par.avisos.push_back(aviso);
  return verificarPuntos(salida, par.datos, par.h1, modo);
}

// Whether every value is a number that can be printed; otherwise the error
// line of the first period that is not.
bool tablaFinita(const LecturaPar& par, const std::vector<PeriodoRotD>& tabla,
                 ArchivoResultados& salida) {
  for (std::size_t i = 0; i < tabla.size(); ++i) {
    bool finito = std::isfinite(tabla[i].psa1) && std::isfinite(tabla[i].psa2);
    for (double v : tabla[i].psa) finito = finito && std::isfinite(v);
    if (finito) continue;
    // The component whose own response overflows, when one does.
    const Acelerograma& culpable = std::isfinite(tabla[i].psa1) ? par.h2 : par.h1;
    escribirDesborde(salida, par.datos.periodos[i], par.datos, culpable);
    return false;
  }
  return true;
}

// Both files, or neither; `datPuesto` tells whether salida_rotd.dat is new
// when the CSV could not be put in place after it.
bool escribirResultados(const ArchivosPar& a, const ResultadosPar& r, bool conCsv,
                        std::string& razon, bool& datPuesto) {
  ArchivoReemplazo csv, dat;
  if (!dat.abrir(enCarpeta(a.carpeta, kArchivoRotD), razon)) {
    razon = "no se pudo crear 'salida_rotd.dat' (" + razon + ")";
    return false;
  }
  escribirSalidaRotD(dat.get(), r);
  if (!conCsv) {
    if (dat.confirmar(razon)) return true;
    razon = "fallo la escritura de 'salida_rotd.dat' (" + razon + ")";
    return false;
  }
  if (!csv.abrir(enCarpeta(a.carpeta, kArchivoCsvRotD), razon)) {
    razon = "no se pudo crear 'salida_rotd.csv' (" + razon + ")";
    return false;
  }
  escribirCsvRotD(csv.get(), r, gmroti50(r.tabla));
  const Confirmacion c = confirmarJuntos(dat, csv);
  datPuesto = c.primero;
  if (c.primero && c.segundo) return true;
  razon = !c.errorPrimero.empty()
              ? "fallo la escritura de 'salida_rotd.dat' (" + c.errorPrimero + ")"
              : "fallo la escritura de 'salida_rotd.csv' (" + c.errorSegundo + ")" +
                    (c.primero ? "; 'salida_rotd.dat' ya se habia escrito" : "");
  return false;
}

// The largest RotD50 of the table and its period: the first, on a tie.
void picoDelPar(const LecturaPar& par, const std::vector<PeriodoRotD>& tabla, ResultadoCarpeta& r) {
  r.medida = "RotD50";
  r.periodos = static_cast<int>(tabla.size());
  r.decimalesPeriodo = par.datos.formatoPeriodo.decimales;
  for (std::size_t i = 0; i < tabla.size(); ++i) {
    const double rotd50 = percentilRotD(tabla[i], 50.0);
    if (i == 0 || rotd50 > r.psaMaxima) {
      r.psaMaxima = rotd50;
      r.periodo = par.datos.periodos[i];
    }
  }
}

void avisar(std::FILE* errores, const char* prefijo, const std::string& aviso) {
  if (!aviso.empty()) std::fprintf(errores, "espectro: aviso: %s%s\n", prefijo, aviso.c_str());
}

bool existe(const std::string& ruta) {
  struct stat info;
  return lstat(ruta.c_str(), &info) == 0;
}

std::vector<PeriodoRotD> calcular(const LecturaPar& par, const AjustesCorrida& ajustes) {
  std::vector<PeriodoRotD> tabla(static_cast<std::size_t>(std::max(par.datos.numPeriodos, 0)));
  const MotorRotD motor =
      ajustes.motor == Motor::kReferencia ? MotorRotD::kReferencia : MotorRotD::kPorTramos;
  calcularRotD(par.datos, par.h1, par.h2, motor, ajustes.hilos, tabla.data());
  return tabla;
}

}  // namespace

ArchivosPar parDeCarpeta(const std::string& carpeta) {
  return {carpeta, enCarpeta(carpeta, kArchivoComponente1),
          enCarpeta(carpeta, kArchivoComponente2)};
}

ResultadoCarpeta correrPar(const ArchivosPar& a, std::FILE* consola, std::FILE* errores,
                           const AjustesCorrida& ajustes, const std::string& prefijo) {
  const char* antes = prefijo.c_str();
  std::vector<std::string> entradas = {enCarpeta(a.carpeta, kArchivoDatos), a.h1, a.h2};
  if (ajustes.modo.lista && !ajustes.modo.lista->archivo.empty()) {
    entradas.push_back(ajustes.modo.lista->archivo);
  }
  const std::string dat = enCarpeta(a.carpeta, kArchivoRotD);
  const std::string csv = enCarpeta(a.carpeta, kArchivoCsvRotD);
  std::vector<std::string> salidas = {dat};
  if (ajustes.modo.csv) salidas.push_back(csv);
  std::string razon = salidaSobreEntrada(salidas, entradas, ajustes.entradas.get());
  if (!razon.empty()) return fallo(errores, antes, razon);

  Descarte descarte;
  ArchivoResultados salida(descarte.get());
  LecturaPar par;
  int causaDatos = 0;
  bool calculado = false;
  std::vector<PeriodoRotD> tabla;
  try {
    calculado = leerPar(a, ajustes.modo, salida, par, causaDatos);
    if (calculado) {
      tabla = calcular(par, ajustes);
      calculado = tablaFinita(par, tabla, salida);
    }
  } catch (const std::bad_alloc&) {
    escribirLineaDeError(salida, kSinMemoria);
    calculado = false;
  }
  for (const std::string& aviso : par.avisos) {
    std::fprintf(errores, "espectro: aviso: %s%s\n", antes, aviso.c_str());
  }
  std::vector<std::string> lineas = salida.errores;
  for (std::string& linea : lineas) nombrarDatos(a.carpeta, causaDatos, linea);
  for (const std::string& error : lineas) std::fprintf(errores, "espectro: %s%s\n", antes, error.c_str());
  if (!calculado) {
    // What an earlier run left is not this pair's spectrum.
    for (const std::string& anterior : {dat, csv}) {
      avisar(errores, antes, borrarResultadoAnterior(anterior, "este par, que no se calculo"));
    }
    ResultadoCarpeta r = fallo(errores, antes,
                               "no se calculo el espectro del par; no se escribio 'salida_rotd.dat'.");
    if (!lineas.empty()) r.razon = lineas.front();
    return r;
  }
  if (consola != nullptr) {
    for (int i = 0; i < par.datos.numPeriodos; ++i) escribirAvance(consola, par.datos.periodos[i], par.datos);
  }
  ResultadosPar resultados;
  resultados.datos = &par.datos;
  resultados.h1 = &par.h1;
  resultados.h2 = &par.h2;
  resultados.muestras1 = par.muestras1;
  resultados.muestras2 = par.muestras2;
  resultados.tabla = tabla;
  for (double nn : ajustes.percentiles) {
    if (nn != 0.0 && nn != 50.0 && nn != 100.0) resultados.percentiles.push_back(nn);
  }
  bool datPuesto = false;
  if (!escribirResultados(a, resultados, ajustes.modo.csv, razon, datPuesto)) {
    if (datPuesto) avisar(errores, antes, borrarResultadoAnterior(csv, "este 'salida_rotd.dat'"));
    return fallo(errores, antes, razon);
  }
  if (!ajustes.modo.csv && existe(csv)) {
    avisar(errores, antes,
           "'salida_rotd.csv' es de una corrida anterior y no corresponde a este "
           "'salida_rotd.dat'; corra con --csv para escribirlo de nuevo, o borrelo.");
  }
  ResultadoCarpeta r;
  r.estado = EXIT_SUCCESS;
  picoDelPar(par, tabla, r);
  return r;
}
