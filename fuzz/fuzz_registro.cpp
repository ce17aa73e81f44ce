// Feeds arbitrary bytes to the record-format readers and the conversion of
// every component, and traps on a failure that gives no reason or on a
// conversion whose file espectro could not read: an identification and an
// interval line, then one number a line.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "registros/registro.h"

namespace {

void verificar(const std::string& texto, long valores) {
  long lineas = 0, comentarios = 0;
  bool inicio = true;
  for (char c : texto) {
    if (inicio && c == '%') ++comentarios;
    inicio = c == '\n';
    if (c == '\n') ++lineas;
  }
  if (lineas - comentarios != valores + 2) __builtin_trap();
  if (texto.empty() || texto.back() != '\n') __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t largo) {
  std::string entrada(reinterpret_cast<const char*>(bytes), largo);
  std::FILE* archivo =
      entrada.empty() ? std::fopen("/dev/null", "r") : fmemopen(&entrada[0], entrada.size(), "r");
  RegistroLeido registro;
  std::string error;
  if (!leerRegistro(archivo, registro, error)) {
    if (error.empty()) __builtin_trap();
  } else {
    for (const Componente& c : registro.componentes) {
      char* texto = nullptr;
      std::size_t largoTexto = 0;
      std::FILE* salida = open_memstream(&texto, &largoTexto);
      ResultadoConversion resultado;
      error.clear();
      const bool bien = convertirComponente(archivo, "fuzz", registro, c, salida, resultado, error);
      std::fclose(salida);
      if (bien) verificar(std::string(texto, largoTexto), resultado.valores);
      if (!bien && error.empty()) __builtin_trap();
      std::free(texto);
    }
  }
  std::fclose(archivo);
  return 0;
}
