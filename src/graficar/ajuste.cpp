#include "graficar/ajuste.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "calculo/constantes.h"
#include "formato/ajuste.h"
#include "formato/texto.h"
#include "graficar/ejes.h"
#include "graficar/lienzo.h"
#include "medidas/lectura.h"

namespace {

using namespace lienzo;

constexpr double kAncho = 800;
constexpr double kIzquierda = 90, kDerecha = 30;
constexpr double kAnchoPanel = kAncho - kIzquierda - kDerecha;
constexpr double kAltoEspectro = 340, kAltoHistoria = 120;
// A component's two panels and the space below them.
constexpr double kAltoComponente = 2 * (kAltoHistoria + 10) + 40;

const char* const kNegro = "#222222";
const char* const kGris = "#9a9a9a";
const char* const kAzul = "#1f4e9c";
const char* const kAmarillo = "#f5d97a";
const char* const kDiscontinuo = " stroke-dasharray=\"6,4\"";
// The bound of every period of a match (pedido.h's kDesajusteMaximo).
constexpr double kBanda = 0.10;

bool leerCsv(const std::string& ruta, DibujoAjuste& d, std::string& error) {
  std::FILE* f = std::fopen(ruta.c_str(), "r");
  if (f == nullptr) {
    error = "no se pudo abrir '" + ruta + "': " + std::strerror(errno);
    return false;
  }
  char linea[512];
  bool bien = std::fgets(linea, sizeof linea, f) != nullptr &&
              std::strcmp(linea, kEncabezadoAjusteCsv) == 0;
  if (!bien) error = "'" + ruta + "' no es el ajuste.csv de ajustar-registro";
  while (bien && std::fgets(linea, sizeof linea, f) != nullptr) {
    double v[4];
    char* p = linea;
    for (double& x : v) {
      char* fin = nullptr;
      x = numeroDecimal(p, &fin);
      bien = bien && fin != p && (*fin == ',' || *fin == '\n' || *fin == '\0') && x > 0.0;
      p = *fin == ',' ? fin + 1 : fin;
    }
    if (!bien) {
      error = "'" + ruta + "': una fila que no es de cuatro numeros positivos";
      break;
    }
    d.periodos.push_back(v[0]);
    d.objetivo.push_back(v[1]);
    d.original.push_back(v[2]);
    d.ajustado.push_back(v[3]);
  }
  std::fclose(f);
  if (bien && d.periodos.size() < 2) {
    error = "'" + ruta + "' tiene menos de dos periodos";
    bien = false;
  }
  return bien;
}

std::vector<double> enG(const Acelerograma& r) {
  std::vector<double> g(static_cast<std::size_t>(r.numPuntos));
  for (std::size_t i = 0; i < g.size(); ++i) g[i] = r.muestras[i] / kGravedad;
  return g;
}

std::vector<std::pair<double, double>> historia(const std::vector<double>& a, double dt) {
  std::vector<std::pair<double, double>> p(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) p[i] = {static_cast<double>(i) * dt, a[i]};
  return p;
}

void espectros(std::FILE* s, const DibujoAjuste& d) {
  // The seed as it was matched, scaled: a seed far below the target would
  // squeeze the axis by the factor.
  std::vector<double> escalada = d.original;
  for (double& x : escalada) x *= d.factor;
  const std::vector<double>& original = escalada;
  double menor = d.objetivo[0], mayor = d.objetivo[0];
  for (const std::vector<double>* v : {&d.objetivo, &original, &d.ajustado}) {
    for (double x : *v) {
      menor = std::min(menor, x);
      mayor = std::max(mayor, x);
    }
  }
  const Panel p{kIzquierda,
                70,
                kAnchoPanel,
                kAltoEspectro,
                ejeLogaritmico(d.periodos.front(), d.periodos.back()),
                ejeLogaritmico(menor * (1.0 - kBanda), mayor * (1.0 + kBanda))};
  // The bounds a match is held to, about the target.
  std::fprintf(s, "<polygon class=\"banda\" fill=\"%s\" points=\"", kAmarillo);
  for (std::size_t i = 0; i < d.periodos.size(); ++i)
    std::fprintf(s, "%.2f,%.2f ", p.px(d.periodos[i]), p.py(d.objetivo[i] * (1.0 + kBanda)));
  for (std::size_t i = d.periodos.size(); i-- > 0;)
    std::fprintf(s, "%.2f,%.2f ", p.px(d.periodos[i]), p.py(d.objetivo[i] * (1.0 - kBanda)));
  std::fputs("\"/>\n", s);
  dibujarEjes(s, p, "tick-y-espectro", d.medida + " (g)", true);
  // The target last, dashed over the matched spectrum that all but covers it.
  const std::vector<Serie> series = {{puntosDe(d.periodos, original, true, true), "original", kGris,
                                      1.2, "", Serie::Marcador::kNinguno},
                                     {puntosDe(d.periodos, d.ajustado, true, true), "ajustado",
                                      kAzul, 1.6, "", Serie::Marcador::kNinguno},
                                     {puntosDe(d.periodos, d.objetivo, true, true), "objetivo",
                                      kNegro, 1.6, kDiscontinuo, Serie::Marcador::kNinguno}};
  for (const Serie& serie : series) dibujarSerie(s, p, serie);
  const std::vector<Entrada> entradas = {
      {kNegro, kDiscontinuo, 1.6, "objetivo", false},
      {kAmarillo, "", 8.0, formato("objetivo ±%g %%", 100.0 * kBanda), false},
      {kGris, "", 1.2, formato("semilla × %.4g", d.factor), false},
      {kAzul, "", 1.6, "ajustado", false}};
  Caja c = tamanoDeLeyenda(entradas);
  c.x = p.x + 10;
  c.y = p.y + p.alto - c.alto - 10;
  if (!libre(c, p, series)) c.x = p.x + p.ancho - c.ancho - 10;
  leyenda(s, c, entradas);
  texto(s, kIzquierda + p.ancho / 2, p.y + p.alto + 38, "middle", "rotulo",
        "Periodo T (s), escala logarítmica", 13);
}

// A component's seed above, its matched record below, each on its own
// scale (a seed far from the target is scaled before it is matched), its
// peak in the corner.
void componente(std::FILE* s, const DibujoAjuste::Componente& c, double y) {
  const double duracion =
      static_cast<double>(std::max(c.semilla.size(), c.ajustada.size()) - 1) * c.dt;
  const struct {
    const std::vector<double>* a;
    const char* clase;
    const char* color;
    std::string rotulo;
  } filas[] = {{&c.semilla, "semilla", kGris, c.nombre + ", semilla: " + c.identificacion},
               {&c.ajustada, "ajustada", kAzul, c.nombre + ", ajustado"}};
  for (const auto& f : filas) {
    const double pico = mayorAbsoluto(*f.a);
    const Panel p{kIzquierda,        y, kAnchoPanel, kAltoHistoria, ejeHasta(duracion),
                  ejeSimetrico(pico)};
    dibujarEjes(s, p, "tick-y-historia", "a (g)", f.a == &c.ajustada);
    linea(s, p.x, p.py(0.0), p.x + p.ancho, p.py(0.0), "#999999", 0.8);
    dibujarSerie(s, p,
                 {adelgazados(historia(*f.a, c.dt), p), f.clase, f.color, 0.8, "",
                  Serie::Marcador::kNinguno});
    texto(s, p.x + 8, p.y + 16, "start", "componente", recortado(f.rotulo, 80), 12, "", true);
    texto(s, p.x + p.ancho - 8, p.y + 16, "end", "pico", formato("PGA = %.4f g", pico), 12,
          " fill=\"#b22222\"");
    y += kAltoHistoria + 10;
  }
}

// The comment a matched file begins with, its lines joined again as
// ajustar-registro broke them at spaces: what it was matched to, and the
// factor it was scaled by ("... (rotd50) ...; escalado antes por 1.55105").
std::string comentarioDe(const std::string& ruta) {
  std::FILE* f = std::fopen(ruta.c_str(), "r");
  if (f == nullptr) return "";
  std::string comentario;
  char linea[512];
  while (std::fgets(linea, sizeof linea, f) != nullptr && std::strncmp(linea, "% ", 2) == 0) {
    std::string texto = linea + 2;
    while (!texto.empty() && (texto.back() == '\n' || texto.back() == '\r')) texto.pop_back();
    comentario += (comentario.empty() ? "" : " ") + texto;
  }
  std::fclose(f);
  return comentario;
}

}  // namespace

