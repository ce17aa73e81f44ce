#include "graficar/svg.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr double kAncho = 800, kAlto = 600;
constexpr double kIzquierda = 90, kDerecha = 30;
const char* const kFuente = "Helvetica, Arial, sans-serif";

// An axis from 0 to a round number past the largest value, in round steps.
struct Eje {
  double maximo = 1.0;
  double paso = 0.2;
  int decimales = 1;
};

// Steps of 1, 2 or 5 times a power of ten, about five of them.
Eje ejeRedondo(double mayor) {
  Eje eje;
  if (!(mayor > 0.0)) return eje;
  const double bruto = mayor / 5.0;
  const double magnitud = std::pow(10.0, std::floor(std::log10(bruto)));
  const double normal = bruto / magnitud;
  eje.paso = (normal <= 1.0 ? 1.0 : normal <= 2.0 ? 2.0 : normal <= 5.0 ? 5.0 : 10.0) * magnitud;
  eje.maximo = std::ceil(mayor / eje.paso - 1e-9) * eje.paso;
  eje.decimales = std::max(0, static_cast<int>(-std::floor(std::log10(eje.paso) + 1e-9)));
  return eje;
}

struct Panel {
  double x, y, ancho, alto;  // pixels
  Eje ejeX, ejeY;
  double px(double T) const { return x + T / ejeX.maximo * ancho; }
  double py(double valor) const { return y + alto - valor / ejeY.maximo * alto; }
};

// Text for XML: printable ASCII only, the five special characters escaped.
std::string escapar(const std::string& texto) {
  std::string limpio;
  for (char c : texto) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '&')
      limpio += "&amp;";
    else if (c == '<')
      limpio += "&lt;";
    else if (c == '>')
      limpio += "&gt;";
    else if (c == '"')
      limpio += "&quot;";
    else if (c == '\'')
      limpio += "&apos;";
    else
      limpio += (u >= 0x20 && u < 0x7f) ? c : '?';
  }
  return limpio;
}

std::string numero(double valor, int decimales) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "%.*f", decimales, valor);
  return texto;
}

void texto(std::FILE* s, double x, double y, const char* ancla, const char* clase,
           const std::string& contenido, int tamano = 12, const char* extra = "") {
  std::fprintf(s,
               "<text class=\"%s\" x=\"%.2f\" y=\"%.2f\" text-anchor=\"%s\" font-family=\"%s\" "
               "font-size=\"%d\"%s>%s</text>\n",
               clase, x, y, ancla, kFuente, tamano, extra, escapar(contenido).c_str());
}

void linea(std::FILE* s, double x1, double y1, double x2, double y2, const char* color,
           double grosor = 1.0) {
  std::fprintf(s,
               "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"%s\" "
               "stroke-width=\"%.1f\"/>\n",
               x1, y1, x2, y2, color, grosor);
}

// One tick: its grid line across the panel and, when given, its label, in
// a group of class `clase`, so that each label travels with its position.
void marca(std::FILE* s, const char* clase, double x1, double y1, double x2, double y2,
           double xTexto, double yTexto, const char* ancla, const std::string& rotulo) {
  std::fprintf(s, "<g class=\"%s\">", clase);
  linea(s, x1, y1, x2, y2, "#dddddd");
  if (!rotulo.empty()) texto(s, xTexto, yTexto, ancla, "rotulo-marca", rotulo);
  std::fputs("</g>\n", s);
}

// Frame, grid and tick labels of a panel; the period labels only when asked.
void dibujarEjes(std::FILE* s, const Panel& p, const char* claseY, const std::string& rotuloY,
                 bool rotularX) {
  for (int k = 0; k * p.ejeY.paso <= p.ejeY.maximo + 1e-9 * p.ejeY.maximo; ++k) {
    const double v = k * p.ejeY.paso;
    marca(s, claseY, p.x, p.py(v), p.x + p.ancho, p.py(v), p.x - 8, p.py(v) + 4, "end",
          numero(v, p.ejeY.decimales));
  }
  for (int k = 0; k * p.ejeX.paso <= p.ejeX.maximo + 1e-9 * p.ejeX.maximo; ++k) {
    const double T = k * p.ejeX.paso;
    marca(s, rotularX ? "tick-x" : "grid-x", p.px(T), p.y, p.px(T), p.y + p.alto, p.px(T),
          p.y + p.alto + 18, "middle", rotularX ? numero(T, p.ejeX.decimales) : "");
  }
  std::fprintf(s,
               "<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" fill=\"none\" "
               "stroke=\"#333333\"/>\n",
               p.x, p.y, p.ancho, p.alto);
  const double cx = p.x - 62, cy = p.y + p.alto / 2;
  char giro[80];
  std::snprintf(giro, sizeof giro, " transform=\"rotate(-90 %.2f %.2f)\"", cx, cy);
  texto(s, cx, cy, "middle", "rotulo", rotuloY, 13, giro);
}

