#include "medidas/lectura.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "avisos.h"
#include "formato/salida_dat.h"
#include "formato/salida_rotd.h"
#include "lectura/acelerograma.h"

std::vector<std::string> componentesDe(const std::string& carpeta) {
  if (existeArchivo(enCarpeta(carpeta, kArchivoRegistro))) return {kArchivoRegistro};
  if (existeArchivo(enCarpeta(carpeta, kArchivoComponente1)) &&
      existeArchivo(enCarpeta(carpeta, kArchivoComponente2))) {
    return {kArchivoComponente1, kArchivoComponente2};
  }
  return {};
}

bool leerRegistroCompleto(const std::string& ruta, const std::string& nombre,
                          Acelerograma& registro, std::vector<std::string>& avisos,
                          std::string& error) {
  std::FILE* archivo = std::fopen(ruta.c_str(), "r");
  if (archivo == nullptr) {
    error = "no se pudo abrir '" + nombre + "' (" + std::strerror(errno) + ")";
    return false;
  }
  char* texto = nullptr;
  std::size_t largo = 0;
  std::FILE* descarte = open_memstream(&texto, &largo);
  ArchivoResultados salida(descarte);
  registro.archivo = nombre;
  ModoCorrida modo;
  modo.sinLimites = true;
  const bool bien = leerAcelerograma(archivo, salida, registro, modo);
  std::fclose(archivo);
  std::fclose(descarte);
  std::free(texto);
  avisos = avisosDelRegistro(registro, bien);
  if (!bien) {
    error = salida.errores.empty() ? "no se pudo leer '" + nombre + "'" : salida.errores.front();
  }
  return bien;
}

std::string nombrePorComponente(const char* base, const std::string& componente,
                                std::size_t total) {
  if (total == 1) return std::string(base) + ".csv";
  return std::string(base) + "_" + componente.substr(0, componente.rfind('.')) + ".csv";
}
