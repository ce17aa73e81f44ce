#include "formato/salida_dat.h"

std::string lineaDe(const char* texto) {
  std::string linea(texto);
  const std::size_t inicio = linea.find_first_not_of('\n');
  if (inicio == std::string::npos) return "";
  linea.erase(0, inicio);
  linea.erase(linea.find_last_not_of(" \n") + 1);
  return linea;
}

std::string prefijoDe(const char* formato) {
  std::string texto(formato);
  texto.resize(texto.find('%'));
  const std::size_t salto = texto.rfind('\n');
  return salto == std::string::npos ? texto : texto.substr(salto + 1);
}
