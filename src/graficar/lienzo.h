#pragma once

// What the pictures share to draw on an SVG page: panels with their axes,
// curves, text escaped for XML, legends and where they fit.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "graficar/ejes.h"

namespace lienzo {

// The data keep this far inside the frame, so that a marker at the end of
// an axis is drawn whole, not cut by the frame.
constexpr double kMargen = 6;

struct Panel {
  double x, y, ancho, alto;  // pixels: the frame
  Eje ejeX, ejeY;
  double px(double T) const { return x + kMargen + ejeX.fraccion(T) * (ancho - 2 * kMargen); }
  double py(double v) const { return y + alto - kMargen - ejeY.fraccion(v) * (alto - 2 * kMargen); }
};

// A curve: its points, its look, and the shape marking each computed period.
struct Serie {
  std::vector<std::pair<double, double>> puntos;  // (T, value)
  std::string clase;
  const char* color;
  double grosor;
  const char* trazo;  // extra attributes of the line
  enum class Marcador { kNinguno, kCirculo, kCuadrado } marcador;
};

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

// How the k-th of several curves is drawn: eight colours, then the same
// with dashes and with dots, so that up to 24 curves stay apart.
const char* colorDe(std::size_t k);
const char* trazoDe(std::size_t k);

// The page's opening: the SVG element of this size on a white ground.
void abrirPagina(std::FILE* s, double ancho, double alto);

// Text for XML, the five special characters escaped. Text from a file
// (`delArchivo`) passes as UTF-8 where it is valid UTF-8, any other byte or
// a control character becoming '?'.
std::string escapar(const std::string& texto, bool delArchivo);

void texto(std::FILE* s, double x, double y, const char* ancla, const char* clase,
           const std::string& contenido, int tamano = 12, const std::string& extra = "",
           bool delArchivo = false);
void linea(std::FILE* s, double x1, double y1, double x2, double y2, const char* color,
           double grosor = 1.0, const char* trazo = "");
// One tick: its grid line across the panel and, when given, its label, in
// a group of class `clase`, so that each label travels with its position.
void marca(std::FILE* s, const char* clase, double x1, double y1, double x2, double y2,
           double xTexto, double yTexto, const char* ancla, const std::string& rotulo);
// A label turned to read upward, centred at (cx, cy).
void girado(std::FILE* s, double cx, double cy, const std::string& contenido);
// Frame, grid and tick labels of a panel; the x labels only when asked.
void dibujarEjes(std::FILE* s, const Panel& p, const char* claseY, const std::string& rotuloY,
                 bool rotularX);
void dibujarSerie(std::FILE* s, const Panel& p, const Serie& serie);

// The points of a curve, leaving out what a logarithmic axis cannot show
// (abscissas or values of zero).
std::vector<std::pair<double, double>> puntosDe(const std::vector<double>& T,
                                                const std::vector<double>& v, bool logX, bool logY);

// The points of a curve thinned to the columns of pixels of `panel` they
// fall in: of each column its first, its smallest, its largest and its last
// point, in order, so that the line drawn is the one all the points would
// draw.
std::vector<std::pair<double, double>> adelgazados(const std::vector<std::pair<double, double>>& p,
                                                   const Panel& panel);

// The largest |x| of `v`, or 1 for a curve of zeros (an axis needs a span).
double mayorAbsoluto(const std::vector<double>& v);

// About the width of a character of a label, in pixels; a UTF-8 character
// counts once.
double anchoDeTexto(const std::string& texto);
Caja tamanoDeLeyenda(const std::vector<Entrada>& entradas);
// Whether the box leaves every point and every segment of the curves clear.
bool libre(const Caja& c, const Panel& p, const std::vector<Serie>& series);
void leyenda(std::FILE* s, const Caja& c, const std::vector<Entrada>& entradas);

// At most `n` bytes of `texto`, "..." in place of the rest, never cutting
// a UTF-8 character in two.
std::string recortado(const std::string& texto, std::size_t n);

}  // namespace lienzo
