#include "convertir/at2.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kCmS2PorG = "980.665";  // standard gravity
// The accelerogram reader takes 99 characters a line: 98 and the newline.
constexpr std::size_t kLargoMaximo = 98;

std::string asciiImprimible(const std::string& texto) {
  std::string limpio;
  for (char c : texto) {
    const unsigned char u = static_cast<unsigned char>(c);
    limpio += (c == '\t') ? ' ' : (u >= 0x20 && u < 0x7f) ? c : '?';
  }
  return limpio;
}

// One physical line, whatever its length, without its line end.
bool leerLinea(std::FILE* archivo, std::string& linea) {
  linea.clear();
  int c;
  while ((c = std::fgetc(archivo)) != EOF && c != '\n') linea += static_cast<char>(c);
  if (c == EOF && linea.empty()) return false;
  if (!linea.empty() && linea.back() == '\r') linea.pop_back();
  return true;
}

std::string mayusculas(std::string texto) {
  for (char& c : texto) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return texto;
}

__attribute__((format(printf, 1, 2))) std::string formato(const char* plantilla, ...) {
  char texto[512];
  va_list argumentos;
  va_start(argumentos, plantilla);
  std::vsnprintf(texto, sizeof texto, plantilla, argumentos);
  va_end(argumentos);
  return texto;
}

// Units named after "IN UNITS OF" on the quantity line: g, cm/s^2 or m/s^2.
bool leerUnidades(const std::string& linea, Decimal& factor, std::string& error) {
  const std::string texto = mayusculas(linea);
  const std::size_t de = texto.find("UNITS OF");
  if (texto.find("ACCELERATION") == std::string::npos || de == std::string::npos) {
    error = "la linea 3 no dice 'ACCELERATION ... IN UNITS OF ...': no es un encabezado AT2";
    return false;
  }
  std::string unidad;
  for (std::size_t i = de + 8; i < texto.size() && unidad.size() < 40; ++i) {
    const char c = texto[i];
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '^' || c == '*') {
      unidad += c;
    } else if (!unidad.empty() && c == ' ') {
      break;
    }
  }
  if (unidad == "G") {
    leerDecimal(kCmS2PorG, factor);
  } else if (unidad == "CM/S^2" || unidad == "CM/S2" || unidad == "CM/S/S" ||
             unidad == "CM/SEC^2" || unidad == "CM/SEC2" || unidad == "CM/SEC/SEC" ||
             unidad == "GAL") {
    leerDecimal("1", factor);
  } else if (unidad == "M/S^2" || unidad == "M/S2" || unidad == "M/S/S" || unidad == "M/SEC^2" ||
             unidad == "M/SEC2" || unidad == "M/SEC/SEC") {
    leerDecimal("100", factor);
  } else {
    error = formato("unidades '%s' no admitidas; se aceptan G, CM/S^2 y M/S^2",
                    asciiImprimible(unidad).c_str());
    return false;
  }
  return true;
}

// The text after `clave` and an '=' (blanks allowed around it), or npos.
std::size_t valorDe(const std::string& texto, const char* clave) {
  std::size_t i = texto.find(clave);
  if (i == std::string::npos) return i;
  i += std::strlen(clave);
  while (i < texto.size() && texto[i] == ' ') ++i;
  if (i >= texto.size() || texto[i] != '=') return std::string::npos;
  return i + 1;
}

std::string tokenDesde(const std::string& texto, std::size_t& i) {
  while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t' || texto[i] == ',')) ++i;
  const std::size_t inicio = i;
  while (i < texto.size() && !std::strchr(" \t,", texto[i])) ++i;
  return texto.substr(inicio, i - inicio);
}

