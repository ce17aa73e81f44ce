#include "convertir/destino.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "archivos/identidad.h"
#include "archivos/lineas.h"
#include "registros/at2.h"
#include "registros/registro.h"
#include "formato/salida_dat.h"
#include "formato/texto.h"

namespace {

// Longer than any line of an accelerogram file, which its reader takes 98
// characters at a time.
constexpr std::size_t kLargoMaximo = 4096;

// The format of the record that `ruta` holds, or "" when it holds none.
std::string formatoDeRegistro(const std::string& ruta) {
  std::FILE* archivo = std::fopen(ruta.c_str(), "r");
  if (archivo == nullptr) return "";
  std::string formato;
  if (empiezaComoAT2(archivo)) {
    formato = "AT2";
  } else {
    RegistroLeido registro;
    std::string error;
    if (leerRegistro(archivo, registro, error) || !registro.formato.empty()) {
      formato = registro.formato;
    }
  }
  std::fclose(archivo);
  return formato;
}

bool esNumero(const std::string& texto) {
  char* fin = nullptr;
  std::strtod(texto.c_str(), &fin);
  return !texto.empty() && *fin == '\0';
}

std::string sinBlancos(const std::string& texto) {
  const std::size_t inicio = texto.find_first_not_of(" \t");
  if (inicio == std::string::npos) return "";
  return texto.substr(inicio, texto.find_last_not_of(" \t") + 1 - inicio);
}

// Why the existing file `destino` is not one to replace, or "" when it is.
std::string razonParaConservar(const std::string& destino) {
  std::FILE* archivo = std::fopen(destino.c_str(), "r");
  if (archivo == nullptr) return "";  // the writing will say why it cannot
  std::string porQue;
  const bool forma = tieneFormaDeAceleraciones(archivo, porQue);
  std::fclose(archivo);
  if (forma) return "";
  const std::string formato = formatoDeRegistro(destino);
  if (formato == "AT2") return "es un registro AT2 (NPTS y DT en su cuarta linea)";
  if (!formato.empty()) return "es un registro " + formato;
  return "no es un archivo de aceleraciones (" + porQue + ")";
}

}  // namespace

std::string destinoDeArchivo(const std::string& destino) {
  struct stat info;
  if (stat(destino.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return destino;
  return destino + (destino.back() == '/' ? "" : "/") + kArchivoRegistro;
}

bool tieneFormaDeAceleraciones(std::FILE* archivo, std::string& porQue) {
  std::string cruda;
  bool larga = false;
  int numero = 0, valores = 0;  // lines read; the identification and numbers after it
  while (leerLineaAcotada(archivo, cruda, kLargoMaximo, larga)) {
    ++numero;
    if (cruda.compare(0, 1, "%") == 0) continue;
    const std::string linea = sinBlancos(cruda);
    if (valores == 0) {
      valores = 1;
    } else if (!linea.empty() || valores == 1) {
      if (larga || !esNumero(linea)) {
        porQue = formato("su linea %d, '%s', no es %s", numero,
                         textoVisible(linea.substr(0, 40)).c_str(),
                         valores == 1 ? "un intervalo entre muestras" : "una muestra, un numero");
        return false;
      }
      ++valores;
    }
  }
  if (std::ferror(archivo)) {
    porQue = "no se pudo leer";
    return false;
  }
  if (valores < 2) {
    porQue = "no tiene identificacion e intervalo entre muestras";
    return false;
  }
  return true;
}

std::string destinoProhibido(const std::string& origen, const std::string& destino,
                             bool reemplazar) {
  struct stat info;
  if (stat(destino.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return "";
  if (mismoArchivo(origen, destino)) {
    return "'" + destino + "' es el mismo archivo que el registro '" + origen +
           "'; no se reemplaza un registro con su conversion: de otro destino";
  }
  // An empty file holds nothing to lose.
  const std::string razon = info.st_size == 0 ? "" : razonParaConservar(destino);
  if (!razon.empty()) {
    return "'" + destino + "' " + razon +
           "; no se reemplaza, ni con -f: de como destino un archivo de aceleraciones, una "
           "carpeta o un nombre nuevo (para varios registros, conviertalos uno a uno)";
  }
  if (!reemplazar) return "'" + destino + "' ya existe; use -f para reemplazarlo";
  return "";
}