void polilinea(std::FILE* s, const Panel& p, const std::vector<FilaEspectro>& filas,
               double FilaEspectro::*campo, const char* clase, const char* color, double grosor,
               const char* trazo) {
  std::fprintf(s,
               "<polyline class=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"%.1f\"%s "
               "points=\"",
               clase, color, grosor, trazo);
  for (std::size_t i = 0; i < filas.size(); ++i) {
    std::fprintf(s, "%s%.2f,%.2f", i ? " " : "", p.px(filas[i].T), p.py(filas[i].*campo));
  }
  std::fputs("\"/>\n", s);
}

void leyenda(std::FILE* s, const Panel& p) {
  const double x = p.x + p.ancho - 150, y = p.y + 12;
  std::fprintf(s,
               "<rect x=\"%.2f\" y=\"%.2f\" width=\"140\" height=\"62\" fill=\"white\" "
               "stroke=\"#999999\"/>\n",
               x, y);
  linea(s, x + 10, y + 18, x + 40, y + 18, "#1f4e9c", 3);
  texto(s, x + 48, y + 22, "start", "leyenda", "Psa (g)");
  std::fprintf(s,
               "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"#e07b00\" "
               "stroke-width=\"1.6\" stroke-dasharray=\"6,4\"/>\n",
               x + 10, y + 44, x + 40, y + 44);
  texto(s, x + 48, y + 48, "start", "leyenda", "Sa (g)");
}

std::string porcentaje(double fraccion) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "%g %%", fraccion * 100.0);
  return texto;
}

// The three axes of the picture: period, acceleration, displacement.
struct Ejes {
  Eje T, aceleracion, desplazamiento;
};

Ejes ejesDe(const Resultados& r) {
  double Tmax = 0, aMax = r.ag_max, dMax = 0;
  for (const FilaEspectro& f : r.filas) {
    Tmax = std::max(Tmax, f.T);
    aMax = std::max({aMax, f.Psa, f.Sa});
    dMax = std::max(dMax, f.Sd);
  }
  return {ejeRedondo(Tmax), ejeRedondo(aMax), ejeRedondo(dMax)};
}

// A round axis holds about five steps; anything else is an axis that
// overflowed or underflowed and would never finish drawing its ticks.
bool ejeDibujable(const Eje& eje) {
  return std::isfinite(eje.maximo) && eje.paso > 0.0 && std::isfinite(eje.paso) &&
         eje.maximo / eje.paso <= 100.0;
}

}  // namespace

bool dibujable(const Resultados& r, std::string& error) {
  const Ejes ejes = ejesDe(r);
  const char* malo = !ejeDibujable(ejes.T)                ? "los periodos"
                     : !ejeDibujable(ejes.aceleracion)    ? "las aceleraciones"
                     : !ejeDibujable(ejes.desplazamiento) ? "los desplazamientos"
                                                          : nullptr;
  if (malo == nullptr) return true;
  error = std::string(malo) + " de la tabla son demasiado grandes o pequenos para dibujar un eje";
  return false;
}

void dibujarEspectro(std::FILE* s, const Resultados& r) {
  const Ejes ejes = ejesDe(r);
  const double ancho = kAncho - kIzquierda - kDerecha;
  const Panel arriba{kIzquierda, 70, ancho, 250, ejes.T, ejes.aceleracion};
  const Panel abajo{kIzquierda, 350, ancho, 190, ejes.T, ejes.desplazamiento};

  std::fprintf(s,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%.0f\" "
               "height=\"%.0f\" viewBox=\"0 0 %.0f %.0f\">\n"
               "<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n",
               kAncho, kAlto, kAncho, kAlto);
  // About 80 characters fit across the page at this size.
  std::string titulo = r.identificacion;
  if (titulo.size() > 80) titulo = titulo.substr(0, 77) + "...";
  texto(s, kAncho / 2, 28, "middle", "titulo", titulo, 15, " font-weight=\"bold\"");
  texto(s, kAncho / 2, 50, "middle", "subtitulo",
        "Espectro de respuesta elastico, " + porcentaje(r.amortiguamiento) + " de amortiguamiento",
        13);

  dibujarEjes(s, arriba, "tick-y-aceleracion", "Aceleracion (g)", false);
  // Psa and Sa nearly coincide at small damping: Psa wide below, Sa dashed on top.
  polilinea(s, arriba, r.filas, &FilaEspectro::Psa, "Psa", "#1f4e9c", 3.0, "");
  polilinea(s, arriba, r.filas, &FilaEspectro::Sa, "Sa", "#e07b00", 1.6,
            " stroke-dasharray=\"6,4\"");
  std::fprintf(s, "<circle class=\"ag_max\" cx=\"%.2f\" cy=\"%.2f\" r=\"4.5\" fill=\"#b22222\"/>\n",
               arriba.px(0), arriba.py(r.ag_max));
  texto(s, arriba.px(0) + 10, arriba.py(r.ag_max) - 8, "start", "ag_max",
        "ag_max = " + numero(r.ag_max, 3) + " g", 12, " fill=\"#b22222\"");
  leyenda(s, arriba);

  dibujarEjes(s, abajo, "tick-y-desplazamiento", "Sd (m)", true);
  polilinea(s, abajo, r.filas, &FilaEspectro::Sd, "Sd", "#2e7d32", 2.0, "");
  texto(s, kIzquierda + ancho / 2, kAlto - 18, "middle", "rotulo", "Periodo T (s)", 13);
  std::fputs("</svg>\n", s);
}
