#include "par/comprobaciones.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "formato/texto.h"

namespace {

std::string mayusculas(std::string texto) {
  for (char& c : texto) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return texto;
}

bool soloCifras(const std::string& texto) {
  return !texto.empty() && texto.find_first_not_of("0123456789") == std::string::npos;
}

// The words of an identification, split at blanks and commas.
std::vector<std::string> palabras(const char* texto) {
  std::vector<std::string> lista;
  std::string palabra;
  for (const char* p = texto;; ++p) {
    if (*p == '\0' || std::strchr(" \t,;\r\n", *p) != nullptr) {
      if (!palabra.empty()) lista.push_back(mayusculas(palabra));
      palabra.clear();
      if (*p == '\0') break;
    } else {
      palabra += *p;
    }
  }
  return lista;
}

bool nombreVertical(const std::string& nombre) {
  // U-D as AFAD names it.
  static const char* const kVerticales[] = {"UD",   "U-D",      "UP",  "Z",
                                            "V",    "VERT",     "VERTICAL", "DOWN"};
  const std::string n = mayusculas(nombre);
  for (const char* v : kVerticales) {
    if (n == v) return true;
  }
  // A channel code of three letters whose last is Z: HNZ, HHZ, BHZ.
  return n.size() == 3 && n[2] == 'Z' && std::isalpha(static_cast<unsigned char>(n[0]));
}

std::string nombreDe(const Acelerograma& r) { return "'" + textoVisible(r.archivo) + "'"; }

// The identification without the component's own name: what the two
// components of one record share (the station and the date, as the
// converters write them).
std::vector<std::string> sinComponente(const Acelerograma& r, const std::string& componente) {
  std::vector<std::string> resto = palabras(r.identificacion);
  resto.erase(std::remove(resto.begin(), resto.end(), mayusculas(componente)), resto.end());
  return resto;
}

}  // namespace

std::string componenteDe(const Acelerograma& registro) {
  if (!registro.lectura.componente.empty()) return registro.lectura.componente;
  // A converted AT2 record keeps its event and station line as the
  // identification, which ends with the component: "..., EL CENTRO ARRAY 9, 180".
  if (!registro.lectura.convertido) return "";
  const char* coma = std::strrchr(registro.identificacion, ',');
  if (coma == nullptr) return "";
  const std::vector<std::string> resto = palabras(coma + 1);
  return resto.size() == 1 ? resto[0] : "";
}

int azimutDe(const std::string& componente) {
  const std::string n = mayusculas(componente);
  if (soloCifras(n) && n.size() <= 3) {
    const int grados = std::atoi(n.c_str());
    return grados <= 360 ? grados % 360 : -1;
  }
  // N16W, S00E: from north or south, so many degrees toward east or west.
  if (n.size() >= 3 && (n[0] == 'N' || n[0] == 'S') && (n.back() == 'E' || n.back() == 'W') &&
      soloCifras(n.substr(1, n.size() - 2))) {
    const int a = std::atoi(n.substr(1, n.size() - 2).c_str());
    if (a > 90) return -1;
    const int desdeNorte = n[0] == 'N' ? (n.back() == 'E' ? a : 360 - a)
                                       : (n.back() == 'E' ? 180 - a : 180 + a);
    return desdeNorte % 360;
  }
  if (n == "N" || n == "NS" || n == "NORTH") return 0;
  if (n == "E" || n == "EW" || n == "EAST") return 90;
  // Channel codes: HNN, HNE; K-NET's NS2, EW2 of KiK-net.
  if (n.size() == 3 && (n[2] == 'N' || n[2] == 'E') && std::isalpha(static_cast<unsigned char>(n[0]))) {
    return n[2] == 'N' ? 0 : 90;
  }
  if ((n == "NS1" || n == "NS2")) return 0;
  if ((n == "EW1" || n == "EW2")) return 90;
  return -1;
}

bool pareceVertical(const std::string& componente, const Acelerograma& registro) {
  // U alone, as CWA names it, only as a component's name: in an
  // identification it may be a word.
  if (!componente.empty()) return nombreVertical(componente) || componente == "UD1" ||
                                  componente == "UD2" || mayusculas(componente) == "U";
  for (const std::string& p : palabras(registro.identificacion)) {
    if (nombreVertical(p)) return true;
  }
  return false;
}

