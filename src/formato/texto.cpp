#include "formato/texto.h"

#include <cstdio>
#include <cstdlib>

std::string formatoLista(const char* plantilla, va_list argumentos) {
  va_list copia;
  va_copy(copia, argumentos);
  const int largo = std::vsnprintf(nullptr, 0, plantilla, copia);
  va_end(copia);
  std::string texto(largo > 0 ? static_cast<std::size_t>(largo) : 0, '\0');
  if (largo > 0) std::vsnprintf(&texto[0], texto.size() + 1, plantilla, argumentos);
  return texto;
}

std::string formato(const char* plantilla, ...) {
  va_list argumentos;
  va_start(argumentos, plantilla);
  std::string texto = formatoLista(plantilla, argumentos);
  va_end(argumentos);
  return texto;
}

std::string textoVisible(const std::string& texto) {
  std::string limpio;
  for (char c : texto) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '\n' || c == '\r') continue;
    limpio += (u >= 0x20 && u < 0x7f) ? c : '?';
  }
  return limpio;
}

std::string legible(double valor, int decimales) {
  constexpr double kMayorLegible = 1e15;
  if (valor > -kMayorLegible && valor < kMayorLegible) return formato("%.*f", decimales, valor);
  return formato("%g", valor);
}

namespace {

bool esCifra(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double numeroDecimal(const char* texto, char** fin) {
  const char* p = texto;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
  if (*p == '+' || *p == '-') ++p;
  bool cifras = false;
  while (esCifra(*p)) cifras = (++p, true);
  if (*p == '.') {
    ++p;
    while (esCifra(*p)) cifras = (++p, true);
  }
  if (!cifras) {
    if (fin != nullptr) *fin = const_cast<char*>(texto);
    return 0.0;
  }
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1 + (p[1] == '+' || p[1] == '-');
    if (esCifra(*q)) {
      while (esCifra(*q)) ++q;
      p = q;
    }
  }
  // strtod stops where the decimal text does, unless it read on as
  // hexadecimal ("0x10"), which is not a number here.
  char* final = nullptr;
  const double valor = std::strtod(texto, &final);
  if (final != p) {
    if (fin != nullptr) *fin = const_cast<char*>(texto);
    return 0.0;
  }
  if (fin != nullptr) *fin = final;
  return valor;
}

std::string campoCsv(const std::string& texto) {
  if (texto.find_first_of(",\"\r\n") == std::string::npos) return texto;
  std::string c = "\"";
  for (char ch : texto) c += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return c + "\"";
}

std::vector<std::string> camposCsv(const std::string& linea) {
  std::vector<std::string> campos(1);
  bool comillas = false;
  for (std::size_t i = 0; i < linea.size(); ++i) {
    const char c = linea[i];
    if (c == '"' && comillas && i + 1 < linea.size() && linea[i + 1] == '"') {
      campos.back() += '"';
      ++i;
    } else if (c == '"') {
      comillas = !comillas;
    } else if (c == ',' && !comillas) {
      campos.emplace_back();
    } else {
      campos.back() += c;
    }
  }
  return campos;
}

std::string cifrasJustas(double x) {
  for (int cifras = 15; cifras < 17; ++cifras) {
    const std::string t = formato("%.*g", cifras, x);
    if (std::strtod(t.c_str(), nullptr) == x) return t;
  }
  return formato("%.17g", x);
}
