#include "registros/decimal.h"

#include <cctype>
#include <cerrno>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// More than any instrument records; it keeps every text short enough for a
// line of the accelerogram file.
constexpr std::size_t kMaxDigitos = 30;

// Drops leading zeros and moves trailing zeros into the exponent.
void normalizar(Decimal& n) {
  const std::size_t primero = n.digitos.find_first_not_of('0');
  if (primero == std::string::npos) {
    n = Decimal();
    return;
  }
  n.digitos.erase(0, primero);
  while (n.digitos.size() > 1 && n.digitos.back() == '0') {
    n.digitos.pop_back();
    ++n.exponente;
  }
}

bool esDigito(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Scientific notation d.ddde<exp>.
std::string cientifico(const Decimal& n) {
  std::string s = n.negativo ? "-" : "";
  s += n.digitos[0];
  if (n.digitos.size() > 1) s += "." + n.digitos.substr(1);
  const int exponente = n.exponente + static_cast<int>(n.digitos.size()) - 1;
  return s + "e" + std::to_string(exponente);
}

// The digits of `n` with `ceros` zeros after them: the same value at an
// exponent lowered by `ceros`.
std::string alineado(const Decimal& n, int ceros) { return n.digitos + std::string(ceros, '0'); }

// |a| >= |b| for digit strings without leading zeros, of any length.
bool mayorOIgual(const std::string& a, const std::string& b) {
  return a.size() != b.size() ? a.size() > b.size() : a >= b;
}

// a + b and a - b (a >= b) of digit strings.
std::string sumaDigitos(const std::string& a, const std::string& b) {
  std::string r;
  int lleva = 0;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()) || lleva; ++i) {
    const int x = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
    const int y = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
    const int s = x + y + lleva;
    r += static_cast<char>('0' + s % 10);
    lleva = s / 10;
  }
  return std::string(r.rbegin(), r.rend());
}

std::string restaDigitos(const std::string& a, const std::string& b) {
  std::string r;
  int presta = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    int x = a[a.size() - 1 - i] - '0' - presta;
    const int y = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
    presta = x < y ? 1 : 0;
    x += presta * 10;
    r += static_cast<char>('0' + x - y);
  }
  return std::string(r.rbegin(), r.rend());
}

std::string sinCerosDelante(const std::string& d) {
  const std::size_t primero = d.find_first_not_of('0');
  return primero == std::string::npos ? "0" : d.substr(primero);
}

}  // namespace

bool leerDecimal(const std::string& token, Decimal& numero) {
  Decimal n;
  std::size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) n.negativo = token[i++] == '-';
  std::string digitos;
  int decimales = 0;
  bool punto = false;
  for (; i < token.size(); ++i) {
    if (esDigito(token[i])) {
      digitos += token[i];
      if (punto) ++decimales;
    } else if (token[i] == '.' && !punto) {
      punto = true;
    } else {
      break;
    }
  }
  if (digitos.empty()) return false;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    const bool negativo = i < token.size() && token[i] == '-';
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    if (i == token.size()) return false;
    long exponente = 0;
    for (; i < token.size() && esDigito(token[i]); ++i) {
      if (exponente < 100000) exponente = exponente * 10 + (token[i] - '0');
    }
    n.exponente = static_cast<int>(negativo ? -exponente : exponente);
  }
  if (i != token.size()) return false;
  n.digitos = digitos;
  n.exponente -= decimales;
  normalizar(n);
  if (n.digitos.size() > kMaxDigitos) return false;
  errno = 0;
  const double valor = std::strtod(token.c_str(), nullptr);
  if (errno == ERANGE || !std::isfinite(valor)) return false;
  numero = n;
  return true;
}

Decimal multiplicar(const Decimal& a, const Decimal& b) {
  std::vector<int> producto(a.digitos.size() + b.digitos.size(), 0);
  for (std::size_t i = a.digitos.size(); i-- > 0;) {
    for (std::size_t j = b.digitos.size(); j-- > 0;) {
      producto[i + j + 1] += (a.digitos[i] - '0') * (b.digitos[j] - '0');
    }
  }
  for (std::size_t k = producto.size(); k-- > 1;) {
    producto[k - 1] += producto[k] / 10;
    producto[k] %= 10;
  }
  Decimal n;
  n.digitos.clear();
  for (int d : producto) n.digitos += static_cast<char>('0' + d);
  n.exponente = a.exponente + b.exponente;
  n.negativo = a.negativo != b.negativo;
  normalizar(n);
  return n;
}

std::string texto(const Decimal& n) {
  const int largo = static_cast<int>(n.digitos.size());
  std::string s;
  if (n.exponente >= 0) {
    s = n.digitos + std::string(n.exponente, '0');
  } else if (largo > -n.exponente) {
    s = n.digitos.substr(0, largo + n.exponente) + "." + n.digitos.substr(largo + n.exponente);
  } else {
    s = "0." + std::string(-n.exponente - largo, '0') + n.digitos;
  }
  if (n.negativo && n.digitos != "0") s = "-" + s;
  return s.size() <= 24 ? s : cientifico(n);
}

Decimal sumar(const Decimal& a, const Decimal& b) {
  const int exponente = std::min(a.exponente, b.exponente);
  const std::string x = sinCerosDelante(alineado(a, a.exponente - exponente));
  const std::string y = sinCerosDelante(alineado(b, b.exponente - exponente));
  Decimal n;
  n.exponente = exponente;
  if (a.negativo == b.negativo) {
    n.digitos = sumaDigitos(x, y);
    n.negativo = a.negativo;
  } else if (mayorOIgual(x, y)) {
    n.digitos = restaDigitos(x, y);
    n.negativo = a.negativo;
  } else {
    n.digitos = restaDigitos(y, x);
    n.negativo = b.negativo;
  }
  normalizar(n);
  return n;
}

Decimal dividir(const Decimal& a, long divisor, int exponente) {
  // The digits of |a| at 10^(exponente - 1), one more than kept, for the rounding.
  std::string d = a.digitos;
  const int desplazamiento = a.exponente - (exponente - 1);
  if (desplazamiento >= 0) {
    d += std::string(static_cast<std::size_t>(desplazamiento), '0');
  } else {
    d = static_cast<std::size_t>(-desplazamiento) >= d.size()
            ? "0"
            : d.substr(0, d.size() - static_cast<std::size_t>(-desplazamiento));
  }
  std::string cociente;
  long long resto = 0;
  for (char c : d) {
    resto = resto * 10 + (c - '0');
    cociente += static_cast<char>('0' + resto / divisor);
    resto %= divisor;
  }
  cociente = sinCerosDelante(cociente);
  const int ultima = cociente.back() - '0';
  cociente.pop_back();
  if (cociente.empty()) cociente = "0";
  if (ultima >= 5) cociente = sumaDigitos(cociente, "1");
  Decimal n;
  n.digitos = sinCerosDelante(cociente);
  n.exponente = exponente;
  n.negativo = a.negativo;
  normalizar(n);
  return n;
}

Decimal opuesto(Decimal numero) {
  numero.negativo = !numero.negativo;
  return numero;
}

void MediaDecimal::anotar(const Decimal& valor) {
  suma_ = sumar(suma_, valor);
  exponente_ = std::min(exponente_, valor.exponente);
  ++n_;
}

Decimal MediaDecimal::media() const {
  return n_ > 0 ? dividir(suma_, n_, exponente_ - 3) : Decimal();
}
