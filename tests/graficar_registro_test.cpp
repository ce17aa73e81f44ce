// graficar-registro end to end: every element of the picture of a record,
// curves thinned to their pixels, and its refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "carpeta.h"

namespace {

const std::string kGraficarRegistro = citado(GRAFICAR_REGISTRO_EXE);

// The search resumes one character after each match, so a result of 1 proves that an element is
// present and not drawn twice.
int cuenta(const std::string& texto, const std::string& parte) {
  int n = 0;
  for (std::size_t i = texto.find(parte); i != std::string::npos; i = texto.find(parte, i + 1)) ++n;
  return n;
}

// The points of the polyline of class `clase`.
int puntosDe(const std::string& svg, const std::string& clase) {
  // The quote after the class name ends the match, so "fourier" does not find "fourier-suavizado".
  // A missing curve gives -1, which fails the lower bound in the test.
  const std::size_t inicio = svg.find("<polyline class=\"" + clase + "\"");
  if (inicio == std::string::npos) return -1;
  const std::size_t p = svg.find("points=\"", inicio) + 8;
  const std::string puntos = svg.substr(p, svg.find('"', p) - p);
  // A point is written "x,y" without a space, so each token cut at white space is one point.
  std::istringstream s(puntos);
  int n = 0;
  for (std::string x; s >> x;) ++n;
  return n;
}

TEST(GraficarRegistro, CadaParteDelDibujo) {
  Carpeta carpeta;
  ASSERT_EQ(carpeta.ejecutarOrden("cp -r " + citado(EJEMPLOS_DIR "/willow-creek-2012-par") + " par")
                .estado,
            0);
  const Ejecucion e =
      carpeta.ejecutarOrden(kGraficarRegistro + " par -o r.svg 2> errores.txt");
  ASSERT_EQ(e.estado, 0) << e.errores;
  EXPECT_NE(e.errores.find("'par' es un par: se dibuja 'H1.dat'"), std::string::npos);
  const std::string svg = leerArchivo(carpeta.ruta() + "/r.svg");
  for (const char* clase : {"aceleracion", "velocidad", "desplazamiento", "husid", "fourier",
                            "fourier-suavizado"}) {
    const int n = puntosDe(svg, clase);
    // 12000 samples, 6000 frequencies: at most four points a column of 680 pixels.
    EXPECT_GT(n, 100) << clase;
    // The limit is 2720 points, well below both 12000 samples and 6000 frequencies, so a curve
    // drawn without thinning fails here.
    EXPECT_LE(n, 4 * 680) << clase;
  }
  for (const char* parte :
       {"<g class=\"husid-5\">", "<g class=\"husid-75\">", "<g class=\"husid-95\">",
        "<rect class=\"d5-95\"", ">89146 Willow Creek 360 Feb 13, 2012<", ">PGA = 0.0788 g en t = 30.59 s<",
        ">D5-95 = 5.01 s<", "suavizado (Konno-Ohmachi, b = 40)", "Frecuencia f (Hz)"}) {
    EXPECT_EQ(cuenta(svg, parte), 1) << parte;
  }
  // "</svg>" has six characters, so its first appearance must be followed by exactly one more, and
  // a second closing tag or trailing text fails.
  EXPECT_EQ(svg.find("</svg>"), svg.size() - 7);
}

// Records the caption could misstate: a constant one has no Fourier
// spectrum and no mean period, and says so; a record of hundredths of a
// second gives its times with the digits that tell them apart; samples of
// 1e150 give four significant digits, not 150.
TEST(GraficarRegistro, LoQueElDibujoDiceDeRegistrosRaros) {
  Carpeta carpeta;
  std::string constante = "Constante\n0.01\n";
  for (int i = 0; i < 500; ++i) constante += "5\n";
  carpeta.escribir("constante.dat", constante);
  carpeta.escribir("corto.dat", "Corto\n0.01\n0\n1\n-1\n0\n2\n0\n");
  carpeta.escribir("enorme.dat", "Enorme\n0.01\n0\n1e150\n-1e150\n0\n2e150\n0\n");
  const struct {
    const char* archivo;
    std::vector<const char*> partes;
  } casos[] = {
      {"constante.dat",
       {"; Tm indefinido; ",
        ">Sin espectro de Fourier: la amplitud es cero en toda frecuencia "
        "positiva (un registro constante)<"}},
      {"corto.dat",
       {">5 % en 0.0082 s<", ">75 % en 0.0412 s<", ">95 % en 0.0448 s<", ">D5-95 = 0.0366 s<",
        "(0.0500 s)", "en t = 0.0400 s<"}},
      {"enorme.dat",
       {">PGA = 2.039e+147 g en t = 0.0400 s<", ">PGV = 2e+146 m/s en t = 0.0500 s<"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.archivo);
    const Ejecucion e =
        carpeta.ejecutarOrden(kGraficarRegistro + " " + c.archivo + " -o r.svg 2> errores.txt");
    ASSERT_EQ(e.estado, 0) << e.errores;
    const std::string svg = leerArchivo(carpeta.ruta() + "/r.svg");
    for (const char* parte : c.partes) EXPECT_EQ(cuenta(svg, parte), 1) << parte;
    // The Husid labels stay within the panel (its right edge at x = 770):
    // one near the record's end is set to the left of its line.
    for (std::size_t i = svg.find("class=\"rotulo-husid\""); i != std::string::npos;
         i = svg.find("class=\"rotulo-husid\"", i + 1)) {
      const std::size_t x = svg.find("x=\"", i) + 3;
      const bool aLaIzquierda = svg.substr(i, 200).find("text-anchor=\"end\"") != std::string::npos;
      const std::size_t cierre = svg.find("</text>", i), abre = svg.rfind('>', cierre) + 1;
      const double ancho = 6.2 * static_cast<double>(cierre - abre);
      const double inicio = std::strtod(svg.c_str() + x, nullptr);
      EXPECT_LE(aLaIzquierda ? inicio : inicio + ancho, 770.0) << svg.substr(abre, cierre - abre);
    }
  }
}

TEST(GraficarRegistro, LoQueNoSeDibuja) {
  Carpeta carpeta;
  std::filesystem::create_directory(carpeta.ruta() + "/vacia");
  carpeta.escribir("ceros.dat", "Nada\n0.01\n0\n0\n0\n");
  // A real record under an .svg name: the refusal can then come only from input and output being
  // one file, and the comparison at the end shows that the record was not overwritten.
  carpeta.copiar(std::string(CASOS_DIR) + "/elcentro/Aceleracion.dat", "r.svg");
  const struct {
    const char* argumentos;
    int estado;
    const char* razon;
  } casos[] = {
      {"vacia", 1, "'vacia' no tiene 'Aceleracion.dat' ni 'H1.dat' y 'H2.dat'"},
      {"ceros.dat", 1, "todas sus muestras son cero"},
      {"r.svg -o r.svg", 1, "es el mismo archivo que el registro"},
      {"ceros.dat -o r.png", 2, "el dibujo es SVG"},
      {"", 2, "falta la carpeta o el archivo"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.argumentos);
    const Ejecucion e =
        carpeta.ejecutarOrden(kGraficarRegistro + " " + c.argumentos + " 2> errores.txt");
    EXPECT_EQ(e.estado, c.estado);
    EXPECT_NE(e.errores.find(c.razon), std::string::npos) << e.errores;
    // Checked after each case, so that no refusal leaves a picture in the folder for the next one.
    EXPECT_FALSE(std::filesystem::exists(carpeta.ruta() + "/registro.svg"));
  }
  EXPECT_EQ(leerArchivo(carpeta.ruta() + "/r.svg"),
            leerArchivo(std::string(CASOS_DIR) + "/elcentro/Aceleracion.dat"));
}

}  // namespace

namespace {

// The x of the first point of the polyline of class `clase`.
double primeraX(const std::string& svg, const std::string& clase) {
  const std::size_t inicio = svg.find("<polyline class=\"" + clase + "\"");
  if (inicio == std::string::npos) return -1.0;
  const std::size_t p = svg.find("points=\"", inicio) + 8;
  return std::strtod(svg.c_str() + p, nullptr);
}

// A processed record beside the uncorrected one it came from: each of its
// curves with the other's in grey beneath, the one before set after the
// 20 s of zeros the processing put before it (on an axis from 0 to 150 s,
// drawn over 668 pixels from x = 96).
TEST(GraficarRegistro, UnRegistroProcesadoJuntoAlDeAntes) {
  Carpeta c;
  ASSERT_EQ(c.ejecutarOrden("mkdir wc && " + citado(CONVERTIR_REGISTRO_EXE) + " -c 1 " +
                            citado(std::string(REGISTROS_DIR) + "/CE89146.V1") +
                            " wc/Aceleracion.dat 2> /dev/null && " + citado(PROCESAR_EXE) +
                            " -q --esquinas=0.3:40 -o proc wc 2> /dev/null")
                .estado,
            0);
  const Ejecucion e =
      c.ejecutarOrden(kGraficarRegistro + " proc/wc --comparar=wc -o c.svg 2> errores.txt");
  ASSERT_EQ(e.estado, 0) << e.errores;
  const std::string svg = leerArchivo(c.ruta() + "/c.svg");
  for (const char* clase : {"aceleracion-antes", "velocidad-antes", "desplazamiento-antes",
                            "fourier-suavizado-antes", "aceleracion", "fourier-suavizado"}) {
    EXPECT_GT(puntosDe(svg, clase), 100) << clase;
  }
  EXPECT_EQ(cuenta(svg, ">150<"), 1);  // the time axis's last tick
  EXPECT_NEAR(primeraX(svg, "aceleracion"), 96.0, 0.5);
  EXPECT_NEAR(primeraX(svg, "aceleracion-antes"), 96.0 + 668.0 * 20.0 / 150.0, 0.5);
  EXPECT_NE(svg.find("en gris, antes: wc/Aceleracion.dat"), std::string::npos);
  EXPECT_NE(svg.find("antes, suavizado: wc/Aceleracion.dat"), std::string::npos);
  // A record beside itself has nothing to set apart.
  ASSERT_EQ(c.ejecutarOrden(kGraficarRegistro + " wc --comparar=wc -o d.svg 2> /dev/null").estado,
            0);
  EXPECT_NEAR(primeraX(leerArchivo(c.ruta() + "/d.svg"), "aceleracion-antes"), 96.0, 0.5);
}

}  // namespace
