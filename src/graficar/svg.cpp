#include "graficar/svg.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calculo/constantes.h"
#include "formato/texto.h"
#include "graficar/ejes.h"

namespace {

constexpr double kAncho = 800, kAlto = 600;
constexpr double kIzquierda = 90, kDerecha = 30;
const char* const kFuente = "Helvetica, Arial, sans-serif";
// Distinct colours for the spectra of several files, in order.
const char* const kColores[] = {"#1f4e9c", "#d62728", "#2ca02c", "#9467bd",
                                "#e07b00", "#17becf", "#8c564b", "#e377c2"};
constexpr int kNumColores = sizeof kColores / sizeof kColores[0];

// The data keep this far inside the frame, so that a marker at the end of
// an axis is drawn whole, not cut by the frame.
constexpr double kMargen = 6;

struct Panel {
  double x, y, ancho, alto;  // pixels: the frame
  Eje ejeX, ejeY;
  double px(double T) const { return x + kMargen + ejeX.fraccion(T) * (ancho - 2 * kMargen); }
  double py(double v) const { return y + alto - kMargen - ejeY.fraccion(v) * (alto - 2 * kMargen); }
};

// How the k-th of several files is drawn: eight colours, then the same
// with dashes and with dots, so that up to 24 curves stay apart.
const char* colorDe(std::size_t k) { return kColores[k % kNumColores]; }
const char* trazoDe(std::size_t k) {
  const char* const trazos[] = {"", " stroke-dasharray=\"8,3\"", " stroke-dasharray=\"2,2\""};
  return trazos[(k / kNumColores) % 3];
}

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

// Text for XML, the five special characters escaped. Text from a file
// passes as UTF-8 where it is valid UTF-8, any other byte or a control
// character becoming '?'; the program's own labels are UTF-8.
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
           const std::string& contenido, int tamano = 12, const std::string& extra = "",
           bool delArchivo = false) {
  std::fprintf(s,
               "<text class=\"%s\" x=\"%.2f\" y=\"%.2f\" text-anchor=\"%s\" font-family=\"%s\" "
               "font-size=\"%d\"%s>%s</text>\n",
               clase, x, y, ancla, kFuente, tamano, extra.c_str(),
               escapar(contenido, delArchivo).c_str());
}