bool leerAjuste(const std::string& carpeta, DibujoAjuste& d, std::string& error) {
  d = DibujoAjuste();
  d.carpeta = carpeta;
  if (!leerCsv(enCarpeta(carpeta, kArchivoAjusteCsv), d, error)) return false;
  const std::vector<std::string> nombres = componentesDe(carpeta);
  if (nombres.empty()) {
    error = "'" + carpeta + "' no tiene la semilla del ajuste";
    return false;
  }
  const std::string comentario =
      comentarioDe(enCarpeta(carpeta, archivoAjustadoDe(nombres.front())));
  d.medida = comentario.find("(rotd50)") != std::string::npos    ? "RotD50"
             : comentario.find("(rotd100)") != std::string::npos ? "RotD100"
                                                                 : "Psa";
  const char* const kFactor = "escalado antes por ";
  const std::size_t factor = comentario.find(kFactor);
  if (factor != std::string::npos)
    d.factor = std::strtod(comentario.c_str() + factor + std::strlen(kFactor), nullptr);
  for (const std::string& n : nombres) {
    const std::string ajustado = archivoAjustadoDe(n);
    Acelerograma semilla, r;
    std::vector<std::string> avisos;
    if (!leerRegistroCompleto(enCarpeta(carpeta, n), n, semilla, avisos, error) ||
        !leerRegistroCompleto(enCarpeta(carpeta, ajustado), ajustado, r, avisos, error)) {
      return false;
    }
    DibujoAjuste::Componente c;
    c.nombre = n;
    c.identificacion = textoVisible(semilla.identificacion);
    c.dt = semilla.DeltatAg;
    c.semilla = enG(semilla);
    c.ajustada = enG(r);
    d.componentes.push_back(std::move(c));
  }
  return true;
}

void dibujarAjuste(std::FILE* s, const DibujoAjuste& d) {
  const double alto =
      70 + kAltoEspectro + 70 + static_cast<double>(d.componentes.size()) * kAltoComponente + 20;
  abrirPagina(s, kAncho, alto);
  texto(s, kAncho / 2, 28, "middle", "titulo",
        recortado("Ajuste espectral de '" + d.carpeta + "'", 80), 15, " font-weight=\"bold\"",
        true);
  texto(s, kAncho / 2, 50, "middle", "subtitulo",
        formato("%s de %g a %g s; sombreados, los limites del ajuste", d.medida.c_str(),
                d.periodos.front(), d.periodos.back()),
        13);
  espectros(s, d);
  double y = 70 + kAltoEspectro + 70;
  for (const DibujoAjuste::Componente& c : d.componentes) {
    componente(s, c, y);
    y += kAltoComponente;
  }
  texto(s, kIzquierda + kAnchoPanel / 2, y - 14, "middle", "rotulo", "Tiempo t (s)", 13);
  std::fputs("</svg>\n", s);
}
