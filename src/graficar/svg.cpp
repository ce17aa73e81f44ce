#include "graficar/svg.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calculo/constantes.h"
#include "formato/texto.h"
#include "graficar/ejes.h"
#include "graficar/lienzo.h"

namespace {

using namespace lienzo;

std::vector<double> columna(const Resultados& r, double FilaEspectro::*campo) {
  std::vector<double> valores;
  for (const FilaEspectro& f : r.filas) valores.push_back(f.*campo);
  return valores;
}

constexpr double kAncho = 800, kAlto = 600;
constexpr double kIzquierda = 90, kDerecha = 30;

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


std::string porcentaje(double fraccion) { return formato("%g %%", fraccion * 100.0); }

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
    const MediaYDesviacion m =
        logY ? mediaYDesviacionLogaritmica(espectros, campo) : mediaYDesviacion(espectros, campo);
    if (espectros.size() > 1) {
      std::vector<double> mas, menos;
      for (std::size_t i = 0; i < T.size(); ++i) {
        if (logY) {
          mas.push_back(m.media[i] * std::exp(m.desviacion[i]));
          menos.push_back(m.media[i] / std::exp(m.desviacion[i]));
        } else {
          mas.push_back(m.media[i] + m.desviacion[i]);
          menos.push_back(std::max(0.0, m.media[i] - m.desviacion[i]));
        }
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
    const bool logaritmica = o.vista == Vista::kLogLog || o.vista == Vista::kTripartito;
    entradas.push_back({"#1f4e9c", "", 3.0, logaritmica ? "media geométrica" : "media", false});
    const bool mas = dibujada(series, nombre + "-media-mas");
    const bool menos = dibujada(series, nombre + "-media-menos");
    if (logaritmica && (mas || menos)) {
      entradas.push_back(
          {"#1f4e9c", kTrazoDiscontinuo, 1.5, "media geométrica ×÷ e^σ (σ de ln)", false});
    } else if (mas || menos) {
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
  abrirPagina(s, kAncho, alto);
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

namespace {

// The mean and sample deviation of each period's ordinates, or of their
// logarithms: the mean then given back as exp(mean ln x).
MediaYDesviacion estadisticas(const std::vector<Resultados>& espectros, double FilaEspectro::*campo,
                              bool logaritmos) {
  MediaYDesviacion m;
  const std::size_t n = espectros.size();
  auto valor = [&](const Resultados& r, std::size_t i) {
    return logaritmos ? std::log(r.filas[i].*campo) : r.filas[i].*campo;
  };
  for (std::size_t i = 0; i < espectros[0].filas.size(); ++i) {
    bool positivas = true;
    double suma = 0.0;
    for (const Resultados& r : espectros) {
      positivas = positivas && r.filas[i].*campo > 0.0;
      suma += valor(r, i);
    }
    if (logaritmos && !positivas) {
      m.media.push_back(std::nan(""));
      m.desviacion.push_back(std::nan(""));
      continue;
    }
    const double media = suma / static_cast<double>(n);
    double cuadrados = 0.0;
    for (const Resultados& r : espectros) {
      const double d = valor(r, i) - media;
      cuadrados += d * d;
    }
    m.media.push_back(logaritmos ? std::exp(media) : media);
    m.desviacion.push_back(n > 1 ? std::sqrt(cuadrados / static_cast<double>(n - 1)) : 0.0);
  }
  return m;
}

}  // namespace

MediaYDesviacion mediaYDesviacion(const std::vector<Resultados>& espectros,
                                  double FilaEspectro::*campo) {
  return estadisticas(espectros, campo, false);
}

MediaYDesviacion mediaYDesviacionLogaritmica(const std::vector<Resultados>& espectros,
                                             double FilaEspectro::*campo) {
  return estadisticas(espectros, campo, true);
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
