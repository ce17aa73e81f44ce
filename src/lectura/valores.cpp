#include "lectura/valores.h"

#include <cstdlib>
#include <cstring>

#include "lectura/conver.h"

namespace {

// A decimal comma reads as the end of the number ("12,5" is 12): worth a
// word to the user, who surely meant a decimal point.
// The text runs from `texto` to `finTexto`; most hold no comma at all.
bool pegadoAComaYCifra(const char* texto, const char* finTexto) {
  const char* coma = texto;
  while (coma < finTexto && *coma != ',') ++coma;
  if (coma == finTexto) return false;
  char* fin = nullptr;
  std::strtod(texto, &fin);
  return fin[0] == ',' && fin[1] >= '0' && fin[1] <= '9';
}

// A Fortran exponent ("1.2345D+01") reads as the end of the number too:
// only the mantissa is taken, which is the value only when the mantissa
// or the exponent is zero.
bool pegadoAExponenteD(const char* texto, const char* finTexto) {
  const char* d = texto;
  while (d < finTexto && *d != 'd' && *d != 'D') ++d;
  if (d == finTexto) return false;
  char* fin = nullptr;
  const double mantisa = std::strtod(texto, &fin);
  if (fin != d || fin == texto || mantisa == 0.0) return false;
  const char* cifra = fin + 1 + (fin[1] == '+' || fin[1] == '-');
  if (*cifra < '0' || *cifra > '9') return false;
  return std::strtol(cifra, nullptr, 10) != 0;
}

// The text of a value as a warning quotes it: without the line end.
std::string textoDelValor(const char* inicio, const char* finTexto) {
  const char* fin = finTexto - 1;
  while (fin > inicio && (fin[-1] == '\n' || fin[-1] == '\r')) --fin;
  return std::string(inicio, fin);
}

// Whether a number follows from `posicion` that a reader would see as one:
// its text starts a word and holds a digit, so that a unit such as "cm/s2"
// glued to nothing is not taken for a second column.
bool otroNumero(const char* texto, int posicion) {
  int estado = kSinNumero;
  int inicio = 0;
  while (true) {
    conver(texto, posicion, estado, inicio);
    if (estado != kNumeroLeido) return false;
    const bool empiezaPalabra =
        inicio == 0 || texto[inicio - 1] == ' ' || texto[inicio - 1] == '\t';
    char* fin = nullptr;
    std::strtod(texto + inicio, &fin);
    const char* cifra = std::strpbrk(texto + inicio, "0123456789");
    if (empiezaPalabra && fin != texto + inicio && cifra != nullptr && cifra < fin) {
      return true;
    }
  }
}

bool esCifra(char c) { return c >= '0' && c <= '9'; }

// A line that is one number and nothing else ("  -12.5\r\n", "3.4e-04\n"),
// as nearly every sample line is: its value as conver reads it, without the
// second looks for what else a line may hold. False for any other line.
bool numeroSolo(const char* texto, double& valor) {
  const char* p = texto;
  while (*p == ' ' || *p == '\t') ++p;
  const char* inicio = p;
  if (*p == '+' || *p == '-') ++p;
  bool cifras = false, punto = false;
  for (;; ++p) {
    if (esCifra(*p)) {
      cifras = true;
    } else if (*p == '.' && !punto) {
      punto = true;
    } else {
      break;
    }
  }
  if (!cifras) return false;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1 + (p[1] == '+' || p[1] == '-');
    if (!esCifra(*q)) return false;
    while (esCifra(*q)) ++q;
    p = q;
  }
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == '\r') ++p;
  if (*p == '\n') ++p;
  if (*p != '\0') return false;
  valor = valorDeTexto(inicio);
  return true;
}

// Takes the first `cuantos` numbers of a value line, or none of them.
bool numerosDeLinea(const char* texto, double* valores, int cuantos, LineaDeValores& linea) {
  if (cuantos == 1 && numeroSolo(texto, valores[0])) {
    linea.textoConComa.clear();
    linea.valorConComa = 0.0;
    linea.textoConD.clear();
    linea.valorConD = 0.0;
    linea.masNumeros = false;
    return true;
  }
  double leidos[3];
  int posicion = 0;
  int conComa = -1, conD = -1;
  for (int k = 0; k < cuantos; ++k) {
    int estado = kSinNumero;
    int inicio = 0;
    leidos[k] = conver(texto, posicion, estado, inicio);
    if (estado != kNumeroLeido) return false;
    if (conComa < 0 && pegadoAComaYCifra(texto + inicio, texto + posicion)) {
      conComa = k;
      linea.textoConComa = textoDelValor(texto + inicio, texto + posicion);
    }
    if (conD < 0 && pegadoAExponenteD(texto + inicio, texto + posicion)) {
      conD = k;
      linea.textoConD = textoDelValor(texto + inicio, texto + posicion);
    }
  }
  for (int k = 0; k < cuantos; ++k) valores[k] = leidos[k];
  if (conComa < 0) linea.textoConComa.clear();
  linea.valorConComa = conComa < 0 ? 0.0 : leidos[conComa];
  if (conD < 0) linea.textoConD.clear();
  linea.valorConD = conD < 0 ? 0.0 : leidos[conD];
  linea.masNumeros = otroNumero(texto, posicion);
  return true;
}

void anotarSaltada(LineasSinNumero& saltadas, int numero, const char* texto) {
  const char* p = texto;
  while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
  if (*p == '\0') {
    saltadas.enBlanco.anotar(numero, "", 0.0);
    return;
  }
  std::string visible(p);
  while (!visible.empty() && std::strchr(" \t\r\n", visible.back()) != nullptr) visible.pop_back();
  saltadas.conTexto.anotar(numero, visible.substr(0, 40), 0.0);
}

}  // namespace

bool leerValores(LectorLineas& lector, double* valores, int cuantos, LineaDeValores& linea,
                 LineasSinNumero* saltadas) {
  char texto[kLargoLinea];
  while (lector.leer(texto)) {
    if (esComentario(texto)) continue;
    if (numerosDeLinea(texto, valores, cuantos, linea)) {
      linea.numero = lector.numeroLinea();
      return true;
    }
    if (saltadas != nullptr) anotarSaltada(*saltadas, lector.numeroLinea(), texto);
  }
  return false;
}
