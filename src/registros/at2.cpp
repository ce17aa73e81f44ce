#include "registros/at2.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "archivos/lineas.h"
#include "formato/salida_dat.h"
#include "formato/texto.h"
#include "registros/encabezados.h"
#include "registros/registro.h"

namespace {

constexpr const char* kCmS2PorG = "980.665";  // standard gravity
// The accelerogram reader takes 99 characters a line: 98 and the newline.
constexpr std::size_t kLargoMaximo = kLargoLinea - 2;

std::string asciiImprimible(const std::string& texto) {
  std::string limpio;
  for (char c : texto) {
    const unsigned char u = static_cast<unsigned char>(c);
    limpio += (c == '\t') ? ' ' : (u >= 0x20 && u < 0x7f) ? c : '?';
  }
  return limpio;
}

// A header line is kept up to this length; the rest is dropped, so that a
// file that is not an AT2 record cannot take unbounded memory.
constexpr std::size_t kLargoEncabezado = 1000;

std::string mayusculas(std::string texto) {
  for (char& c : texto) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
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

}  // namespace

bool leerEncabezadoAT2(std::FILE* archivo, EncabezadoAT2& encabezado, std::string& error) {
  errno = 0;
  for (std::string& linea : encabezado.lineas) {
    bool larga;  // the rest of a long header line is no part of what is read
    if (!leerLineaAcotada(archivo, linea, kLargoEncabezado, larga)) {
      error = std::ferror(archivo)
                  ? std::string("fallo la lectura del encabezado: ") +
                        std::strerror(errno != 0 ? errno : EIO)
                  : "el archivo termina antes de las cuatro lineas de encabezado AT2";
      return false;
    }
  }
  if (!leerUnidades(encabezado.lineas[2], encabezado.factorCmS2, error)) return false;
  std::string textoDt;
  if (!leerNptsDt(encabezado.lineas[3], encabezado.npts, textoDt, error)) return false;
  if (!leerDecimal(textoDt, encabezado.dt) || encabezado.dt.negativo ||
      encabezado.dt.digitos == "0") {
    error = formato("DT = '%s' en la linea 4 no es un numero positivo",
                    asciiImprimible(textoDt.substr(0, 40)).c_str());
    return false;
  }
  return true;
}

bool empiezaComoAT2(std::FILE* archivo) {
  std::string linea;
  for (int i = 0; i < 4; ++i) {
    bool larga;
    if (!leerLineaAcotada(archivo, linea, kLargoEncabezado, larga)) return false;
  }
  int npts;
  std::string dt, error;
  return leerNptsDt(linea, npts, dt, error);
}

namespace {

// Longer than any number leerDecimal takes: a longer token is refused
// without being kept whole.
constexpr std::size_t kLargoValor = 64;

// The values of the body, one token at a time, with the line each is on.
class Valores {
 public:
  explicit Valores(std::FILE* archivo) : archivo_(archivo) {}
  // The next token into `token`; false at the end, on a read error or on a
  // NUL byte (error() tells which).
  bool siguiente(std::string& token);
  long linea() const { return linea_; }
  bool terminaEnSalto() const { return ultimo_ == '\n' || ultimo_ == EOF; }
  const std::string& error() const { return error_; }

 private:
  std::FILE* archivo_;
  long linea_ = 5;           // of the token last read
  long lineaSiguiente_ = 5;  // of the next character
  int ultimo_ = EOF;         // the last character read so far
  std::string error_;
};

bool Valores::siguiente(std::string& token) {
  token.clear();
  errno = 0;
  for (int c; (c = std::fgetc(archivo_)) != EOF;) {
    ultimo_ = c;
    if (c == '\0') {
      error_ = formato("la linea %ld tiene un byte NUL", lineaSiguiente_);
      return false;
    }
    if (c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n') {
      if (c == '\n') ++lineaSiguiente_;
      if (!token.empty()) return true;
      continue;
    }
    if (token.empty()) linea_ = lineaSiguiente_;
    if (token.size() <= kLargoValor) token += static_cast<char>(c);
  }
  if (std::ferror(archivo_)) {
    error_ = formato("fallo la lectura en la linea %ld: %s", lineaSiguiente_,
                     std::strerror(errno != 0 ? errno : EIO));
    return false;
  }
  return !token.empty();
}

// Digits of the mantissa and of the exponent of a value.
struct Cifras {
  std::size_t mantisa = 0, exponente = 0;
};

Cifras cifrasDe(const std::string& token) {
  Cifras c;
  const std::size_t e = token.find_first_of("eE");
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(token[i]))) continue;
    ++(e != std::string::npos && i > e ? c.exponente : c.mantisa);
  }
  return c;
}

