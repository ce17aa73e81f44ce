#include "graficar/lienzo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lienzo {

namespace {

const char* const kFuente = "Helvetica, Arial, sans-serif";
// Distinct colours for the spectra of several files, in order.
const char* const kColores[] = {"#1f4e9c", "#d62728", "#2ca02c", "#9467bd",
                                "#e07b00", "#17becf", "#8c564b", "#e377c2"};
constexpr int kNumColores = sizeof kColores / sizeof kColores[0];

// The length of the valid UTF-8 sequence at `p` (of `resto` bytes), or 0:
// no overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t largoUtf8(const unsigned char* p, std::size_t resto) {
  auto cont = [&](std::size_t i, unsigned char bajo, unsigned char alto) {
    return i < resto && p[i] >= bajo && p[i] <= alto;
  };
  if (p[0] >= 0xC2 && p[0] <= 0xDF) return cont(1, 0x80, 0xBF) ? 2 : 0;
  if (p[0] >= 0xE0 && p[0] <= 0xEF) {
    const unsigned char bajo = p[0] == 0xE0 ? 0xA0 : 0x80, alto = p[0] == 0xED ? 0x9F : 0xBF;
    return cont(1, bajo, alto) && cont(2, 0x80, 0xBF) ? 3 : 0;
  }
  if (p[0] >= 0xF0 && p[0] <= 0xF4) {
    const unsigned char bajo = p[0] == 0xF0 ? 0x90 : 0x80, alto = p[0] == 0xF4 ? 0x8F : 0xBF;
    return cont(1, bajo, alto) && cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF) ? 4 : 0;
  }
  return 0;
}

// Whether the segment from (x1, y1) to (x2, y2) meets the box.
bool cruza(const Caja& c, double x1, double y1, double x2, double y2) {
  if (c.dentro(x1, y1, 0) || c.dentro(x2, y2, 0)) return true;
  auto lado = [](double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  };
  const double esquinas[4][2] = {
      {c.x, c.y}, {c.x + c.ancho, c.y}, {c.x + c.ancho, c.y + c.alto}, {c.x, c.y + c.alto}};
  for (int k = 0; k < 4; ++k) {
    const double* p = esquinas[k];
    const double* q = esquinas[(k + 1) % 4];
    const double d1 = lado(x1, y1, x2, y2, p[0], p[1]), d2 = lado(x1, y1, x2, y2, q[0], q[1]);
    const double d3 = lado(p[0], p[1], q[0], q[1], x1, y1),
                 d4 = lado(p[0], p[1], q[0], q[1], x2, y2);
    if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0))) return true;
  }
  return false;
}

// Which labels of the vertical axis are written: those closer than a line
// of text would overlap on a short panel, so then every second or third is,
// counted from zero where the axis holds it, the others left as grid lines.
std::vector<bool> rotulosQueCaben(const Panel& p) {
  constexpr double kSeparacion = 14.0;  // pixels, for 12-pixel labels
  const std::vector<Marca>& marcas = p.ejeY.marcas;
  std::vector<std::size_t> rotuladas;
  for (std::size_t k = 0; k < marcas.size(); ++k)
    if (!marcas[k].rotulo.empty()) rotuladas.push_back(k);
  double menor = HUGE_VAL;
  for (std::size_t k = 1; k < rotuladas.size(); ++k)
    menor = std::min(
        menor, std::fabs(p.py(marcas[rotuladas[k]].valor) - p.py(marcas[rotuladas[k - 1]].valor)));
  const std::size_t cada =
      menor >= kSeparacion ? 1 : static_cast<std::size_t>(std::ceil(kSeparacion / menor));
  std::size_t cero = 0;
  for (std::size_t k = 0; k < rotuladas.size(); ++k)
    if (marcas[rotuladas[k]].valor == 0.0) cero = k;
  std::vector<bool> si(marcas.size(), false);
  for (std::size_t k = 0; k < rotuladas.size(); ++k)
    si[rotuladas[k]] = (k > cero ? k - cero : cero - k) % cada == 0;
  return si;
}

}  // namespace

const char* colorDe(std::size_t k) { return kColores[k % kNumColores]; }
const char* trazoDe(std::size_t k) {
  const char* const trazos[] = {"", " stroke-dasharray=\"8,3\"", " stroke-dasharray=\"2,2\""};
  return trazos[(k / kNumColores) % 3];
}

void abrirPagina(std::FILE* s, double ancho, double alto) {
  std::fprintf(s,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%.0f\" "
               "height=\"%.0f\" viewBox=\"0 0 %.0f %.0f\">\n"
               "<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n",
               ancho, alto, ancho, alto);
}

