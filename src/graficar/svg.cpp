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

struct Panel {
  double x, y, ancho, alto;  // pixels
  Eje ejeX, ejeY;
  double px(double T) const { return x + ejeX.fraccion(T) * ancho; }
  double py(double v) const { return y + alto - ejeY.fraccion(v) * alto; }
};

// Text for XML, the five special characters escaped. Text from a file is
// kept to printable ASCII (its bytes need not be UTF-8); the program's own
// labels are UTF-8 and pass as they are.
std::string escapar(const std::string& texto, bool delArchivo) {
  std::string limpio;
  for (char c : texto) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '&') {
      limpio += "&amp;";
    } else if (c == '<') {
      limpio += "&lt;";
    } else if (c == '>') {
      limpio += "&gt;";
    } else if (c == '"') {
      limpio += "&quot;";
    } else if (c == '\'') {
      limpio += "&apos;";
    } else if (u < 0x20 || u == 0x7f || (delArchivo && u > 0x7f)) {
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

void leyenda(std::FILE* s, const Panel& p, const std::vector<Entrada>& entradas) {
  double ancho = 120;
  for (const Entrada& e : entradas) ancho = std::max(ancho, 60 + 6.2 * e.texto.size());
  const double x = p.x + p.ancho - ancho - 10, y = p.y + 10;
  std::fprintf(s,
               "<rect class=\"leyenda\" x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" "
               "fill=\"white\" fill-opacity=\"0.9\" stroke=\"#999999\"/>\n",
               x, y, ancho, 10 + 20.0 * entradas.size());
  for (std::size_t i = 0; i < entradas.size(); ++i) {
    const Entrada& e = entradas[i];
    const double yi = y + 18 + 20.0 * i;
    linea(s, x + 10, yi, x + 40, yi, e.color, e.grosor, e.trazo);
    if (e.marcador == Serie::Marcador::kCirculo) {
      std::fprintf(s, "<circle cx=\"%.2f\" cy=\"%.2f\" r=\"2.6\" fill=\"%s\"/>\n", x + 25, yi,
                   e.color);
    } else if (e.marcador == Serie::Marcador::kCuadrado) {
      std::fprintf(s,
                   "<rect x=\"%.2f\" y=\"%.2f\" width=\"7\" height=\"7\" fill=\"none\" "
                   "stroke=\"%s\" stroke-width=\"1.2\"/>\n",
                   x + 21.5, yi - 3.5, e.color);
    }
    texto(s, x + 48, yi + 4, "start", "leyenda", e.texto, 12, "", e.delArchivo);
  }
}

std::string porcentaje(double fraccion) { return formato("%g %%", fraccion * 100.0); }

// A legend entry for a file: its identification and damping, shortened.
std::string nombreDe(const Resultados& r) {
  std::string id = r.identificacion;
  if (id.size() > 34) id = id.substr(0, 31) + "...";
  return id + " (" + porcentaje(r.amortiguamiento) + ")";
}

const char* const kTrazoDiscontinuo = " stroke-dasharray=\"6,4\"";

// The curves of one ordinate: one per file, or a suite with its statistics.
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
    std::vector<double> mas, menos;
    for (std::size_t i = 0; i < T.size(); ++i) {
      mas.push_back(m.media[i] + m.desviacion[i]);
      menos.push_back(m.media[i] - m.desviacion[i]);
    }
    series.push_back({puntosDe(T, mas, logX, logY), nombre + "-media-mas", "#1f4e9c", 1.5,
                      kTrazoDiscontinuo, Serie::Marcador::kNinguno});
    series.push_back({puntosDe(T, menos, logX, logY), nombre + "-media-menos", "#1f4e9c", 1.5,
                      kTrazoDiscontinuo, Serie::Marcador::kNinguno});
    series.push_back({puntosDe(T, m.media, logX, logY), nombre + "-media", "#1f4e9c", 3.0, "",
                      Serie::Marcador::kCirculo});
    return series;
  }
  for (std::size_t k = 0; k < espectros.size(); ++k) {
    const std::vector<double> Tk = columna(espectros[k], &FilaEspectro::T);
    const std::string clase = espectros.size() == 1 ? nombre : nombre + "-" + std::to_string(k + 1);
    series.push_back({puntosDe(Tk, columna(espectros[k], campo), logX, logY), clase,
                      espectros.size() == 1 ? "#1f4e9c" : kColores[k % kNumColores], 2.2, "",
                      Serie::Marcador::kCirculo});
  }
  return series;
}

