#include "archivos/identidad.h"

#include <sys/stat.h>

bool mismoArchivo(const std::string& a, const std::string& b) {
  struct stat deA, deB;
  return stat(a.c_str(), &deA) == 0 && stat(b.c_str(), &deB) == 0 && deA.st_dev == deB.st_dev &&
         deA.st_ino == deB.st_ino;
}

std::string entradaEnDestino(const std::string& destino, const std::vector<std::string>& entradas) {
  for (const std::string& entrada : entradas) {
    if (mismoArchivo(destino, entrada)) return entrada;
  }
  return "";
}