bool prepararPar(Acelerograma& h1, Acelerograma& h2, bool mismoArchivo, ArchivoResultados& salida,
                 std::vector<std::string>& avisos) {
  if (h1.DeltatAg != h2.DeltatAg) {
    escribirLineaDeError(
        salida, formato("\nError en el par: %s tiene DeltatAg=%g s y %s DeltatAg=%g s; las dos "
                        "componentes deben tener un mismo intervalo entre muestras.",
                        nombreDe(h1).c_str(), h1.DeltatAg, nombreDe(h2).c_str(), h2.DeltatAg));
    return false;
  }
  const int n1 = h1.numPuntos, n2 = h2.numPuntos;
  if (std::abs(n1 - n2) > 0.01 * std::max(n1, n2)) {
    avisos.push_back(formato(
        "%s tiene %d muestras y %s %d: la mas corta se toma en reposo tras su final; revise que "
        "sean dos componentes de un mismo registro.",
        nombreDe(h1).c_str(), n1, nombreDe(h2).c_str(), n2));
  }
  for (Acelerograma* corto : {&h1, &h2}) {
    Acelerograma& largo = corto == &h1 ? h2 : h1;
    if (corto->numPuntos >= largo.numPuntos) continue;
    corto->muestras.assign(corto->muestras.begin(), corto->muestras.begin() + corto->numPuntos);
    corto->muestras.resize(static_cast<std::size_t>(largo.numPuntos) + 1, 0.0);
    corto->numPuntos = largo.numPuntos;
    corto->duracion = largo.duracion;
    corto->intervalo = largo.intervalo;
  }
  const bool iguales =
      std::equal(h1.muestras.begin(), h1.muestras.begin() + h1.numPuntos, h2.muestras.begin());
  if (mismoArchivo || iguales) {
    avisos.push_back(formato("%s y %s %s: el espectro del par es el de una componente girada 45 "
                             "grados; de las dos componentes horizontales del registro.",
                             nombreDe(h1).c_str(), nombreDe(h2).c_str(),
                             mismoArchivo ? "son el mismo archivo" : "tienen las mismas muestras"));
  }
  const std::string c1 = componenteDe(h1), c2 = componenteDe(h2);
  for (const auto& [r, c] : {std::pair{&h1, c1}, std::pair{&h2, c2}}) {
    if (!pareceVertical(c, *r)) continue;
    avisos.push_back(formato("%s parece una componente vertical (%s): RotD es de las dos "
                             "componentes horizontales de un registro.",
                             nombreDe(*r).c_str(),
                             c.empty() ? "lo dice su identificacion" : ("'" + textoVisible(c) + "'").c_str()));
  }
  if (!c1.empty() && !c2.empty() && sinComponente(h1, c1) != sinComponente(h2, c2)) {
    std::string i1 = textoVisible(h1.identificacion), i2 = textoVisible(h2.identificacion);
    i1.erase(i1.find_last_not_of(' ') + 1);
    i2.erase(i2.find_last_not_of(' ') + 1);
    avisos.push_back(formato(
        "%s ('%s') y %s ('%s') no nombran una misma estacion y fecha: RotD es de las dos "
        "componentes horizontales de un mismo registro.",
        nombreDe(h1).c_str(), i1.c_str(), nombreDe(h2).c_str(), i2.c_str()));
  }
  const int a1 = azimutDe(c1), a2 = azimutDe(c2);
  if (a1 >= 0 && a2 >= 0 && (std::abs(a1 - a2) % 180) != 90) {
    avisos.push_back(formato(
        "%s es la componente %s (%d grados) y %s la %s (%d grados): no estan a 90 grados, y "
        "RotD supone dos componentes en angulo recto.",
        nombreDe(h1).c_str(), textoVisible(c1).c_str(), a1, nombreDe(h2).c_str(),
        textoVisible(c2).c_str(), a2));
  }
  return true;
}
