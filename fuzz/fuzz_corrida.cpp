// Feeds arbitrary bytes as "Datos.dat" and "Aceleracion.dat" through the real
// readers and the whole run, and traps on a results file that does not end
// with the closing line or that prints a value that is not a number, and on
// a warning that is not one line of plain ASCII.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "avisos.h"
#include "corrida.h"
#include "formato/salida_dat.h"

namespace {

// An empty text stands for a file that could not be opened.
std::FILE* abrir(std::string& texto) {
  return texto.empty() ? nullptr : fmemopen(&texto[0], texto.size(), "r");
}

void cerrar(std::FILE* archivo) {
  if (archivo != nullptr) std::fclose(archivo);
}

// The lines that echo the identification, which is the user's own text.
bool ecoDeLaIdentificacion(const std::string& linea) {
  static const std::string eco = prefijoDe(kFormatoIdentificacion);
  static const std::string sismo = prefijoDe(kFormatoSismo);
  return linea.compare(0, eco.size(), eco) == 0 || linea.compare(0, sismo.size(), sismo) == 0;
}

void verificar(const std::string& resultados) {
  const std::string cierre = kCierre;
  if (resultados.size() < cierre.size() ||
      resultados.compare(resultados.size() - cierre.size(), cierre.size(), cierre) != 0) {
    __builtin_trap();
  }
  // Only what the program printed counts: the identification is echoed as
  // read (deleting it from the text instead could join its neighbours into
  // a false "nan").
  std::size_t inicio = 0;
  while (inicio < resultados.size()) {
    std::size_t fin = resultados.find('\n', inicio);
    if (fin == std::string::npos) fin = resultados.size();
    const std::string linea = resultados.substr(inicio, fin - inicio);
    if (!ecoDeLaIdentificacion(linea) &&
        (linea.find("nan") != std::string::npos || linea.find("inf") != std::string::npos)) {
      __builtin_trap();
    }
    inicio = fin + 1;
  }
}

void verificarAvisos(const EstadoCorrida& estado) {
  for (const std::string& aviso : avisosDeLaCorrida(estado)) {
    for (char c : aviso) {
      if (c < 0x20 || c >= 0x7f) __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t largo) {
  FuzzedDataProvider proveedor(bytes, largo);
  std::string datos = proveedor.ConsumeRandomLengthString();
  std::string aceleraciones = proveedor.ConsumeRemainingBytesAsString();

  static std::FILE* consola = std::fopen("/dev/null", "w");
  char* texto = nullptr;
  std::size_t largoTexto = 0;
  std::FILE* salida = open_memstream(&texto, &largoTexto);
  std::FILE* archivoDatos = abrir(datos);
  std::FILE* archivoRegistro = abrir(aceleraciones);
  auto estado = std::make_unique<EstadoCorrida>();
  ArchivoResultados resultados(salida);
  correrEspectro(archivoDatos, archivoRegistro, resultados, consola, *estado);
  cerrar(archivoDatos);
  cerrar(archivoRegistro);
  std::fclose(salida);
  verificar(std::string(texto, largoTexto));
  verificarAvisos(*estado);
  std::free(texto);
  return 0;
}
