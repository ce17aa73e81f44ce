// The forms of --objetivo: a file, or "codigo:parametros" of a code's
// spectrum, one reader a code in this folder.
#include "objetivo/objetivo.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "formato/texto.h"
#include "objetivo/tabla_objetivo.h"

// One reader a code, in its own file of this folder.
using LectorDeNorma = bool (*)(std::map<std::string, std::string>, Objetivo&, std::string&);
bool objetivoAsce7(std::map<std::string, std::string> valores, Objetivo& objetivo,
                   std::string& error);
bool objetivoEc8(std::map<std::string, std::string> valores, Objetivo& objetivo,
                 std::string& error);
bool objetivoNch433(std::map<std::string, std::string> valores, Objetivo& objetivo,
                    std::string& error);
bool objetivoE030(std::map<std::string, std::string> valores, Objetivo& objetivo,
                  std::string& error);
bool objetivoNsr10(std::map<std::string, std::string> valores, Objetivo& objetivo,
                   std::string& error);
bool objetivoCms(std::map<std::string, std::string> valores, Objetivo& objetivo,
                 std::string& error);

namespace {

struct Codigo {
  const char* nombre;
  LectorDeNorma leer;
};

const Codigo kCodigos[] = {
    {"asce7", objetivoAsce7}, {"ec8", objetivoEc8},     {"nch433", objetivoNch433},
    {"e030", objetivoE030},   {"nsr10", objetivoNsr10}, {"cms", objetivoCms},
};

std::string codigosLeidos() {
  std::string lista;
  for (const Codigo& c : kCodigos) lista += std::string(lista.empty() ? "" : ", ") + c.nombre;
  return lista;
}

}  // namespace

namespace {

std::string sinBlancos(const std::string& texto) {
  const std::size_t inicio = texto.find_first_not_of(" \t");
  if (inicio == std::string::npos) return "";
  return texto.substr(inicio, texto.find_last_not_of(" \t") + 1 - inicio);
}

std::string minusculas(std::string texto) {
  for (char& c : texto) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return texto;
}

}  // namespace

bool leerParametros(const std::string& texto, std::map<std::string, std::string>& parametros,
                    std::string& error) {
  std::size_t i = 0;
  while (i <= texto.size() && !sinBlancos(texto).empty()) {
    const std::size_t coma = std::min(texto.find(',', i), texto.size());
    const std::string pieza = texto.substr(i, coma - i);
    const std::size_t igual = pieza.find('=');
    const std::string clave = sinBlancos(pieza.substr(0, igual));
    if (clave.empty()) {
      error = "el parametro '" + sinBlancos(pieza) + "' no tiene nombre (se escribe clave=valor)";
      return false;
    }
    for (const auto& [otra, valor] : parametros) {
      if (strcasecmp(otra.c_str(), clave.c_str()) == 0) {
        error = "el parametro '" + clave + "' se dio dos veces";
        return false;
      }
    }
    parametros[clave] = igual == std::string::npos ? "" : sinBlancos(pieza.substr(igual + 1));
    i = coma + 1;
  }
  return true;
}

bool leerObjetivo(const std::string& forma, Objetivo& objetivo, std::string& error) {
  objetivo = Objetivo();
  const std::size_t dos = forma.find(':');
  const std::string codigo = minusculas(sinBlancos(forma.substr(0, dos)));
  // "codigo:..." names a code; anything else is a file.
  const bool esCodigo = dos != std::string::npos && !codigo.empty() &&
                        std::all_of(codigo.begin(), codigo.end(), [](char c) {
                          return std::isalnum(static_cast<unsigned char>(c));
                        });
  if (!esCodigo) return leerTablaObjetivo(forma, objetivo, error);
  for (const Codigo& c : kCodigos) {
    if (codigo != c.nombre) continue;
    std::map<std::string, std::string> parametros;
    // The codes' elastic spectra are of 5 % damping unless a form says
    // otherwise (EN 1998-1's xi).
    objetivo.amortiguamiento = 0.05;
    return leerParametros(forma.substr(dos + 1), parametros, error) &&
           c.leer(std::move(parametros), objetivo, error);
  }
  error = "'" + codigo + "' no es una norma conocida (se leen: " + codigosLeidos() +
          ", y un archivo de dos columnas, periodo y Sa)";
  return false;
}

std::string fueraDelLimite(const Objetivo& objetivo, double T) {
  if (objetivo.limite.empty() || !(T > objetivo.hasta)) return "";
  return formato("el periodo %g s pasa de los %g s hasta los que %s define el espectro %s; no se "
                 "extrapola",
                 T, objetivo.hasta, objetivo.limite.c_str(), objetivo.descripcion.c_str());
}

bool saObjetivo(const Objetivo& objetivo, double T, double& sa, std::string& error) {
  error = fueraDelLimite(objetivo, T);
  if (!error.empty()) return false;
  if (!(T >= objetivo.desde && T <= objetivo.hasta)) {
    error = formato("el periodo %g s esta fuera del objetivo %s, definido de %g a %g s", T,
                    objetivo.descripcion.c_str(), objetivo.desde, objetivo.hasta);
    return false;
  }
  sa = objetivo.sa(T);
  return true;
}
