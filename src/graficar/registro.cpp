/*
 * Draws one record as a whole SVG page, from the top down. dibujarRegistro opens the page, settles
 * the one time axis that the histories and the Husid curve share, hands the panels to historia,
 * husid and fourier, and closes the SVG element last. Each curve passes through serieDe, which
 * filters and thins it to the pixels of its panel, so a Panel and its axes must be complete before
 * its curves are built. Everything goes straight to the stream in painting order: what is written
 * later covers what was written before.
 */
#include "graficar/registro.h"

#include <algorithm>
#include <cmath>

#include "calculo/constantes.h"
#include "formato/texto.h"
#include "graficar/ejes.h"
#include "graficar/lienzo.h"

namespace {

using namespace lienzo;

constexpr double kAncho = 800, kAlto = 1060;
constexpr double kIzquierda = 90, kDerecha = 30;
// 800 - 90 - 30 = 680 pixels, the frame width of each panel on this page.
constexpr double kAnchoPanel = kAncho - kIzquierda - kDerecha;
// A Fourier amplitude this far below the largest is no part of the picture.
constexpr double kRangoFourier = 1e5;

// Serie and Entrada keep colours and dashes as bare pointers, so these must outlive them; string
// literals last as long as the program.
const char* const kAzul = "#1f4e9c";
const char* const kGris = "#9a9a9a";
const char* const kRojo = "#b22222";
const char* const kDiscontinuo = " stroke-dasharray=\"6,4\"";

// `log` stands for both axes at once: puntosDe then drops zeros in x and in y. `clase` is copied
// into the Serie's string, so a temporary will do, but `color` is kept as a pointer.
Serie serieDe(const std::vector<double>& x, const std::vector<double>& y, const Panel& panel,
              const char* clase, const char* color, double grosor, bool log = false) {
  Serie s{adelgazados(puntosDe(x, y, log, log), panel),
          clase,
          color,
          grosor,
          "",
          Serie::Marcador::kNinguno};
  if (log) {
    // Below the axis a logarithmic curve has nowhere to be drawn.
    s.puntos.erase(std::remove_if(s.puntos.begin(), s.puntos.end(),
                                  [&](const auto& q) { return q.second < panel.ejeY.minimo; }),
                   s.puntos.end());
  }
  return s;
}

// A measure in the caption: four decimals as a rule, four significant
// digits where those would print a hundred digits or only zeros.
std::string cifra(double v) {
  // 0.25 gives "0.2500"; 0.00025 gives "0.00025", where four decimals would round it to 0.0003;
  // 250000 gives "2.5e+05". Zero is tested apart because it lies below 1e-3 but should still read
  // "0.0000".
  const double a = std::fabs(v);
  if (v == 0.0 || (a >= 1e-3 && a < 1e5)) return formato("%.4f", v);
  return formato("%.4g", v);
}

// A time with the decimals that show about three digits of the record's
// duration: two on a record of seconds, more on one of a fraction of one.
std::string instante(double t, double duracion) {
  // 40 s: floor(log10) is 1, 2 - 1 = 1, raised to 2 decimals. 0.5 s: floor is -1, so 3 decimals;
  // 0.02 s: 4. A duration of zero, as of a single sample, skips the logarithm and takes 2.
  const int decimales =
      duracion > 0.0 ? std::clamp(2 - static_cast<int>(std::floor(std::log10(duracion))), 2, 6) : 2;
  return formato("%.*f", decimales, t);
}

std::vector<double> escalado(const std::vector<double>& v, double divisor) {
  std::vector<double> r(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) r[i] = v[i] / divisor;
  return r;
}

// A history against time in its panel, its peak named in the corner; the
// record before beneath it, in grey, when there is one.
void historia(std::FILE* s, const Panel& p, const std::vector<double>& t,
              const std::vector<double>& valores, const char* clase, const std::string& rotuloY,
              const std::string& pico, const std::vector<double>* tAntes = nullptr,
              const std::vector<double>* antes = nullptr) {
  // The x labels are left out because the Husid panel below carries them for the shared time axis.
  dibujarEjes(s, p, ("tick-y-" + std::string(clase)).c_str(), rotuloY, false);
  linea(s, p.x, p.py(0.0), p.x + p.ancho, p.py(0.0), "#999999", 0.8);
  // The earlier record is painted first so that the blue curve lies over it. `tAntes` is
  // dereferenced without a test of its own: callers pass both pointers or neither.
  if (antes != nullptr)
    dibujarSerie(s, p,
                 serieDe(*tAntes, *antes, p, (std::string(clase) + "-antes").c_str(), kGris, 0.8));
  dibujarSerie(s, p, serieDe(t, valores, p, clase, kAzul, 1.0));
  texto(s, p.x + 8, p.y + 16, "start", ("pico-" + std::string(clase)).c_str(), pico, 12,
        " fill=\"" + std::string(kRojo) + "\"");
}

// The Husid curve, its three fractions and the significant duration.
void husid(std::FILE* s, const Panel& p, const DibujoRegistro& d) {
  const MedidasRegistro& m = d.medidas;
  // Needed only to choose the decimals of the times printed here.
  const double duracion = (m.n - 1) * m.dt;
  // Painted before the axes and the curve, so that the shading stays behind the grid and the
  // marks.
  std::fprintf(s,
               "<rect class=\"d5-95\" x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" "
               "fill=\"#fff3c4\"/>\n",
               p.px(m.t5), p.y, p.px(m.t95) - p.px(m.t5), p.alto);
  dibujarEjes(s, p, "tick-y-husid", "Husid", true);
  const std::pair<double, double> marcas[] = {{0.05, m.t5}, {0.75, m.t75}, {0.95, m.t95}};
  for (const auto& [fraccion, t] : marcas) {
    // Rounded rather than truncated, since the product with a binary fraction may fall just short
    // of the whole number.
    const int porciento = static_cast<int>(std::lround(100.0 * fraccion));
    std::fprintf(s, "<g class=\"husid-%d\">", porciento);
    // Each mark is an elbow: across from the value axis to the curve's point, then down to the
    // time axis.
    linea(s, p.x, p.py(fraccion), p.px(t), p.py(fraccion), kRojo, 0.8, " stroke-dasharray=\"4,3\"");
    linea(s, p.px(t), p.py(fraccion), p.px(t), p.y + p.alto, kRojo, 0.8,
          " stroke-dasharray=\"4,3\"");
    // Beside its line, on the side where it stays within the panel.
    const std::string rotulo = formato("%d %% en %s s", porciento, instante(t, duracion).c_str());
    // The text starts 4 pixels right of the mark; if its estimated width would pass the right edge
    // of the frame, it is anchored by its end 4 pixels to the left instead.
    const bool cabe = p.px(t) + 4 + anchoDeTexto(rotulo) <= p.x + p.ancho;
    // In SVG y grows downward: -4 lifts the 5 % label above its line, away from the foot of the
    // panel, and 12 sets the others under theirs, away from the top.
    texto(s, p.px(t) + (cabe ? 4 : -4), p.py(fraccion) + (fraccion < 0.5 ? -4 : 12),
          cabe ? "start" : "end", "rotulo-husid", rotulo, 10,
          " fill=\"" + std::string(kRojo) + "\"");
    std::fputs("</g>\n", s);
  }
  dibujarSerie(s, p, serieDe(d.historias.t, d.husid, p, "husid", kAzul, 1.8));
  // The lower right corner, because a curve that climbs from 0 to 1 ends in the upper right one.
  texto(s, p.x + p.ancho - 8, p.y + p.alto - 8, "end", "rotulo-d5-95",
        "D5-95 = " + instante(m.d5_95, duracion) + " s", 12);
  texto(s, kIzquierda + p.ancho / 2, p.y + p.alto + 38, "middle", "rotulo", "Tiempo t (s)", 13);
}

// Draws the spectrum panel with its legend, or a sentence in its place when there is nothing a
// logarithmic axis could show.
void fourier(std::FILE* s, const DibujoRegistro& d) {
  const EspectroFourier& e = d.fourier;
  double mayor = 0.0, fMenor = 0.0;
  // Index 0 is skipped as the zero frequency, which has no place on a logarithmic axis. fMenor
  // keeps the first frequency that is not zero, the left end of the axis.
  for (std::size_t j = 1; j < e.frecuencia.size(); ++j) {
    mayor = std::max(mayor, e.amplitud[j]);
    if (fMenor == 0.0) fMenor = e.frecuencia[j];
  }
  if (!(mayor > 0.0) || e.frecuencia.size() < 2) {
    // 845 is the middle of the space the panel would fill, 720 to 970.
    texto(s, kAncho / 2, 845, "middle", "sin-fourier",
          "Sin espectro de Fourier: la amplitud es cero en toda frecuencia positiva (un registro "
          "constante)",
          12, " fill=\"#333333\"");
    return;
  }
  // The value axis spans five decades down from the largest raw amplitude. This same panel serves
  // all the curves, so serieDe cuts each of them at the same floor.
  Panel p{kIzquierda,
          720,
          kAnchoPanel,
          250,
          ejeLogaritmico(fMenor, e.frecuencia.back()),
          ejeLogaritmico(mayor / kRangoFourier, mayor)};
  dibujarEjes(s, p, "tick-y-fourier", "Amplitud de Fourier (m/s)", true);
  const Serie cruda = serieDe(e.frecuencia, e.amplitud, p, "fourier", kGris, 0.8, true);
  const Serie suave = serieDe(e.frecuencia, d.suavizada, p, "fourier-suavizado", kAzul, 2.2, true);
  dibujarSerie(s, p, cruda);
  std::vector<Entrada> entradas = {
      {kGris, "", 0.8, "Fourier", false},
      {kAzul, "", 2.2, formato("suavizado (Konno-Ohmachi, b = %g)", d.b), false}};
  // Collected for the legend alone: libre checks these curves to find a corner they do not cross.
  std::vector<Serie> curvas = {cruda, suave};
  if (d.antes) {
    // The earlier record brings its own frequencies, which need not match those of this one.
    Serie previa = serieDe(d.antes->fourier.frecuencia, d.antes->suavizada, p,
                           "fourier-suavizado-antes", kRojo, 1.4, true);
    previa.trazo = kDiscontinuo;
    dibujarSerie(s, p, previa);
    curvas.push_back(previa);
    entradas.push_back(
        {kRojo, kDiscontinuo, 1.4, "antes, suavizado: " + recortado(d.antes->nombre, 40), false});
  }
  // Painted last, over the raw and the earlier curves.
  dibujarSerie(s, p, suave);
  // The first corner the curves leave free: the spectrum rises and falls,
  // so an upper one as a rule.
  Caja c = tamanoDeLeyenda(entradas);
  const double izquierda = p.x + 10, derecha = p.x + p.ancho - c.ancho - 10;
  const double arriba = p.y + 10, abajo = p.y + p.alto - c.alto - 10;
  const double esquinas[4][2] = {
      {derecha, arriba}, {izquierda, arriba}, {izquierda, abajo}, {derecha, abajo}};
  // Tried in order: upper right, upper left, lower left, lower right. The loop stops with `c` in
  // the first free one.
  for (const auto& [x, y] : esquinas) {
    c.x = x;
    c.y = y;
    if (libre(c, p, curvas)) break;
    // Undoes the failed try, so that when all four corners are crossed the legend ends in the
    // upper right one, over the curves.
    c.x = derecha;
    c.y = arriba;
  }
  leyenda(s, c, entradas);
  texto(s, kIzquierda + p.ancho / 2, p.y + p.alto + 38, "middle", "rotulo",
        "Frecuencia f (Hz), escala logarítmica", 13);
}

}  // namespace

