#include "programa/archivos_de_corrida.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "formato/salida_dat.h"
#include "formato/texto.h"

namespace {

std::string otroNombre(const std::string& carpeta, const char* nombre) {
  DIR* dir = opendir(carpeta.empty() ? "." : carpeta.c_str());
  if (dir == nullptr) return "";
  std::string encontrado;
  while (const dirent* e = readdir(dir)) {
    if (strcasecmp(e->d_name, nombre) == 0 && std::strcmp(e->d_name, nombre) != 0) {
      encontrado = e->d_name;
      break;
    }
  }
  closedir(dir);
  return encontrado;
}

// The folder as a person finds it: the working directory by its path.
std::string carpetaVisible(const std::string& carpeta) {
  if (!carpeta.empty()) return textoVisible(carpeta);
  char actual[4096];
  return getcwd(actual, sizeof actual) != nullptr ? textoVisible(actual) : ".";
}

std::string nombreDe(const std::string& ruta) { return ruta.substr(ruta.rfind('/') + 1); }

}  // namespace

std::string enCarpeta(const std::string& carpeta, const char* nombre) {
  return carpeta.empty() ? nombre : carpeta + "/" + nombre;
}

std::FILE* abrirEntrada(const std::string& carpeta, const char* nombre,
                        std::vector<std::string>& avisos, int& error) {
  std::FILE* archivo = std::fopen(enCarpeta(carpeta, nombre).c_str(), "r");
  error = archivo == nullptr ? errno : 0;
  if (archivo != nullptr || errno != ENOENT) return archivo;
  const std::string otro = otroNombre(carpeta, nombre);
  if (!otro.empty()) {
    avisos.push_back("no existe '" + std::string(nombre) + "', pero si '" + textoVisible(otro) +
                     "': los nombres de archivo distinguen mayusculas de minusculas; "
                     "renombrelo a '" +
                     nombre + "'.");
  }
  return archivo;
}

void nombrarDatos(const std::string& carpeta, int causa, std::string& linea) {
  if (linea != lineaDe(kSinDatos)) return;
  linea += " (el archivo '" + std::string(kArchivoDatos) + "' de la carpeta '" +
           carpetaVisible(carpeta) + "': " + std::strerror(causa != 0 ? causa : ENOENT) + ")";
}

std::string borrarResultadoAnterior(const std::string& ruta, const std::string& deQue) {
  struct stat info;
  if (lstat(ruta.c_str(), &info) != 0) return "";
  const std::string nombre = "'" + textoVisible(nombreDe(ruta)) + "'";
  if (S_ISREG(info.st_mode) && std::remove(ruta.c_str()) == 0) {
    return "se borro el " + nombre + " de una corrida anterior: no corresponde a " + deQue + ".";
  }
  return nombre + " es de una corrida anterior y no corresponde a " + deQue +
         ", y no se pudo borrar (" +
         std::string(S_ISREG(info.st_mode) ? std::strerror(errno) : "no es un archivo comun") +
         "): no lo use.";
}

ResultadoCarpeta fallo(std::FILE* errores, const char* prefijo, const std::string& razon) {
  std::fprintf(errores, "espectro: %s%s\n", prefijo, razon.c_str());
  ResultadoCarpeta r;
  r.razon = razon;
  return r;
}