std::string escapar(const std::string& texto, bool delArchivo) {
  std::string limpio;
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(texto.data());
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const char c = texto[i];
    const unsigned char u = static_cast<unsigned char>(c);
    if (u > 0x7f && delArchivo) {
      const std::size_t n = largoUtf8(bytes + i, texto.size() - i);
      if (n == 0) {
        limpio += '?';
      } else {
        limpio.append(texto, i, n);
        i += n - 1;
      }
    } else if (c == '&') {
      limpio += "&amp;";
    } else if (c == '<') {
      limpio += "&lt;";
    } else if (c == '>') {
      limpio += "&gt;";
    } else if (c == '"') {
      limpio += "&quot;";
    } else if (c == '\'') {
      limpio += "&apos;";
    } else if (u < 0x20 || u == 0x7f) {
      limpio += '?';
    } else {
      limpio += c;
    }
  }
  return limpio;
}

void texto(std::FILE* s, double x, double y, const char* ancla, const char* clase,
           const std::string& contenido, int tamano, const std::string& extra, bool delArchivo) {
  std::fprintf(s,
               "<text class=\"%s\" x=\"%.2f\" y=\"%.2f\" text-anchor=\"%s\" font-family=\"%s\" "
               "font-size=\"%d\"%s>%s</text>\n",
               clase, x, y, ancla, kFuente, tamano, extra.c_str(),
               escapar(contenido, delArchivo).c_str());
}

void linea(std::FILE* s, double x1, double y1, double x2, double y2, const char* color,
           double grosor, const char* trazo) {
  std::fprintf(s,
               "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"%s\" "
               "stroke-width=\"%.1f\"%s/>\n",
               x1, y1, x2, y2, color, grosor, trazo);
}

// One tick: its grid line across the panel and, when given, its label, in
// a group of class `clase`, so that each label travels with its position.
void marca(std::FILE* s, const char* clase, double x1, double y1, double x2, double y2,
           double xTexto, double yTexto, const char* ancla, const std::string& rotulo) {
  std::fprintf(s, "<g class=\"%s\">", clase);
  linea(s, x1, y1, x2, y2, rotulo.empty() ? "#eeeeee" : "#d0d0d0");
  if (!rotulo.empty()) texto(s, xTexto, yTexto, ancla, "rotulo-marca", rotulo);
  std::fputs("</g>\n", s);
}

void girado(std::FILE* s, double cx, double cy, const std::string& contenido) {
  char giro[80];
  std::snprintf(giro, sizeof giro, " transform=\"rotate(-90 %.2f %.2f)\"", cx, cy);
  texto(s, cx, cy, "middle", "rotulo", contenido, 13, giro);
}

// Frame, grid and tick labels of a panel; the period labels only when asked.
void dibujarEjes(std::FILE* s, const Panel& p, const char* claseY, const std::string& rotuloY,
                 bool rotularX) {
  const std::vector<bool> rotuladas = rotulosQueCaben(p);
  for (std::size_t k = 0; k < p.ejeY.marcas.size(); ++k) {
    const Marca& m = p.ejeY.marcas[k];
    marca(s, rotuladas[k] ? claseY : "grid-y", p.x, p.py(m.valor), p.x + p.ancho, p.py(m.valor),
          p.x - 8, p.py(m.valor) + 4, "end", rotuladas[k] ? m.rotulo : "");
  }
  for (const Marca& m : p.ejeX.marcas) {
    const bool rotulada = rotularX && !m.rotulo.empty();
    marca(s, rotulada ? "tick-x" : "grid-x", p.px(m.valor), p.y, p.px(m.valor), p.y + p.alto,
          p.px(m.valor), p.y + p.alto + 18, "middle", rotulada ? m.rotulo : "");
  }
  std::fprintf(s,
               "<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" fill=\"none\" "
               "stroke=\"#333333\"/>\n",
               p.x, p.y, p.ancho, p.alto);
  girado(s, p.x - 62, p.y + p.alto / 2, rotuloY);
}

void dibujarSerie(std::FILE* s, const Panel& p, const Serie& serie) {
  std::fprintf(s,
               "<polyline class=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"%.1f\"%s "
               "points=\"",
               serie.clase.c_str(), serie.color, serie.grosor, serie.trazo);
  for (std::size_t i = 0; i < serie.puntos.size(); ++i) {
    std::fprintf(s, "%s%.2f,%.2f", i ? " " : "", p.px(serie.puntos[i].first),
                 p.py(serie.puntos[i].second));
  }
  std::fputs("\"/>\n", s);
  for (const auto& [T, v] : serie.puntos) {
    if (serie.marcador == Serie::Marcador::kCirculo) {
      std::fprintf(s,
                   "<circle class=\"punto-%s\" cx=\"%.2f\" cy=\"%.2f\" r=\"2.6\" fill=\"%s\"/>\n",
                   serie.clase.c_str(), p.px(T), p.py(v), serie.color);
    } else if (serie.marcador == Serie::Marcador::kCuadrado) {
      std::fprintf(s,
                   "<rect class=\"punto-%s\" x=\"%.2f\" y=\"%.2f\" width=\"7\" height=\"7\" "
                   "fill=\"none\" stroke=\"%s\" stroke-width=\"1.2\"/>\n",
                   serie.clase.c_str(), p.px(T) - 3.5, p.py(v) - 3.5, serie.color);
    }
  }
}

