#include "registros/decimal.h"

#include <cctype>
#include <cerrno>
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