// Either "NPTS=  2000, DT= .02000 SEC" or, in older files, "2000  .02000  NPTS, DT".
bool leerNptsDt(const std::string& linea, int& npts, std::string& textoDt, std::string& error) {
  const std::string texto = mayusculas(linea);
  std::string textoNpts;
  const std::size_t n = valorDe(texto, "NPTS");
  const std::size_t d = valorDe(texto, "DT");
  if (n != std::string::npos && d != std::string::npos) {
    std::size_t i = n, j = d;
    textoNpts = tokenDesde(texto, i);
    textoDt = tokenDesde(texto, j);
    if (textoDt.size() >= 3 && textoDt.compare(textoDt.size() - 3, 3, "SEC") == 0) {
      textoDt.resize(textoDt.size() - 3);
    }
  } else if (texto.find("NPTS") != std::string::npos && texto.find("DT") != std::string::npos) {
    std::size_t i = 0;
    textoNpts = tokenDesde(texto, i);
    textoDt = tokenDesde(texto, i);
  } else {
    error = "la linea 4 no da NPTS y DT ('NPTS= 2000, DT= .02000 SEC' o '2000 .02000 NPTS, DT')";
    return false;
  }
  const bool entero = !textoNpts.empty() && textoNpts.size() < 10 &&
                      textoNpts.find_first_not_of("0123456789") == std::string::npos;
  npts = entero ? std::atoi(textoNpts.c_str()) : 0;
  if (npts <= 0) {
    error = formato("NPTS = '%s' en la linea 4 no es un entero positivo",
                    asciiImprimible(textoNpts.substr(0, 40)).c_str());
    return false;
  }
  return true;
}

bool leerMuestras(std::FILE* archivo, RegistroAT2& registro, std::string& error) {
  std::string linea;
  for (long numero = 5; leerLinea(archivo, linea); ++numero) {
    std::size_t i = 0;
    for (std::string token = tokenDesde(linea, i); !token.empty(); token = tokenDesde(linea, i)) {
      Decimal valor;
      if (!leerDecimal(token, valor)) {
        error = formato("el valor '%s' de la linea %ld no es un numero",
                        asciiImprimible(token.substr(0, 40)).c_str(), numero);
        return false;
      }
      if (registro.muestras.size() == static_cast<std::size_t>(registro.npts)) {
        error = formato("hay mas valores que los %d que declara NPTS (linea %ld)", registro.npts,
                        numero);
        return false;
      }
      registro.muestras.push_back(valor);
    }
  }
  if (registro.muestras.size() < static_cast<std::size_t>(registro.npts)) {
    error = formato("hay %zu valores y NPTS declara %d", registro.muestras.size(), registro.npts);
    return false;
  }
  return true;
}

}  // namespace

bool leerAT2(std::FILE* archivo, RegistroAT2& registro, std::string& error) {
  for (std::string& linea : registro.encabezado) {
    if (!leerLinea(archivo, linea)) {
      error = "el archivo termina antes de las cuatro lineas de encabezado AT2";
      return false;
    }
  }
  if (!leerUnidades(registro.encabezado[2], registro.factorCmS2, error)) return false;
  std::string textoDt;
  if (!leerNptsDt(registro.encabezado[3], registro.npts, textoDt, error)) return false;
  if (!leerDecimal(textoDt, registro.dt) || registro.dt.negativo || registro.dt.digitos == "0") {
    error = formato("DT = '%s' en la linea 4 no es un numero positivo",
                    asciiImprimible(textoDt.substr(0, 40)).c_str());
    return false;
  }
  return leerMuestras(archivo, registro, error);
}

namespace {

// A comment of any length as lines of at most 98 characters, each a comment:
// a longer one would reach the reader in pieces, the second not a comment.
void comentario(std::FILE* salida, const std::string& texto) {
  const std::string limpio = asciiImprimible(texto);
  const std::size_t ancho = kLargoMaximo - 2;
  std::size_t i = 0;
  do {
    std::fprintf(salida, "%% %s\n", limpio.substr(i, ancho).c_str());
    i += ancho;
  } while (i < limpio.size());
}

}  // namespace

std::string identificacion(const std::string& lineaEvento) {
  std::string id = asciiImprimible(lineaEvento);
  if (!id.empty() && id[0] == '%') id = " " + id;  // a comment would not identify
  if (id.size() > kLargoMaximo) id.resize(kLargoMaximo);
  while (!id.empty() && id.back() == ' ') id.pop_back();
  return id;
}

void escribirAcelerograma(std::FILE* salida, const RegistroAT2& registro,
                          const std::string& nombreOrigen) {
  comentario(salida, "Convertido por convertir-at2 del registro AT2: " + nombreOrigen);
  comentario(salida, "Su encabezado:");
  for (const std::string& linea : registro.encabezado) comentario(salida, linea);
  comentario(salida, "Identificacion, intervalo entre muestras [s], muestras [cm/s^2]:");
  std::fprintf(salida, "%s\n", identificacion(registro.encabezado[1]).c_str());
  std::fprintf(salida, "%s\n", texto(registro.dt).c_str());
  for (const Decimal& muestra : registro.muestras) {
    std::fprintf(salida, "%s\n", texto(multiplicar(muestra, registro.factorCmS2)).c_str());
  }
}