void linea(std::FILE* s, double x1, double y1, double x2, double y2, const char* color,
           double grosor = 1.0, const char* trazo = "") {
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
  for (const Marca& m : p.ejeY.marcas) {
    const bool rotulada = !m.rotulo.empty();
    marca(s, rotulada ? claseY : "grid-y", p.x, p.py(m.valor), p.x + p.ancho, p.py(m.valor),
          p.x - 8, p.py(m.valor) + 4, "end", m.rotulo);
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

// A curve: its points, its look, and the shape marking each computed period.
struct Serie {
  std::vector<std::pair<double, double>> puntos;  // (T, value)
  std::string clase;
  const char* color;
  double grosor;
  const char* trazo;  // extra attributes of the line
  enum class Marcador { kNinguno, kCirculo, kCuadrado } marcador;
};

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

std::vector<double> columna(const Resultados& r, double FilaEspectro::*campo) {
  std::vector<double> valores;
  for (const FilaEspectro& f : r.filas) valores.push_back(f.*campo);
  return valores;
}

struct Entrada {
  const char* color;
  const char* trazo;
  double grosor;
  std::string texto;
  bool delArchivo;
  Serie::Marcador marcador = Serie::Marcador::kNinguno;
};

// Where a legend stands, and how much the page grows when it stands below.
struct Caja {
  double x = 0, y = 0, ancho = 0, alto = 0;
  double extra = 0;  // height added to the page
  bool dentro(double px, double py, double margen) const {
    return px >= x - margen && px <= x + ancho + margen && py >= y - margen &&
           py <= y + alto + margen;
  }
  // Whether it overlaps `otra`.
  bool encima(const Caja& otra) const {
    return x < otra.x + otra.ancho && otra.x < x + ancho && y < otra.y + otra.alto &&
           otra.y < y + alto;
  }
};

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

// Whether the box leaves every point and every segment of the curves clear.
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

// A corner of the panel that the curves leave free, tried in this order;
// otherwise below the picture, which grows to hold it.
Caja ubicarLeyenda(const Panel& p, const std::vector<Serie>& series,
                   const std::vector<Entrada>& entradas, bool arribaIzquierda,
                   const Caja* evitar = nullptr) {
  Caja c = tamanoDeLeyenda(entradas);
  const double izquierda = p.x + 10, derecha = p.x + p.ancho - c.ancho - 10;
  const double arriba = p.y + 10, abajo = p.y + p.alto - c.alto - 10;
  const double esquinas[4][2] = {
      {derecha, arriba}, {derecha, abajo}, {izquierda, abajo}, {izquierda, arriba}};
  for (int k = 0; k < (arribaIzquierda ? 4 : 3); ++k) {
    c.x = esquinas[k][0];
    c.y = esquinas[k][1];
    if (c.x >= izquierda && c.y >= arriba && libre(c, p, series) &&
        (evitar == nullptr || !c.encima(*evitar))) {
      return c;
    }
  }
  c.x = kIzquierda;
  c.y = kAlto + 4;
  c.extra = c.alto + 14;
  return c;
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

std::string porcentaje(double fraccion) { return formato("%g %%", fraccion * 100.0); }

// At most `n` bytes of `texto`, "..." in place of the rest, never cutting
// a UTF-8 character in two.
std::string recortado(const std::string& texto, std::size_t n) {
  if (texto.size() <= n) return texto;
  std::size_t corte = n - 3;
  while (corte > 0 && (static_cast<unsigned char>(texto[corte]) & 0xC0) == 0x80) --corte;
  return texto.substr(0, corte) + "...";
}

// What tells the file apart when identifications and dampings do not: its
// folder for a results file named as espectro names it, else its name.
std::string origenCorto(const std::string& origen) {
  std::string o = origen;
  const std::string sufijo = "/salida.dat";
  if (o.size() > sufijo.size() && o.compare(o.size() - sufijo.size(), sufijo.size(), sufijo) == 0) {
    o.erase(o.size() - sufijo.size());
  }
  return recortado(o, 30);
}

// The legend entries of several files: identification and damping,
// shortened, and the file's folder too when that alone would leave two
// entries alike.
std::vector<std::string> nombresDe(const std::vector<Resultados>& espectros) {
  std::vector<std::string> nombres;
  for (const Resultados& r : espectros) {
    nombres.push_back(recortado(r.identificacion, 34) + " (" + porcentaje(r.amortiguamiento) + ")");
  }
  std::vector<std::string> ordenados = nombres;
  std::sort(ordenados.begin(), ordenados.end());
  if (std::adjacent_find(ordenados.begin(), ordenados.end()) == ordenados.end()) return nombres;
  for (std::size_t k = 0; k < espectros.size(); ++k) {
    const std::string origen =
        espectros[k].origen.empty() ? std::to_string(k + 1) : origenCorto(espectros[k].origen);
    nombres[k] = origen + ": " + nombres[k];
  }
  return nombres;
}

const char* const kTrazoDiscontinuo = " stroke-dasharray=\"6,4\"";

// The curves of one ordinate: one per file, or a suite with its statistics:
// the band of one standard deviation only when there are two records or
// more, and on a linear axis never below zero, where no ordinate lies.
std::vector<Serie> seriesDe(const std::vector<Resultados>& espectros, double FilaEspectro::*campo,
                            const std::string& nombre, const OpcionesDibujo& o, bool logX,
                            bool logY) {
  std::vector<Serie> series;
  const std::vector<double> T = columna(espectros[0], &FilaEspectro::T);
  if (o.media) {
    for (std::size_t k = 0; k < espectros.size(); ++k) {
      series.push_back({puntosDe(T, columna(espectros[k], campo), logX, logY),
                        nombre + "-registro-" + std::to_string(k + 1), "#b8b8b8", 1.0, "",
                        Serie::Marcador::kNinguno});
    }
    const MediaYDesviacion m = mediaYDesviacion(espectros, campo);
    if (espectros.size() > 1) {
      std::vector<double> mas, menos;
      for (std::size_t i = 0; i < T.size(); ++i) {
        mas.push_back(m.media[i] + m.desviacion[i]);
        const double abajo = m.media[i] - m.desviacion[i];
        menos.push_back(logY ? abajo : std::max(0.0, abajo));
      }
      series.push_back({puntosDe(T, mas, logX, logY), nombre + "-media-mas", "#1f4e9c", 1.5,
                        kTrazoDiscontinuo, Serie::Marcador::kNinguno});
      series.push_back({puntosDe(T, menos, logX, logY), nombre + "-media-menos", "#1f4e9c", 1.5,
                        kTrazoDiscontinuo, Serie::Marcador::kNinguno});
    }
    series.push_back({puntosDe(T, m.media, logX, logY), nombre + "-media", "#1f4e9c", 3.0, "",
                      Serie::Marcador::kCirculo});
    return series;
  }
  for (std::size_t k = 0; k < espectros.size(); ++k) {
    const std::vector<double> Tk = columna(espectros[k], &FilaEspectro::T);
    const bool una = espectros.size() == 1;
    const std::string clase = una ? nombre : nombre + "-" + std::to_string(k + 1);
    const Resultados::Estilo& e = espectros[k].estilo;
    if (e.color != nullptr) {
      // The curves of a pair: each as it says, a marker on the thick ones.
      series.push_back({puntosDe(Tk, columna(espectros[k], campo), logX, logY), clase, e.color,
                        e.grosor, e.trazo,
                        e.grosor > 2.0 ? Serie::Marcador::kCirculo : Serie::Marcador::kNinguno});
      continue;
    }
    series.push_back({puntosDe(Tk, columna(espectros[k], campo), logX, logY), clase,
                      una ? "#1f4e9c" : colorDe(k), 2.2, una ? "" : trazoDe(k),
                      Serie::Marcador::kCirculo});
  }
  return series;
}

// Whether the spectra are the curves of a pair's results.
bool esPar(const std::vector<Resultados>& espectros) {
  return !espectros.empty() && espectros[0].estilo.color != nullptr;
}

// Whether the series of class `clase` has anything to draw.
bool dibujada(const std::vector<Serie>& series, const std::string& clase) {
  for (const Serie& s : series) {
    if (s.clase == clase) return !s.puntos.empty();
  }
  return false;
}

// The legend names only what is drawn: a band of one deviation needs two
// records, and a log axis may have no room for its lower side.
std::vector<Entrada> entradasDe(const std::vector<Resultados>& espectros, const OpcionesDibujo& o,
                                const std::vector<Serie>& series, const std::string& nombre) {
  std::vector<Entrada> entradas;
  if (o.media) {
    entradas.push_back(
        {"#b8b8b8", "", 1.0, "registros (" + std::to_string(espectros.size()) + ")", false});
    entradas.push_back({"#1f4e9c", "", 3.0, "media", false});
    const bool mas = dibujada(series, nombre + "-media-mas");
    const bool menos = dibujada(series, nombre + "-media-menos");
    if (mas || menos) {
      entradas.push_back({"#1f4e9c", kTrazoDiscontinuo, 1.5,
                          std::string("media ") +
                              (mas && menos ? "±"
                               : mas        ? "+"
                                            : "−") +
                              " 1 desviación estándar",
                          false});
    }
    return entradas;
  }
  if (esPar(espectros)) {
    // Curves of one kind (the records of a scaling) are named once.
    for (const Resultados& r : espectros) {
      const Resultados::Estilo& e = r.estilo;
      if (e.nombre.empty()) continue;
      entradas.push_back({e.color, e.trazo, e.grosor, e.nombre, false,
                          e.grosor > 2.0 ? Serie::Marcador::kCirculo : Serie::Marcador::kNinguno});
    }
    return entradas;
  }
  const std::vector<std::string> nombres = nombresDe(espectros);
  for (std::size_t k = 0; k < espectros.size(); ++k) {
    entradas.push_back({colorDe(k), trazoDe(k), 2.2, nombres[k], true});
  }
  return entradas;
}

double mayorDe(const std::vector<Serie>& series, bool deT) {
  double mayor = 0.0;
  for (const Serie& s : series) {
    for (const auto& [T, v] : s.puntos) mayor = std::max(mayor, deT ? T : v);
  }
  return mayor;
}

double menorPositivoDe(const std::vector<Serie>& series, bool deT) {
  double menor = HUGE_VAL;
  for (const Serie& s : series) {
    for (const auto& [T, v] : s.puntos) {
      const double x = deT ? T : v;
      if (x > 0.0) menor = std::min(menor, x);
    }
  }
  return menor;
}

Eje ejeDeLosPeriodos(const std::vector<Serie>& series, bool log) {
  return log ? ejeLogaritmico(menorPositivoDe(series, true), mayorDe(series, true))
             : ejeLineal(mayorDe(series, true));
}

// Everything a two-panel picture needs, computed once for checking and drawing.
struct DosPaneles {
  std::vector<Serie> aceleraciones, desplazamientos;
  Panel arriba, abajo;
};

DosPaneles dosPaneles(const std::vector<Resultados>& espectros, const OpcionesDibujo& o) {
  const bool log = o.vista == Vista::kLog;
  DosPaneles d;
  d.aceleraciones = seriesDe(espectros, &FilaEspectro::Psa, "Psa", o, log, false);
  if (espectros.size() == 1 && !o.media) {
    // Sa lies on Psa at small damping: dashed and marked by open squares
    // around Psa's dots, so that both stay visible where they coincide.
    Serie sa = seriesDe(espectros, &FilaEspectro::Sa, "Sa", o, log, false)[0];
    sa.color = "#e07b00";
    sa.grosor = 1.6;
    sa.trazo = kTrazoDiscontinuo;
    sa.marcador = Serie::Marcador::kCuadrado;
    d.aceleraciones.push_back(sa);
  }
  d.desplazamientos = seriesDe(espectros, &FilaEspectro::Sd, "Sd", o, log, false);
  std::vector<Serie> todas = d.aceleraciones;
  todas.insert(todas.end(), d.desplazamientos.begin(), d.desplazamientos.end());
  const Eje ejeT = ejeDeLosPeriodos(todas, log);
  double aMax = mayorDe(d.aceleraciones, false);
  for (const Resultados& r : espectros) aMax = std::max(aMax, r.ag_max);
  const double ancho = kAncho - kIzquierda - kDerecha;
  d.arriba = {kIzquierda, 70, ancho, 250, ejeT, ejeLineal(aMax)};
  d.abajo = {kIzquierda, 350, ancho, 190, ejeT, ejeLineal(mayorDe(d.desplazamientos, false))};
  return d;
}

struct UnPanel {
  std::vector<Serie> velocidades;
  Panel panel;
};

// The log-log view: Psa against the period, both logarithmic, in one panel.
UnPanel logLog(const std::vector<Resultados>& espectros, const OpcionesDibujo& o) {
  UnPanel u;
  u.velocidades = seriesDe(espectros, &FilaEspectro::Psa, "Psa", o, true, true);
  const Eje ejeT = ejeDeLosPeriodos(u.velocidades, true);
  const Eje ejeA =
      ejeLogaritmico(menorPositivoDe(u.velocidades, false), mayorDe(u.velocidades, false));
  u.panel = {kIzquierda, 70, kAncho - kIzquierda - kDerecha, 470, ejeT, ejeA};
  return u;
}

UnPanel tripartito(const std::vector<Resultados>& espectros, const OpcionesDibujo& o) {
  UnPanel u;
  u.velocidades = seriesDe(espectros, &FilaEspectro::Psv, "Psv", o, true, true);
  const Eje ejeT = ejeDeLosPeriodos(u.velocidades, true);
  const Eje ejeV =
      ejeLogaritmico(menorPositivoDe(u.velocidades, false), mayorDe(u.velocidades, false));
  u.panel = {kIzquierda, 70, kAncho - kIzquierda - kDerecha, 470, ejeT, ejeV};
  return u;
}

// The page, its title and, for one file, the caption of how the spectrum
// was computed; `alto` is the page's height.
void encabezado(std::FILE* s, const std::vector<Resultados>& espectros, const OpcionesDibujo& o,
                double alto) {
  std::fprintf(s,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%.0f\" "
               "height=\"%.0f\" viewBox=\"0 0 %.0f %.0f\">\n"
               "<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n",
               kAncho, alto, kAncho, alto);
  const Resultados& r = espectros[0];
  std::string titulo;
  std::string subtitulo;
  if (esPar(espectros)) {
    titulo = recortado(r.identificacion, 80);
    subtitulo = "Espectro de un par de componentes horizontales, RotD, " +
                porcentaje(r.amortiguamiento) + " de amortiguamiento";
  } else if (espectros.size() == 1) {
    // About 80 characters fit across the page at this size.
    titulo = recortado(r.identificacion, 80);
    subtitulo =
        "Espectro de respuesta elástico, " + porcentaje(r.amortiguamiento) + " de amortiguamiento";
  } else {
    titulo = (o.media ? "Media de " : "") + std::to_string(espectros.size()) + " espectros";
    // A suite's mean is of one damping: --media refuses others.
    subtitulo = o.media ? "Espectros de respuesta elásticos, " + porcentaje(r.amortiguamiento) +
                              " de amortiguamiento"
                        : "Espectros de respuesta elásticos";
  }
  if (!o.titulo.empty()) titulo = o.titulo;
  if (!o.subtitulo.empty()) subtitulo = o.subtitulo;
  texto(s, kAncho / 2, 28, "middle", "titulo", titulo, 15, " font-weight=\"bold\"",
        espectros.size() == 1 || esPar(espectros));
  texto(s, kAncho / 2, 50, "middle", "subtitulo", subtitulo, 13);
  if (!o.pie.empty()) {
    texto(s, kAncho - kDerecha, alto - 8, "end", "pie", o.pie, 11, " fill=\"#555555\"");
  } else if (espectros.size() == 1 && r.DeltatAg > 0.0 && r.muestras > 0 && r.precision > 0.0) {
    texto(s, kAncho - kDerecha, kAlto - 8, "end", "leyenda-calculo",
          "ξ = " + porcentaje(r.amortiguamiento) + ", Δt = " + formato("%.4f", r.DeltatAg) +
              " s, " + std::to_string(r.muestras) + " muestras, precisión " +
              formato("%.2f", r.precision) + "; diferencias centrales",
          11, " fill=\"#555555\"");
  }
}

// The rigid oscillator moves with the ground: at T = 0, or at the left end
// of a logarithmic axis, which has no zero.
Serie puntoAgMax(const Panel& p, double ag_max, bool log) {
  return {
      {{log ? p.ejeX.minimo : 0.0, ag_max}}, "ag_max", "#b22222", 0, "", Serie::Marcador::kNinguno};
}

std::string textoAgMax(double ag_max, bool log) {
  return "ag_max = " + formato("%.3f", ag_max) + " g" + (log ? " (T = 0)" : "");
}

// The box of the label of ag_max: beside its point, on the first side that
// no curve crosses (the curves start at the point and mostly rise from
// it), right above it when every side is crossed.
Caja ubicarRotuloAgMax(const Panel& p, double ag_max, bool log,
                       const std::vector<Serie>& series) {
  const double x = p.px(log ? p.ejeX.minimo : 0.0), y = p.py(ag_max);
  Caja c;
  c.ancho = anchoDeTexto(textoAgMax(ag_max, log));
  c.alto = 14;
  // Offsets of the box's corner from the point: right, above or below,
  // nearer first.
  const double lugares[][2] = {{10, -22}, {10, 6}, {10, -38}, {10, 22}, {30, -54}, {30, 38}};
  for (const auto& [dx, dy] : lugares) {
    c.x = x + dx;
    c.y = y + dy;
    const bool dentro = c.y >= p.y && c.y + c.alto <= p.y + p.alto;
    if (dentro && libre(c, p, series)) return c;
  }
  c.x = x + lugares[0][0];
  c.y = y + lugares[0][1];
  return c;
}

void marcarAgMax(std::FILE* s, const Panel& p, double ag_max, bool log, const Caja& rotulo) {
  const double x = p.px(log ? p.ejeX.minimo : 0.0);
  std::fprintf(s, "<circle class=\"ag_max\" cx=\"%.2f\" cy=\"%.2f\" r=\"4.5\" fill=\"#b22222\"/>\n",
               x, p.py(ag_max));
  texto(s, rotulo.x, rotulo.y + 11, "start", "ag_max", textoAgMax(ag_max, log), 12,
        " fill=\"#b22222\"");
}

// The legend of the two-panel view, and where it stands in the upper panel;
// with one file, where the label of ag_max stands too.
struct LeyendaUbicada {
  std::vector<Entrada> entradas;
  Caja caja;
  Caja rotuloAgMax;
};

LeyendaUbicada leyendaDeDosPaneles(const std::vector<Resultados>& espectros,
                                   const OpcionesDibujo& o, const DosPaneles& d) {
  LeyendaUbicada l;
  const bool una = espectros.size() == 1 && !o.media;
  std::vector<Serie> ocupado = d.aceleraciones;
  if (una) {
    l.entradas = {{"#1f4e9c", "", 2.2, "Psa (g)", false, Serie::Marcador::kCirculo},
                  {"#e07b00", kTrazoDiscontinuo, 1.6, "Sa (g)", false, Serie::Marcador::kCuadrado}};
    const bool log = o.vista == Vista::kLog;
    l.rotuloAgMax = ubicarRotuloAgMax(d.arriba, espectros[0].ag_max, log, d.aceleraciones);
    ocupado.push_back(puntoAgMax(d.arriba, espectros[0].ag_max, log));
  } else {
    l.entradas = entradasDe(espectros, o, d.aceleraciones, "Psa");
  }
  // The upper left corner holds the panel's name when there are several files.
  l.caja = ubicarLeyenda(d.arriba, ocupado, l.entradas, una, una ? &l.rotuloAgMax : nullptr);
  return l;
}

// The period range of a scaling, shaded across a panel behind its curves.
void sombrear(std::FILE* s, const Panel& p, const OpcionesDibujo& o) {
  if (!(o.sombraHasta > o.sombraDesde)) return;
  const double a = std::max(p.px(std::max(o.sombraDesde, p.ejeX.minimo)), p.x);
  const double b = std::min(p.px(std::min(o.sombraHasta, p.ejeX.maximo)), p.x + p.ancho);
  if (!(b > a)) return;
  std::fprintf(s,
               "<rect class=\"rango\" x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" "
               "fill=\"#fff3c4\"/>\n",
               a, p.y, b - a, p.alto);
}

void dibujarDosPaneles(std::FILE* s, const std::vector<Resultados>& espectros,
                       const OpcionesDibujo& o, const DosPaneles& d, const LeyendaUbicada& l) {
  const bool log = o.vista == Vista::kLog;
  sombrear(s, d.arriba, o);
  sombrear(s, d.abajo, o);
  dibujarEjes(s, d.arriba, "tick-y-aceleracion", "Aceleración (g)", false);
  for (const Serie& serie : d.aceleraciones) dibujarSerie(s, d.arriba, serie);
  if (espectros.size() == 1 && !o.media) {
    marcarAgMax(s, d.arriba, espectros[0].ag_max, log, l.rotuloAgMax);
  } else {
    texto(s, d.arriba.x + 8, d.arriba.y + 16, "start", "rotulo-panel", "Psa", 12);
  }
  leyenda(s, l.caja, l.entradas);
  dibujarEjes(s, d.abajo, "tick-y-desplazamiento", "Sd (m)", true);
  for (const Serie& serie : d.desplazamientos) {
    Serie verde = serie;
    if (espectros.size() == 1 && !o.media) verde.color = "#2e7d32";
    dibujarSerie(s, d.abajo, verde);
  }
  texto(s, kIzquierda + d.abajo.ancho / 2, kAlto - 26, "middle", "rotulo",
        log ? "Período T (s), escala logarítmica" : "Período T (s)", 13);
}

// A diagonal of constant Sd (slope -1 in log-log) or Psa (slope +1), clipped
// to the panel, with its label: a line of Sd at its upper end, one of Psa at
// its lower end, so that no two labels meet at the same edge.
void diagonal(std::FILE* s, const Panel& p, const char* clase, double c, int pendiente,
              const std::string& rotulo) {
  const double X0 = std::log10(p.ejeX.minimo), X1 = std::log10(p.ejeX.maximo);
  const double Y0 = std::log10(p.ejeY.minimo), Y1 = std::log10(p.ejeY.maximo);
  // Y = c + pendiente * X, kept inside [X0, X1] x [Y0, Y1].
  double a = X0, b = X1;
  if (pendiente < 0) {
    a = std::max(a, c - Y1);
    b = std::min(b, c - Y0);
  } else {
    a = std::max(a, Y0 - c);
    b = std::min(b, Y1 - c);
  }
  if (!(b - a > 1e-9)) return;
  const double Ta = std::pow(10.0, a), Tb = std::pow(10.0, b);
  const double Va = std::pow(10.0, c + pendiente * a), Vb = std::pow(10.0, c + pendiente * b);
  std::fprintf(s, "<g class=\"%s\">", clase);
  linea(s, p.px(Ta), p.py(Va), p.px(Tb), p.py(Vb), pendiente < 0 ? "#c9a0a0" : "#a0b4c9", 0.8);
  if (pendiente < 0) {
    texto(s, p.px(Ta) + 4, p.py(Va) + 12, "start", "rotulo-diagonal", rotulo, 10,
          " fill=\"#8a4b4b\"");
  } else {
    texto(s, p.px(Ta) + 4, p.py(Va) - 4, "start", "rotulo-diagonal", rotulo, 10,
          " fill=\"#3b5a7a\"");
  }
  std::fputs("</g>\n", s);
}

void dibujarLogLog(std::FILE* s, const UnPanel& u, const LeyendaUbicada& l,
                   const OpcionesDibujo& o) {
  const Panel& p = u.panel;
  sombrear(s, p, o);
  dibujarEjes(s, p, "tick-y-psa", "Pseudo-aceleración Psa (g)", true);
  for (const Serie& serie : u.velocidades) dibujarSerie(s, p, serie);
  if (!l.entradas.empty()) leyenda(s, l.caja, l.entradas);
  texto(s, kIzquierda + p.ancho / 2, kAlto - 26, "middle", "rotulo",
        "Período T (s); Psa y T en escala logarítmica", 13);
}

void dibujarTripartito(std::FILE* s, const UnPanel& u, const LeyendaUbicada& l) {
  const Panel& p = u.panel;
  dibujarEjes(s, p, "tick-y-psv", "Pseudo-velocidad Psv (m/s)", true);
  // Psv = 2 pi Sd / T = Psa g T / (2 pi), with 2 pi as the table takes it.
  const double Tmin = p.ejeX.minimo, Tmax = p.ejeX.maximo;
  const double Vmin = p.ejeY.minimo, Vmax = p.ejeY.maximo;
  const double sdMin = Vmin * Tmin / kDosPi, sdMax = Vmax * Tmax / kDosPi;
  for (double d = std::floor(std::log10(sdMin)); d <= std::ceil(std::log10(sdMax)); ++d) {
    const double Sd = std::pow(10.0, d);
    diagonal(s, p, "diag-sd", std::log10(kDosPi * Sd), -1, formato("%g", Sd) + " m");
  }
  const double psaMin = Vmin * kDosPi / (Tmax * kGravedad);
  const double psaMax = Vmax * kDosPi / (Tmin * kGravedad);
  for (double d = std::floor(std::log10(psaMin)); d <= std::ceil(std::log10(psaMax)); ++d) {
    const double Psa = std::pow(10.0, d);
    diagonal(s, p, "diag-psa", std::log10(Psa * kGravedad / kDosPi), +1, formato("%g", Psa) + " g");
  }
  for (const Serie& serie : u.velocidades) dibujarSerie(s, p, serie);
  if (!l.entradas.empty()) leyenda(s, l.caja, l.entradas);
  texto(s, kIzquierda + p.ancho / 2, kAlto - 26, "middle", "rotulo",
        "Período T (s); diagonales de Sd (m) y de Psa (g) constantes", 13);
}

}  // namespace

MediaYDesviacion mediaYDesviacion(const std::vector<Resultados>& espectros,
                                  double FilaEspectro::*campo) {
  MediaYDesviacion m;
  const std::size_t n = espectros.size();
  for (std::size_t i = 0; i < espectros[0].filas.size(); ++i) {
    double suma = 0.0;
    for (const Resultados& r : espectros) suma += r.filas[i].*campo;
    const double media = suma / static_cast<double>(n);
    double cuadrados = 0.0;
    for (const Resultados& r : espectros) {
      const double d = r.filas[i].*campo - media;
      cuadrados += d * d;
    }
    m.media.push_back(media);
    m.desviacion.push_back(n > 1 ? std::sqrt(cuadrados / static_cast<double>(n - 1)) : 0.0);
  }
  return m;
}

bool dibujable(const std::vector<Resultados>& espectros, const OpcionesDibujo& o,
               std::string& error) {
  const char* malo = nullptr;
  if (o.vista == Vista::kTripartito || o.vista == Vista::kLogLog) {
    const bool psv = o.vista == Vista::kTripartito;
    const UnPanel u = psv ? tripartito(espectros, o) : logLog(espectros, o);
    if (mayorDe(u.velocidades, true) <= 0.0) {
      error = std::string("no hay periodos con ") + (psv ? "Psv" : "Psa") +
              " mayor que cero que dibujar en escala logaritmica";
      return false;
    }
    malo = !ejeDibujable(u.panel.ejeX)   ? "los periodos"
           : !ejeDibujable(u.panel.ejeY) ? (psv ? "las pseudo-velocidades"
                                                : "las pseudo-aceleraciones")
                                         : nullptr;
  } else {
    const DosPaneles d = dosPaneles(espectros, o);
    if (o.vista == Vista::kLog && mayorDe(d.aceleraciones, true) <= 0.0) {
      error = "no hay periodos mayores que cero que dibujar en escala logaritmica";
      return false;
    }
    malo = !ejeDibujable(d.arriba.ejeX)   ? "los periodos"
           : !ejeDibujable(d.arriba.ejeY) ? "las aceleraciones"
           : !ejeDibujable(d.abajo.ejeY)  ? "los desplazamientos"
                                          : nullptr;
  }
  if (malo == nullptr) return true;
  error = std::string(malo) + " de la tabla son demasiado grandes o pequenos para dibujar un eje";
  return false;
}

bool dibujable(const Resultados& r, std::string& error) {
  return dibujable(std::vector<Resultados>{r}, OpcionesDibujo(), error);
}

// Where the legend goes decides the page's height, so it is placed before
// anything is written.
void dibujar(std::FILE* s, const std::vector<Resultados>& espectros, const OpcionesDibujo& o) {
  if (o.vista == Vista::kTripartito || o.vista == Vista::kLogLog) {
    const bool psv = o.vista == Vista::kTripartito;
    const UnPanel u = psv ? tripartito(espectros, o) : logLog(espectros, o);
    LeyendaUbicada l;
    if (espectros.size() > 1 || o.media) {
      l.entradas = entradasDe(espectros, o, u.velocidades, psv ? "Psv" : "Psa");
      l.caja = ubicarLeyenda(u.panel, u.velocidades, l.entradas, true);
    }
    encabezado(s, espectros, o, kAlto + l.caja.extra);
    if (psv) {
      dibujarTripartito(s, u, l);
    } else {
      dibujarLogLog(s, u, l, o);
    }
  } else {
    const DosPaneles d = dosPaneles(espectros, o);
    const LeyendaUbicada l = leyendaDeDosPaneles(espectros, o, d);
    encabezado(s, espectros, o, kAlto + l.caja.extra);
    dibujarDosPaneles(s, espectros, o, d, l);
  }
  std::fputs("</svg>\n", s);
}

void dibujarEspectro(std::FILE* s, const Resultados& r) {
  dibujar(s, std::vector<Resultados>{r}, OpcionesDibujo());
}