// The fewest digits of the values before the last one. A fixed-width body
// cut inside its last value leaves that value shorter than all the others,
// and yet maybe still a number (".99999E-01" cut to ".99999E-0").
struct MenosCifras {
  bool alguna = false;
  Cifras minimo;
  void anotar(const Cifras& c) {
    minimo.mantisa = alguna ? std::min(minimo.mantisa, c.mantisa) : c.mantisa;
    minimo.exponente = alguna ? std::min(minimo.exponente, c.exponente) : c.exponente;
    alguna = true;
  }
  bool pareceCortado(const Cifras& c) const {
    return alguna && (c.mantisa < minimo.mantisa || c.exponente < minimo.exponente);
  }
};

}  // namespace

bool mediaDeMuestras(std::FILE* archivo, Decimal& media, std::string& error) {
  const long inicio = std::ftell(archivo);
  Valores valores(archivo);
  std::string token;
  MediaDecimal suma;
  for (Decimal v;
       valores.siguiente(token) && token.size() <= kLargoValor && leerDecimal(token, v);) {
    suma.anotar(v);
  }
  if (!valores.error().empty()) {
    error = valores.error();
    return false;
  }
  if (inicio < 0 || std::fseek(archivo, inicio, SEEK_SET) != 0) {
    error = "no se pudo volver al comienzo de las muestras para restarles la media";
    return false;
  }
  media = suma.media();
  return true;
}

bool convertirMuestras(std::FILE* archivo, const EncabezadoAT2& encabezado, std::FILE* salida,
                       ConversionAT2& conversion, std::string& error, const Decimal* menos) {
  Valores valores(archivo);
  MenosCifras anteriores;
  Cifras ultimo;
  std::string token, textoUltimo;
  for (; valores.siguiente(token); ++conversion.muestras) {
    Decimal valor;
    if (token.size() > kLargoValor || !leerDecimal(token, valor)) {
      error = formato("el valor '%s' de la linea %ld no es un numero",
                      asciiImprimible(token.substr(0, 40)).c_str(), valores.linea());
      return false;
    }
    if (conversion.muestras == encabezado.npts) {
      error = formato("hay mas valores que los %d que declara NPTS (linea %ld)", encabezado.npts,
                      valores.linea());
      return false;
    }
    if (conversion.muestras > 0) anteriores.anotar(ultimo);
    ultimo = cifrasDe(token);
    textoUltimo = token;
    if (menos != nullptr) valor = sumar(valor, *menos);
    std::fprintf(salida, "%s\n", texto(multiplicar(valor, encabezado.factorCmS2)).c_str());
  }
  if (!valores.error().empty()) {
    error = valores.error();
    return false;
  }
  conversion.sinSaltoFinal = !valores.terminaEnSalto();
  if (conversion.sinSaltoFinal && conversion.muestras > 0 && anteriores.pareceCortado(ultimo)) {
    error = formato(
        "el archivo termina sin salto de linea en el valor '%s', con menos cifras que todos "
        "los demas: parece cortado",
        asciiImprimible(textoUltimo.substr(0, 40)).c_str());
    return false;
  }
  if (conversion.muestras < encabezado.npts) {
    error = formato("hay %ld valores y NPTS declara %d", conversion.muestras, encabezado.npts);
    return false;
  }
  return true;
}

namespace {

void comentario(std::FILE* salida, const std::string& texto) {
  escribirComentario(salida, asciiImprimible(texto));
}

}  // namespace

std::string identificacion(const std::string& lineaEvento) {
  std::string id = asciiImprimible(lineaEvento);
  if (!id.empty() && id[0] == '%') id = " " + id;  // a comment would not identify
  if (id.size() > kLargoMaximo) id.resize(kLargoMaximo);
  while (!id.empty() && id.back() == ' ') id.pop_back();
  return id;
}

void escribirCabecera(std::FILE* salida, const EncabezadoAT2& encabezado,
                      const std::string& nombreOrigen, const char* programa,
                      const std::string& nota) {
  comentario(salida,
             std::string("Convertido por ") + programa + " del registro AT2: " + nombreOrigen);
  comentario(salida, "Su encabezado:");
  for (const std::string& linea : encabezado.lineas) comentario(salida, linea);
  if (!nota.empty()) comentario(salida, nota);
  comentario(salida, "Identificacion, intervalo entre muestras [s], muestras [cm/s^2]:");
  std::fprintf(salida, "%s\n", identificacion(encabezado.lineas[1]).c_str());
  std::fprintf(salida, "%s\n", texto(encabezado.dt).c_str());
}