std::vector<Entrada> entradasDe(const std::vector<Resultados>& espectros, const OpcionesDibujo& o) {
  std::vector<Entrada> entradas;
  if (o.media) {
    entradas.push_back(
        {"#b8b8b8", "", 1.0, "registros (" + std::to_string(espectros.size()) + ")", false});
    entradas.push_back({"#1f4e9c", "", 3.0, "media", false});
    entradas.push_back({"#1f4e9c", kTrazoDiscontinuo, 1.5, "media ± 1 desviación estándar", false});
    return entradas;
  }
  for (std::size_t k = 0; k < espectros.size(); ++k) {
    entradas.push_back({kColores[k % kNumColores], "", 2.2, nombreDe(espectros[k]), true});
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

UnPanel tripartito(const std::vector<Resultados>& espectros, const OpcionesDibujo& o) {
  UnPanel u;
  u.velocidades = seriesDe(espectros, &FilaEspectro::Psv, "Psv", o, true, true);
  const Eje ejeT = ejeDeLosPeriodos(u.velocidades, true);
  const Eje ejeV =
      ejeLogaritmico(menorPositivoDe(u.velocidades, false), mayorDe(u.velocidades, false));
  u.panel = {kIzquierda, 70, kAncho - kIzquierda - kDerecha, 470, ejeT, ejeV};
  return u;
}

void encabezado(std::FILE* s, const std::vector<Resultados>& espectros, const OpcionesDibujo& o) {
  std::fprintf(s,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%.0f\" "
               "height=\"%.0f\" viewBox=\"0 0 %.0f %.0f\">\n"
               "<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n",
               kAncho, kAlto, kAncho, kAlto);
  const Resultados& r = espectros[0];
  std::string titulo;
  std::string subtitulo;
  if (espectros.size() == 1) {
    // About 80 characters fit across the page at this size.
    titulo =
        r.identificacion.size() > 80 ? r.identificacion.substr(0, 77) + "..." : r.identificacion;
    subtitulo =
        "Espectro de respuesta elástico, " + porcentaje(r.amortiguamiento) + " de amortiguamiento";
  } else {
    titulo = (o.media ? "Media de " : "") + std::to_string(espectros.size()) + " espectros";
    subtitulo = "Espectros de respuesta elásticos";
  }
  texto(s, kAncho / 2, 28, "middle", "titulo", titulo, 15, " font-weight=\"bold\"",
        espectros.size() == 1);
  texto(s, kAncho / 2, 50, "middle", "subtitulo", subtitulo, 13);
  if (espectros.size() == 1 && r.DeltatAg > 0.0 && r.muestras > 0 && r.precision > 0.0) {
    texto(s, kAncho - kDerecha, kAlto - 8, "end", "leyenda-calculo",
          "ξ = " + porcentaje(r.amortiguamiento) + ", Δt = " + formato("%.4f", r.DeltatAg) +
              " s, " + std::to_string(r.muestras) + " muestras, precisión " +
              formato("%.2f", r.precision) + "; diferencias centrales",
          11, " fill=\"#555555\"");
  }
}

void marcarAgMax(std::FILE* s, const Panel& p, double ag_max, bool log) {
  // The rigid oscillator moves with the ground: at T = 0, or on the left edge
  // of a logarithmic axis, which has no zero.
  const double x = log ? p.x : p.px(0.0);
  std::fprintf(s, "<circle class=\"ag_max\" cx=\"%.2f\" cy=\"%.2f\" r=\"4.5\" fill=\"#b22222\"/>\n",
               x, p.py(ag_max));
  texto(s, x + 10, p.py(ag_max) - 8, "start", "ag_max",
        "ag_max = " + formato("%.3f", ag_max) + " g" + (log ? " (T = 0)" : ""), 12,
        " fill=\"#b22222\"");
}

void dibujarDosPaneles(std::FILE* s, const std::vector<Resultados>& espectros,
                       const OpcionesDibujo& o) {
  const DosPaneles d = dosPaneles(espectros, o);
  const bool log = o.vista == Vista::kLog;
  dibujarEjes(s, d.arriba, "tick-y-aceleracion", "Aceleración (g)", false);
  for (const Serie& serie : d.aceleraciones) dibujarSerie(s, d.arriba, serie);
  if (espectros.size() == 1 && !o.media) {
    marcarAgMax(s, d.arriba, espectros[0].ag_max, log);
    leyenda(s, d.arriba,
            {{"#1f4e9c", "", 2.2, "Psa (g)", false, Serie::Marcador::kCirculo},
             {"#e07b00", kTrazoDiscontinuo, 1.6, "Sa (g)", false, Serie::Marcador::kCuadrado}});
  } else {
    leyenda(s, d.arriba, entradasDe(espectros, o));
    texto(s, d.arriba.x + 8, d.arriba.y + 16, "start", "rotulo-panel", "Psa", 12);
  }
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
// to the panel, with its label.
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
  // The label at the end inside the upper part of the panel.
  const double T = pendiente < 0 ? Ta : Tb, V = pendiente < 0 ? Va : Vb;
  texto(s, p.px(T) + (pendiente < 0 ? 4 : -4), p.py(V) + 12, pendiente < 0 ? "start" : "end",
        "rotulo-diagonal", rotulo, 10, pendiente < 0 ? " fill=\"#8a4b4b\"" : " fill=\"#3b5a7a\"");
  std::fputs("</g>\n", s);
}

void dibujarTripartito(std::FILE* s, const std::vector<Resultados>& espectros,
                       const OpcionesDibujo& o) {
  const UnPanel u = tripartito(espectros, o);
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
  if (espectros.size() > 1 || o.media) leyenda(s, p, entradasDe(espectros, o));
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
  if (o.vista == Vista::kTripartito) {
    const UnPanel u = tripartito(espectros, o);
    if (mayorDe(u.velocidades, true) <= 0.0) {
      error = "no hay periodos con Psv mayor que cero que dibujar en escala logaritmica";
      return false;
    }
    malo = !ejeDibujable(u.panel.ejeX)   ? "los periodos"
           : !ejeDibujable(u.panel.ejeY) ? "las pseudo-velocidades"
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

void dibujar(std::FILE* s, const std::vector<Resultados>& espectros, const OpcionesDibujo& o) {
  encabezado(s, espectros, o);
  if (o.vista == Vista::kTripartito) {
    dibujarTripartito(s, espectros, o);
  } else {
    dibujarDosPaneles(s, espectros, o);
  }
  std::fputs("</svg>\n", s);
}

void dibujarEspectro(std::FILE* s, const Resultados& r) {
  dibujar(s, std::vector<Resultados>{r}, OpcionesDibujo());
}
