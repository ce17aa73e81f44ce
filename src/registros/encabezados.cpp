#include "registros/encabezados.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <sstream>

#include "archivos/lineas.h"
#include "formato/salida_dat.h"
#include "formato/texto.h"
#include "registros/decimal.h"

namespace {

// Longer than any line of a record file: the rest of a longer one is
// dropped, so that a file of no known format cannot take the memory.
constexpr std::size_t kLargoMaximo = 4096;

}  // namespace

void escribirComentario(std::FILE* salida, const std::string& texto) {
  // "% " and the line end take the rest of the reader's line.
  const std::size_t ancho = kLargoLinea - 4;
  std::size_t i = 0;
  do {
    std::fprintf(salida, "%% %s\n", texto.substr(i, ancho).c_str());
    i += ancho;
  } while (i < texto.size());
}

bool leerLineaDe(std::FILE* archivo, std::string& linea) {
  bool larga = false;
  return leerLineaAcotada(archivo, linea, kLargoMaximo, larga);
}

std::string asciiLimpio(const std::string& texto) {
  // Latin-1 0xC0..0xFF without their accents; what has no plain letter, '?'.
  static const char* const kLatin1 =
      "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
  std::string limpio;
  for (char ch : texto) {
    const unsigned char u = static_cast<unsigned char>(ch);
    if (ch == '\t') {
      limpio += ' ';
    } else if (u >= 0x20 && u < 0x7f) {
      limpio += ch;
    } else if (u >= 0xC0) {
      limpio += kLatin1[u - 0xC0];
    } else {
      limpio += '?';
    }
  }
  const std::size_t a = limpio.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return limpio.substr(a, limpio.find_last_not_of(' ') + 1 - a);
}

bool empiezaCon(const std::string& linea, const char* inicio) {
  return linea.compare(0, std::strlen(inicio), inicio) == 0;
}

std::string mayusculas(std::string texto) {
  for (char& ch : texto) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return texto;
}

std::string decimalDe(const std::string& texto) {
  std::string t = asciiLimpio(texto);
  // Fortran writes D for the exponent, and some files a bare sign before it.
  for (char& ch : t) {
    if (ch == 'D' || ch == 'd') ch = 'E';
  }
  Decimal d;
  return leerDecimal(t, d) ? t : "";
}

bool leerLineasDeTexto(std::FILE* archivo, const std::string& primera, int n,
                       std::vector<std::string>& lineas) {
  lineas = {primera};
  std::string linea;
  for (int k = 1; k < n; ++k) {
    if (!leerLineaDe(archivo, linea)) return false;
    lineas.push_back(linea);
  }
  return true;
}

std::string palabraTras(const std::string& linea, const std::string& clave, int palabras) {
  const std::size_t donde = linea.find(clave);
  if (donde == std::string::npos) return "";
  std::istringstream resto(linea.substr(donde + clave.size()));
  std::string resultado, palabra;
  for (int k = 0; k < palabras && resto >> palabra; ++k) resultado += (k ? " " : "") + palabra;
  return resultado;
}

void saltarHasta(std::FILE* archivo, const char* marca) {
  std::string linea;
  const std::size_t largo = std::strlen(marca);
  while (leerLineaDe(archivo, linea) && linea.compare(0, largo, marca) != 0) {
  }
}

std::string intervaloDeFrecuencia(long hz) {
  if (hz <= 0) return "";
  long potencia = 1;
  for (int k = 0; k <= 9; ++k, potencia *= 10) {
    if (potencia % hz == 0) {
      Decimal d;
      leerDecimal(std::to_string(potencia / hz) + "E-" + std::to_string(k), d);
      return texto(d);
    }
  }
  return formato("%.17g", 1.0 / static_cast<double>(hz));
}

double resolucionDe(const std::string& texto) {
  const std::size_t punto = texto.find('.');
  if (punto == std::string::npos) return 1.0;
  std::size_t cifras = 0;
  while (punto + 1 + cifras < texto.size() &&
         std::isdigit(static_cast<unsigned char>(texto[punto + 1 + cifras]))) {
    ++cifras;
  }
  return std::pow(10.0, -static_cast<double>(cifras));
}