// The stream stays open and belongs to the caller.
void dibujarRegistro(std::FILE* s, const DibujoRegistro& d) {
  const MedidasRegistro& m = d.medidas;
  abrirPagina(s, kAncho, kAlto);
  // The last argument marks the identification as text from a file, so bytes that are not valid
  // UTF-8 are replaced and the XML stays well formed.
  texto(s, kAncho / 2, 28, "middle", "titulo", recortado(d.identificacion, 80), 15,
        " font-weight=\"bold\"", true);
  // n samples span n - 1 intervals: 2001 samples of 0.01 s last 20 s.
  const double duracion = (m.n - 1) * m.dt;
  texto(s, kAncho / 2, 50, "middle", "subtitulo",
        d.antes
            ? formato("Registro: %d muestras de %g s (%s s); en gris, antes: %s", m.n, m.dt,
                      instante(duracion, duracion).c_str(), recortado(d.antes->nombre, 40).c_str())
            : formato("Registro: %d muestras de %g s (%s s), sin corrección de línea base", m.n,
                      m.dt, instante(duracion, duracion).c_str()),
        13);
  const Historias& h = d.historias;
  const Historias* a = d.antes ? &d.antes->historias : nullptr;
  double fin = (m.n - 1) * m.dt;
  // The axis reaches the end of the longer record, so neither curve runs out of the frame.
  if (a != nullptr && !a->t.empty()) fin = std::max(fin, a->t.back());
  const Eje ejeT = ejeLineal(fin);
  // One scale for both records in each panel, so that the picture compares them.
  auto escala = [&](const std::vector<double>& v, const std::vector<double>* w) {
    // Symmetric about zero, which puts the zero line of historia at mid-height.
    return ejeSimetrico(std::max(mayorAbsoluto(v), w != nullptr ? mayorAbsoluto(*w) : 0.0));
  };
  // The histories hold m/s^2 while the panel is labelled in g; velocity and displacement are drawn
  // as they come.
  const std::vector<double> aG = escalado(h.a, kGravedad);
  const std::vector<double> aGAntes =
      a != nullptr ? escalado(a->a, kGravedad) : std::vector<double>();
  // The frames are stacked 15 pixels apart: this one ends at 70 + 150 = 220 and the next begins at
  // 235. Whatever refers to the earlier record hangs on `a`, so its times and values are both null
  // or both given.
  historia(s, {kIzquierda, 70, kAnchoPanel, 150, ejeT, escala(aG, a ? &aGAntes : nullptr)}, h.t, aG,
           "aceleracion", "a (g)",
           "PGA = " + cifra(m.pga) + " g en t = " + instante(m.tPga, duracion) + " s",
           a ? &a->t : nullptr, a ? &aGAntes : nullptr);
  historia(s, {kIzquierda, 235, kAnchoPanel, 120, ejeT, escala(h.v, a ? &a->v : nullptr)}, h.t, h.v,
           "velocidad", "v (m/s)",
           "PGV = " + cifra(m.pgv) + " m/s en t = " + instante(m.tPgv, duracion) + " s",
           a ? &a->t : nullptr, a ? &a->v : nullptr);
  historia(s, {kIzquierda, 370, kAnchoPanel, 120, ejeT, escala(h.d, a ? &a->d : nullptr)}, h.t, h.d,
           "desplazamiento", "d (m)",
           "PGD = " + cifra(m.pgd) + " m en t = " + instante(m.tPgd, duracion) + " s",
           a ? &a->t : nullptr, a ? &a->d : nullptr);
  husid(s, {kIzquierda, 505, kAnchoPanel, 120, ejeT, ejeLineal(1.0)}, d);
  fourier(s, d);
  // The Tm string is a temporary whose c_str() stays valid until the whole call ends. An undefined
  // Tm arrives as NaN and is put in words.
  texto(s, kAncho / 2, kAlto - 26, "middle", "medidas",
        formato("Arias %s m/s; D5-75 %s s, D5-95 %s s; CAV %s m/s; %s; Tp %.2f s",
                cifra(m.arias).c_str(), instante(m.d5_75, duracion).c_str(),
                instante(m.d5_95, duracion).c_str(), cifra(m.cav).c_str(),
                std::isnan(m.tm) ? "Tm indefinido" : formato("Tm %.3f s", m.tm).c_str(), m.tp),
        12, " fill=\"#333333\"");
  std::fputs("</svg>\n", s);
}
