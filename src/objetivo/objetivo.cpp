// The forms of --objetivo: a file, or "codigo:parametros" of a code's
// spectrum, one reader a code in this folder.
#include "objetivo/objetivo.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

#include "formato/texto.h"
#include "objetivo/tabla_objetivo.h"

bool objetivoAsce7(std::map<std::string, std::string> valores, Objetivo& objetivo,
                   std::string& error);

namespace {

struct Codigo {
  const char* nombre;
  bool (*leer)(std::map<std::string, std::string>, Objetivo&, std::string&);
};

const Codigo kCodigos[] = {
    {"asce7", objetivoAsce7},
};

// The codes the issue of the scaling names whose constants are to come
// from their own text, which this version does not hold yet.
const char* const kPendientes[] = {"ec8", "nch433", "e030", "nsr10"};

std::string codigosLeidos() {
  std::string lista;
  for (const Codigo& c : kCodigos) lista += std::string(lista.empty() ? "" : ", ") + c.nombre;
  return lista;
}

}  // namespace

bool leerParametros(const std::string& texto, std::map<std::string, std::string>& parametros,
                    std::string& error) {
  std::size_t i = 0;
  while (i <= texto.size() && !texto.empty()) {
    const std::size_t coma = std::min(texto.find(',', i), texto.size());
    const std::string pieza = texto.substr(i, coma - i);
    const std::size_t igual = pieza.find('=');
    const std::string clave = pieza.substr(0, igual);
    if (clave.empty()) {
      error = "el parametro '" + pieza + "' no tiene nombre (se escribe clave=valor)";
      return false;
    }
    if (parametros.count(clave) != 0) {
      error = "el parametro '" + clave + "' se dio dos veces";
      return false;
    }
    parametros[clave] = igual == std::string::npos ? "" : pieza.substr(igual + 1);
    i = coma + 1;
  }
  return true;
}

bool leerObjetivo(const std::string& forma, Objetivo& objetivo, std::string& error) {
  objetivo = Objetivo();
  const std::size_t dos = forma.find(':');
  const std::string codigo = forma.substr(0, dos);
  // "codigo:..." names a code; anything else is a file.
  const bool esCodigo = dos != std::string::npos && !codigo.empty() &&
                        std::all_of(codigo.begin(), codigo.end(), [](char c) {
                          return std::isalnum(static_cast<unsigned char>(c));
                        });
  if (!esCodigo) return leerTablaObjetivo(forma, objetivo, error);
  for (const Codigo& c : kCodigos) {
    if (codigo != c.nombre) continue;
    std::map<std::string, std::string> parametros;
    return leerParametros(forma.substr(dos + 1), parametros, error) &&
           c.leer(std::move(parametros), objetivo, error);
  }
  const bool pendiente =
      std::find_if(std::begin(kPendientes), std::end(kPendientes),
                   [&](const char* p) { return codigo == p; }) != std::end(kPendientes);
  error = (pendiente ? "el espectro de la norma '" + codigo + "' no esta en esta version"
                     : "'" + codigo + "' no es una norma conocida") +
          " (se leen: " + codigosLeidos() + ", y un archivo de dos columnas, periodo y Sa)";
  return false;
}

bool saObjetivo(const Objetivo& objetivo, double T, double& sa, std::string& error) {
  if (!(T >= objetivo.desde && T <= objetivo.hasta)) {
    error = formato("el periodo %g s esta fuera del objetivo %s, definido de %g a %g s", T,
                    objetivo.descripcion.c_str(), objetivo.desde, objetivo.hasta);
    return false;
  }
  sa = objetivo.sa(T);
  return true;
}
