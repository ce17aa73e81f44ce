#include "lectura/conver.h"

#include <cstdlib>
#include <cstring>

#include "lectura/linea.h"

namespace {

constexpr int kDentroDeNumero = 1;

bool empiezaNumero(char c) { return c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9'); }

bool terminaNumero(char c) { return c == ' ' || c == '\t' || c == '\0'; }

bool esCifra(char c) { return c >= '0' && c <= '9'; }

// 10^0 to 10^22, every one exact in a double.
constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Below 2^53: a mantissa of this many digits is an exact double.
constexpr int kMaxCifras = 15;
constexpr int kMaxDecimales = 22;

// The plain-decimal reading, or false when the text needs the C library.
bool decimalSimple(const char* p, double& valor) {
  const bool negativo = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  unsigned long long m = 0;
  int cifras = 0, decimales = 0;
  bool alguna = false, punto = false;
  for (;; ++p) {
    if (esCifra(*p)) {
      alguna = true;
      if (punto) ++decimales;
      if (m == 0 && *p == '0') continue;  // leading zeros are not significant
      if (++cifras > kMaxCifras) return false;
      m = m * 10 + static_cast<unsigned>(*p - '0');
    } else if (*p == '.' && !punto) {
      punto = true;
    } else {
      break;
    }
  }
  // What could continue a number in the C library's reading: the 'x' of a
  // hexadecimal one, or an exponent, taken here only when it is complete
  // and keeps the power of ten exact (as records written "%e" have it).
  if (!alguna || *p == 'x' || *p == 'X') return false;
  int potencia = -decimales;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    const bool menos = *q == '-';
    if (*q == '+' || *q == '-') ++q;
    int exponente = 0, cifrasExponente = 0;
    for (; esCifra(*q); ++q) {
      if (++cifrasExponente > 3) return false;
      exponente = exponente * 10 + (*q - '0');
    }
    if (cifrasExponente == 0) return false;
    potencia += menos ? -exponente : exponente;
  }
  if (potencia < -kMaxDecimales || potencia > kMaxDecimales) return false;
  const double mantisa = static_cast<double>(m);
  const double v = potencia < 0 ? mantisa / kPotencias[-potencia] : mantisa * kPotencias[potencia];
  valor = negativo ? -v : v;
  return true;
}

}  // namespace

double valorDeTexto(const char* texto) {
  double valor;
  if (decimalSimple(texto, valor)) return valor;
  return std::strtod(texto, nullptr);
}

double conver(const char* linea, int& posicion, int& estado) {
  int primero = 0;
  return conver(linea, posicion, estado, primero);
}

double conver(const char* linea, int& posicion, int& estado, int& primero) {
  const int inicio = posicion;
  if (esComentario(linea)) return 0.0;
  estado = kSinNumero;
  const int largo = static_cast<int>(std::strlen(linea));
  int comienzo = 0;
  // The walk includes the terminator at index `largo`, so that a number
  // running to the end of the line is still ended and read.
  for (int i = inicio; i <= largo; ++i) {
    const char c = linea[i];
    if (estado == kSinNumero) {
      if (empiezaNumero(c)) {
        estado = kDentroDeNumero;
        comienzo = i;
      }
    } else if (terminaNumero(c)) {
      posicion = i + 1;
      estado = kNumeroLeido;
      primero = comienzo;
      // The number's text is atof's from `comienzo` through `i`; reading
      // the line itself gives the same value without a copy, since no
      // number's syntax runs across the blank, tab or NUL at `i`.
      return valorDeTexto(linea + comienzo);
    }
  }
  return 0.0;
}
