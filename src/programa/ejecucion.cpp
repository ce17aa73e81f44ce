#include "programa/ejecucion.h"

#include <cstdlib>
#include <memory>

#include "archivos/reemplazo.h"
#include "avisos.h"
#include "corrida.h"

namespace {

std::string enCarpeta(const std::string& carpeta, const char* nombre) {
  return carpeta.empty() ? nombre : carpeta + "/" + nombre;
}

void cerrarSiAbierto(std::FILE* archivo) {
  if (archivo != nullptr) std::fclose(archivo);
}

}  // namespace

int correrEnCarpeta(const std::string& carpeta, std::FILE* consola, std::FILE* errores) {
  ArchivoReemplazo resultados;
  std::string razon;
  if (!resultados.abrir(enCarpeta(carpeta, "salida.dat"), razon)) {
    std::fprintf(errores, "espectro: no se pudo crear el archivo de resultados 'salida.dat' (%s).\n",
                 razon.c_str());
    return EXIT_FAILURE;
  }
  std::FILE* datos = std::fopen(enCarpeta(carpeta, "Datos.dat").c_str(), "r");
  std::FILE* aceleraciones = std::fopen(enCarpeta(carpeta, "Aceleracion.dat").c_str(), "r");
  // Some 3 MB of histories: more than a small thread's stack holds.
  auto estado = std::make_unique<EstadoCorrida>();
  ArchivoResultados salida(resultados.get());
  const bool calculado = correrEspectro(datos, aceleraciones, salida, consola, *estado);
  cerrarSiAbierto(datos);
  cerrarSiAbierto(aceleraciones);
  const bool directo = resultados.directo();
  const bool escrito = resultados.confirmar(razon);

  for (const std::string& aviso : avisosDeLaCorrida(*estado)) {
    std::fprintf(errores, "espectro: aviso: %s\n", aviso.c_str());
  }
  for (const std::string& error : salida.errores) {
    std::fprintf(errores, "espectro: %s\n", error.c_str());
  }
  if (!escrito) {
    std::fprintf(errores, "espectro: fallo la escritura de 'salida.dat' (%s); %s.\n",
                 razon.c_str(),
                 directo ? "el archivo quedo incompleto" : "'salida.dat' no se modifico");
    return EXIT_FAILURE;
  }
  if (!calculado) {
    std::fputs("espectro: no se calculo el espectro; 'salida.dat' dice por que.\n", errores);
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
