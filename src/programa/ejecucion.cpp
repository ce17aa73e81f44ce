#include "programa/ejecucion.h"

#include <cstdlib>

#include "archivos/reemplazo.h"
#include "avisos.h"
#include "corrida.h"
#include "formato/salida_dat.h"

namespace {

std::string enCarpeta(const std::string& carpeta, const char* nombre) {
  return carpeta.empty() ? nombre : carpeta + "/" + nombre;
}

void cerrarSiAbierto(std::FILE* archivo) {
  if (archivo != nullptr) std::fclose(archivo);
}

// The largest Psa of the table and its period: the first, on a tie.
void picoDeLaTabla(const EstadoCorrida& estado, ResultadoCarpeta& r) {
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

}  // namespace

ResultadoCarpeta correrEnCarpeta(const std::string& carpeta, std::FILE* consola, std::FILE* errores,
                                 Motor motor, const std::string& prefijo) {
  const char* antes = prefijo.c_str();
  ArchivoReemplazo resultados;
  std::string razon;
  if (!resultados.abrir(enCarpeta(carpeta, kArchivoResultados), razon)) {
    return fallo(errores, antes,
                 "no se pudo crear el archivo de resultados 'salida.dat' (" + razon + ").");
  }
  std::FILE* datos = std::fopen(enCarpeta(carpeta, kArchivoDatos).c_str(), "r");
  std::FILE* aceleraciones = std::fopen(enCarpeta(carpeta, kArchivoRegistro).c_str(), "r");
  EstadoCorrida estado;
  estado.motor = motor;
  ArchivoResultados salida(resultados.get());
  const bool calculado = correrEspectro(datos, aceleraciones, salida, consola, estado);
  cerrarSiAbierto(datos);
  cerrarSiAbierto(aceleraciones);
  const bool directo = resultados.directo();
  const bool escrito = resultados.confirmar(razon);

  for (const std::string& aviso : avisosDeLaCorrida(estado)) {
    std::fprintf(errores, "espectro: aviso: %s%s\n", antes, aviso.c_str());
  }
  for (const std::string& error : salida.errores) {
    std::fprintf(errores, "espectro: %s%s\n", antes, error.c_str());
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
  picoDeLaTabla(estado, r);
  return r;
}