// The rows' values of one ordinate, leaving out what a logarithmic axis
// cannot show (periods or values of zero).
std::vector<std::pair<double, double>> puntosDe(const std::vector<double>& T,
                                                const std::vector<double>& v, bool logX,
                                                bool logY) {
  std::vector<std::pair<double, double>> puntos;
  for (std::size_t i = 0; i < T.size(); ++i) {
    if ((logX && !(T[i] > 0.0)) || (logY && !(v[i] > 0.0))) continue;
    puntos.emplace_back(T[i], v[i]);
  }
  return puntos;
}

// About the width of a character of the legend, in pixels; a UTF-8
// character counts once.
double anchoDeTexto(const std::string& texto) {
  std::size_t caracteres = 0;
  for (char c : texto) caracteres += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return 6.2 * static_cast<double>(caracteres);
}

Caja tamanoDeLeyenda(const std::vector<Entrada>& entradas) {
  Caja c;
  c.ancho = 120;
  for (const Entrada& e : entradas) c.ancho = std::max(c.ancho, 60 + anchoDeTexto(e.texto));
  c.alto = 10 + 20.0 * static_cast<double>(entradas.size());
  return c;
}

bool libre(const Caja& c, const Panel& p, const std::vector<Serie>& series) {
  for (const Serie& serie : series) {
    for (std::size_t i = 0; i < serie.puntos.size(); ++i) {
      const double x = p.px(serie.puntos[i].first), y = p.py(serie.puntos[i].second);
      if (c.dentro(x, y, 5)) return false;
      if (i > 0 &&
          cruza(c, p.px(serie.puntos[i - 1].first), p.py(serie.puntos[i - 1].second), x, y)) {
        return false;
      }
    }
  }
  return true;
}

std::string recortado(const std::string& texto, std::size_t n) {
  if (texto.size() <= n) return texto;
  std::size_t corte = n - 3;
  while (corte > 0 && (static_cast<unsigned char>(texto[corte]) & 0xC0) == 0x80) --corte;
  return texto.substr(0, corte) + "...";
}

void leyenda(std::FILE* s, const Caja& c, const std::vector<Entrada>& entradas) {
  std::fprintf(s,
               "<rect class=\"leyenda\" x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" "
               "fill=\"white\" fill-opacity=\"0.9\" stroke=\"#999999\"/>\n",
               c.x, c.y, c.ancho, c.alto);
  for (std::size_t i = 0; i < entradas.size(); ++i) {
    const Entrada& e = entradas[i];
    const double yi = c.y + 18 + 20.0 * static_cast<double>(i);
    linea(s, c.x + 10, yi, c.x + 40, yi, e.color, e.grosor, e.trazo);
    if (e.marcador == Serie::Marcador::kCirculo) {
      std::fprintf(s, "<circle cx=\"%.2f\" cy=\"%.2f\" r=\"2.6\" fill=\"%s\"/>\n", c.x + 25, yi,
                   e.color);
    } else if (e.marcador == Serie::Marcador::kCuadrado) {
      std::fprintf(s,
                   "<rect x=\"%.2f\" y=\"%.2f\" width=\"7\" height=\"7\" fill=\"none\" "
                   "stroke=\"%s\" stroke-width=\"1.2\"/>\n",
                   c.x + 21.5, yi - 3.5, e.color);
    }
    texto(s, c.x + 48, yi + 4, "start", "leyenda", e.texto, 12, "", e.delArchivo);
  }
}

std::vector<std::pair<double, double>> adelgazados(const std::vector<std::pair<double, double>>& p,
                                                   const Panel& panel) {
  std::vector<std::pair<double, double>> r;
  std::size_t inicio = 0;
  while (inicio < p.size()) {
    const long columna = std::lround(std::floor(panel.px(p[inicio].first)));
    std::size_t fin = inicio, menor = inicio, mayor = inicio;
    while (fin + 1 < p.size() && std::lround(std::floor(panel.px(p[fin + 1].first))) == columna) {
      ++fin;
      if (p[fin].second < p[menor].second) menor = fin;
      if (p[fin].second > p[mayor].second) mayor = fin;
    }
    std::vector<std::size_t> elegidos = {inicio, menor, mayor, fin};
    std::sort(elegidos.begin(), elegidos.end());
    elegidos.erase(std::unique(elegidos.begin(), elegidos.end()), elegidos.end());
    for (std::size_t k : elegidos) r.push_back(p[k]);
    inicio = fin + 1;
  }
  return r;
}

double mayorAbsoluto(const std::vector<double>& v) {
  double m = 0.0;
  for (double x : v) m = std::max(m, std::fabs(x));
  return m > 0.0 ? m : 1.0;
}

}  // namespace lienzo
