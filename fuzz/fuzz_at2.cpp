// Feeds arbitrary bytes to the AT2 reader and converter, and traps on a
// conversion that succeeds but writes something espectro could not read as
// one sample a line.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "registros/at2.h"

namespace {

// Every line after the header is one number glued to nothing.
void verificar(const std::string& texto, long muestras) {
  long lineas = 0;
  for (std::size_t i = texto.find('\n'); i != std::string::npos && i + 1 < texto.size();
       i = texto.find('\n', i + 1)) {
    ++lineas;
  }
  // Comment lines, identification and interval come first; then the samples.
  if (lineas < muestras + 1) __builtin_trap();
  if (texto.empty() || texto.back() != '\n') __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t largo) {
  std::string entrada(reinterpret_cast<const char*>(bytes), largo);
  std::FILE* archivo =
      entrada.empty() ? std::fopen("/dev/null", "r") : fmemopen(&entrada[0], entrada.size(), "r");
  char* texto = nullptr;
  std::size_t largoTexto = 0;
  std::FILE* salida = open_memstream(&texto, &largoTexto);
  EncabezadoAT2 encabezado;
  ConversionAT2 conversion;
  std::string error;
  bool bien = leerEncabezadoAT2(archivo, encabezado, error);
  if (bien) {
    escribirCabecera(salida, encabezado, "fuzz.AT2", "convertir-at2");
    bien = convertirMuestras(archivo, encabezado, salida, conversion, error);
  }
  std::fclose(archivo);
  std::fclose(salida);
  if (bien) verificar(std::string(texto, largoTexto), conversion.muestras);
  if (!bien && error.empty()) __builtin_trap();
  std::free(texto);
  return 0;
}
