/*
 * Checks the drawing of response spectra in two ways: in process, where a results text is read,
 * drawn into a string and measured, and as a program run in a folder, where the exit status, the
 * messages and the files left behind are compared. A picture is measured through its own text: the
 * tick labels and their pixels give a scale, and the points of the curves are taken through that
 * scale and compared with the rows of the table. Reading comes first, then the check that the
 * values can be drawn, then the drawing, and a table may pass the first step and fail the second.
 * Tables for particular cases are made by editing the text of the short case, so the helpers that
 * do it depend on its exact wording and spacing.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ayuda.h"
#include "carpeta.h"
#include "formato/texto.h"
#include "graficar/ejes.h"
#include "graficar/lienzo.h"
#include "graficar/svg.h"
#include "resultados/resultados.h"

namespace {

// Reads the text and draws it with the entry for a single spectrum, returning the SVG. The check
// is an EXPECT, since an ASSERT cannot be used in a function that returns a value, so a text that
// fails to read is reported and the drawing still goes ahead.
std::string dibujar(const std::string& resultadosTexto) {
  Entrada entrada(resultadosTexto);
  Resultados resultados;
  std::string error;
  EXPECT_TRUE(leerResultados(entrada.get(), resultados, error)) << error;
  Salida salida;
  dibujarEspectro(salida.get(), resultados);
  return salida.texto();
}

// Takes the first attribute of that name at or after `desde`, so `desde` must be the start of the
// element wanted and the element must have the attribute: the search does not stop at the end of
// the tag. The leading space keeps \"x\" from matching inside \"cx\". The 3 added to the length of
// the name counts the space, the equals sign and the quote: for \"x1\", the value starts 5
// characters on.
std::string atributo(const std::string& svg, std::size_t desde, const std::string& nombre) {
  const std::size_t i = svg.find(" " + nombre + "=\"", desde) + nombre.size() + 3;
  return svg.substr(i, svg.find('"', i) - i);
}

// Every labelled tick of a class: its value and its pixel on the axis.
std::vector<std::pair<double, double>> marcas(const std::string& svg, const std::string& clase,
                                              const char* coordenada) {
  std::vector<std::pair<double, double>> todas;
  const std::string inicio = "<g class=\"" + clase + "\">";
  for (std::size_t i = svg.find(inicio); i != std::string::npos; i = svg.find(inicio, i + 1)) {
    // Within a group the first line gives the pixel and the first text the value, so a tick's
    // group must hold both. std::stod throws on a label that does not begin with a number, which
    // fails the test.
    const double pixel = std::stod(atributo(svg, svg.find("<line", i), coordenada));
    const std::size_t texto = svg.find('>', svg.find("<text", i)) + 1;
    todas.emplace_back(std::stod(svg.substr(texto, svg.find('<', texto) - texto)), pixel);
  }
  return todas;
}

// The axis as the labels show it: value -> pixel through the first and last tick.
struct Escala {
  double v0, p0, v1, p1;
  // Linear between the two ticks and beyond them. With a tick of 0 at pixel 400 and one of 1 at
  // pixel 100, the value 0.5 falls at 400 + 0.5 * (100 - 400) = 250. The two values must differ,
  // or the division has no meaning.
  double pixel(double v) const { return p0 + (v - v0) / (v1 - v0) * (p1 - p0); }
};

// How many markers of a class the picture holds.
std::size_t marcadores(const std::string& svg, const std::string& clase) {
  std::size_t n = 0;
  // The closing quote is part of what is sought, so \"punto-Sd\" does not count markers whose
  // class merely begins that way, such as a numbered one.
  const std::string buscado = "class=\"" + clase + "\"";
  for (std::size_t i = svg.find(buscado); i != std::string::npos; i = svg.find(buscado, i + 1)) ++n;
  return n;
}

// Takes the two ticks farthest apart, so that the rounding of their pixels weighs least on what is
// read between them. The list must not be empty: the check on its size records a failure but does
// not stop the function.
Escala escalaDe(const std::vector<std::pair<double, double>>& m) {
  EXPECT_GE(m.size(), 3u);
  return {m.front().first, m.front().second, m.back().first, m.back().second};
}

// The points of the first polyline of exactly that class, in the order drawn. A point's index is
// therefore the index of its row, less any rows the view leaves out.
std::vector<std::pair<double, double>> puntos(const std::string& svg, const std::string& clase) {
  const std::size_t i = svg.find("<polyline class=\"" + clase + "\"");
  EXPECT_NE(i, std::string::npos) << clase;
  std::vector<std::pair<double, double>> todos;
  const std::string lista = atributo(svg, i, "points");
  const char* p = lista.c_str();
  char* fin = nullptr;
  while (*p) {
    const double x = std::strtod(p, &fin);
    // The first strtod stops at the comma between x and y, and fin + 1 steps over it. The spaces
    // after the pair are skipped before the next turn, so trailing spaces do not yield a false
    // point.
    const double y = std::strtod(fin + 1, &fin);
    todos.emplace_back(x, y);
    p = fin;
    while (*p == ' ') ++p;
  }
  return todos;
}

// The length of the UTF-8 sequence starting at xml[i], or 0 when there is none.
std::size_t largoUtf8(const std::string& xml, std::size_t i) {
  const unsigned char c = static_cast<unsigned char>(xml[i]);
  const std::size_t n = c >= 0xf0 && c < 0xf5 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 ? 2 : 0;
  // Bytes from 0x80 to 0xc1 cannot start a sequence: they are continuation bytes or leads of
  // overlong forms. The length is also checked against the end of the text here, before the loop
  // reads the bytes that follow.
  if (c < 0xc2 || i + n > xml.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    // A continuation byte has 10 as its two top bits. For the two bytes 0xc3 0xb1, n is 2 and 0xb1
    // & 0xc0 is 0x80, so the function returns 2.
    if ((static_cast<unsigned char>(xml[i + k]) & 0xc0) != 0x80) return 0;
  }
  return n;
}

// Start and end tags balance, attributes are quoted, text holds no raw
// markup characters and the whole is valid UTF-8 without control characters.
bool bienFormado(const std::string& xml) {
  // The names of the elements still open, innermost last. An end tag must match the last one,
  // which also catches elements that overlap instead of nesting.
  std::vector<std::string> abiertas;
  for (std::size_t i = 0; i < xml.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(xml[i]);
    if (c >= 0x80) {
      const std::size_t n = largoUtf8(xml, i);
      if (n == 0) return false;
      // The loop adds one more, so i lands on the byte after the sequence.
      i += n - 1;
      continue;
    }
    if (c == 0x7f || (c < 0x20 && c != '\n')) return false;
    // compare returns zero on a match, so the condition holds only when none of the five
    // predefined entities starts here. Numeric references such as &#10; are refused too.
    if (c == '&' && xml.compare(i, 4, "&lt;") && xml.compare(i, 4, "&gt;") &&
        xml.compare(i, 5, "&amp;") && xml.compare(i, 6, "&quot;") && xml.compare(i, 6, "&apos;")) {
      return false;
    }
    // A '>' that closes a tag is never seen here, because the loop jumps past each tag it has
    // read. One met here stands in the text, which XML itself would allow but this check does not.
    if (c == '>') return false;
    if (c != '<') continue;
    std::size_t fin = i + 1;
    // Looks for the end of the tag, passing over any '>' inside a quoted value. A '<' outside
    // quotes means the tag was never closed, and reaching the end of the text means the same or an
    // unclosed quote.
    for (bool comillas = false; fin < xml.size() && (comillas || xml[fin] != '>'); ++fin) {
      if (xml[fin] == '"') comillas = !comillas;
      if (!comillas && xml[fin] == '<') return false;
    }
    if (fin == xml.size()) return false;
    const std::string etiqueta = xml.substr(i + 1, fin - i - 1);
    const std::string nombre = etiqueta.substr(0, etiqueta.find_first_of(" /"));
    // The XML declaration opens nothing and closes nothing, so it leaves the stack as it is. A tag
    // that ends in '/' closes itself and is not pushed either.
    if (etiqueta[0] == '?') {
    } else if (etiqueta[0] == '/') {
      if (abiertas.empty() || abiertas.back() != etiqueta.substr(1)) return false;
      abiertas.pop_back();
    } else if (etiqueta.back() != '/') {
      abiertas.push_back(nombre);
    }
    i = fin;
  }
  return abiertas.empty();
}

// The table is read a second time beside the picture, and each point is compared with its row
// through the scale the tick labels show. A wrong label therefore fails as surely as a misplaced
// curve, and the test needs no knowledge of margins or panel sizes.
TEST(GraficarEspectro, LosPuntosVuelvenALaTablaConMedioPixel) {
  const std::string texto = leerArchivo(std::string(CASOS_DIR) + "/elcentro/salida.dat");
  const std::string svg = dibujar(texto);
  Entrada entrada(texto);
  Resultados r;
  std::string error;
  ASSERT_TRUE(leerResultados(entrada.get(), r, error));
  ASSERT_EQ(r.filas.size(), 50u);
  EXPECT_EQ(r.identificacion, "El Centro 1940 Imperial Valley, NS (S00E), USC&GS, Peknold Version");
  EXPECT_EQ(r.amortiguamiento, 0.05);
  EXPECT_EQ(r.ag_max, 0.31882);

  const Escala x = escalaDe(marcas(svg, "tick-x", "x1"));
  const Escala aceleracion = escalaDe(marcas(svg, "tick-y-aceleracion", "y1"));
  const Escala desplazamiento = escalaDe(marcas(svg, "tick-y-desplazamiento", "y1"));
  // For each curve, the column of the table it draws and the axis it is read on. Psa and Sa share
  // the acceleration axis, and Sd has the axis of the other panel.
  const std::map<std::string, std::pair<double FilaEspectro::*, const Escala*>> lineas = {
      {"Psa", {&FilaEspectro::Psa, &aceleracion}},
      {"Sa", {&FilaEspectro::Sa, &aceleracion}},
      {"Sd", {&FilaEspectro::Sd, &desplazamiento}},
  };
  for (const auto& [clase, campoEscala] : lineas) {
    const auto p = puntos(svg, clase);
    ASSERT_EQ(p.size(), r.filas.size()) << clase;
    for (std::size_t i = 0; i < p.size(); ++i) {
      EXPECT_NEAR(p[i].first, x.pixel(r.filas[i].T), 0.5) << clase << " " << i;
      EXPECT_NEAR(p[i].second, campoEscala.second->pixel(r.filas[i].*campoEscala.first), 0.5)
          << clase << " " << i;
    }
  }
  const std::size_t marca = svg.find("<circle class=\"ag_max\"");
  ASSERT_NE(marca, std::string::npos);
  // The peak ground acceleration is marked at period zero, the limit where a very stiff structure
  // moves with the ground.
  EXPECT_NEAR(std::stod(atributo(svg, marca, "cx")), x.pixel(0.0), 0.5);
  EXPECT_NEAR(std::stod(atributo(svg, marca, "cy")), aceleracion.pixel(r.ag_max), 0.5);
  EXPECT_NE(svg.find(">Espectro de respuesta el\xc3\xa1stico, 5 % de amortiguamiento<"),
            std::string::npos);
  EXPECT_NE(svg.find(">Per\xc3\xadodo T (s)<"), std::string::npos);
  EXPECT_NE(svg.find(">\xce\xbe = 5 %, \xce\x94t = 0.0200 s, 1560 muestras, precisi\xc3\xb3n 4.00; "
                     "diferencias centrales<"),
            std::string::npos);
  EXPECT_EQ(marcadores(svg, "punto-Psa"), r.filas.size());
  EXPECT_EQ(marcadores(svg, "punto-Sa"), r.filas.size());
  EXPECT_EQ(marcadores(svg, "punto-Sd"), r.filas.size());
  EXPECT_NE(svg.find(">El Centro 1940 Imperial Valley, NS (S00E), USC&amp;GS, Peknold Version<"),
            std::string::npos);
  EXPECT_TRUE(bienFormado(svg));
}

// The pictures kept with the documentation must match byte for byte, so any change to the drawing,
// even one of spacing, fails here until they are made again. The plain view goes through the
// single-spectrum entry, the other two through the one that takes a list and options.
TEST(GraficarEspectro, ElDibujoDeLaDocumentacionEstaAlDia) {
  const std::string resultados = leerArchivo(std::string(CASOS_DIR) + "/elcentro/salida.dat");
  EXPECT_EQ(dibujar(resultados), leerArchivo(std::string(DOCS_DIR) + "/elcentro-1940-ns.svg"));
  const std::pair<Vista, const char*> vistas[] = {{Vista::kLog, "log"},
                                                  {Vista::kTripartito, "tripartito"}};
  for (const auto& [vista, nombre] : vistas) {
    Entrada entrada(resultados);
    Resultados r;
    std::string error;
    ASSERT_TRUE(leerResultados(entrada.get(), r, error));
    Salida salida;
    dibujar(salida.get(), {r}, {vista});
    EXPECT_EQ(salida.texto(),
              leerArchivo(std::string(DOCS_DIR) + "/elcentro-1940-ns-" + nombre + ".svg"))
        << "make docs lo dibuja de nuevo";
  }
}

TEST(GraficarEspectro, TextoHostilSigueBienFormado) {
  std::string texto = leerArchivo(std::string(CASOS_DIR) + "/corto/salida.dat");
  const std::string id = "Registro corto de prueba";
  // Replaces every occurrence of the identification, since the results text may repeat it. The new
  // text holds markup, both kinds of quote, a control character, a UTF-8 letter and the end mark
  // of a CDATA section, and does not contain the old one, so the loop ends.
  for (std::size_t i = texto.find(id); i != std::string::npos; i = texto.find(id, i + 1)) {
    texto.replace(i, id.size(), "<b>&\"'\x01\xc3\xb1 ]]>");
  }
  EXPECT_TRUE(bienFormado(dibujar(texto)));
}

// The program: what it refuses, and that it then writes no picture.
TEST(GraficarEspectroPrograma, ArchivosQueNoSonUnaTabla) {
  const std::string corto = leerArchivo(std::string(CASOS_DIR) + "/corto/salida.dat");
  std::string danado = corto;
  // Nineteen characters are replaced by nineteen, so only the last digit of one number changes and
  // the columns stay where they were.
  danado.replace(danado.find("  0.150     0.00037"), 19, "  0.150     0.0003x");
  std::string conCola = corto;
  // Inserted just before the line break that opens the 0.200 row, so the 7 becomes a seventh field
  // at the end of the 0.150 row, the fourth of the table.
  conCola.insert(conCola.find("\n  0.200     0.00040"), " 7");
  const std::string cierre = "\n\nTerminado. Cerrando el archivo con los resultados 'Salida.dat'\n";
  // Two ways of having no rows: here the headings of the table stay and its rows go, while in
  // `fallida` the text is cut before the table is announced. The program must tell an empty grid
  // from a run that failed.
  const std::string sinFilas = corto.substr(0, corto.find("\n\n  0.000")) + "\n" + cierre;
  const std::string fallida = corto.substr(0, corto.find("\n Datos para el espectro.")) + cierre;
  const std::pair<std::string, std::string> casos[] = {
      {"hola\n", "no es un archivo de resultados de espectro"},
      {fallida, "no tiene tabla: la corrida no calculo el espectro (vea sus lineas 'Error en')"},
      {sinFilas, "la tabla no tiene filas: la grilla de periodos estaba vacia"},
      {danado,
       "la fila 4 de la tabla (linea 39) esta danada: '  0.150     0.0003x     0.02323"
       "     0.06664     0.01553      0.06633'"},
      {conCola,
       "la fila 4 de la tabla (linea 39) esta danada: '  0.150     0.00037     0.02323"
       "     0.06664     0.01553      0.06633 7'"},
  };
  for (const auto& [resultados, error] : casos) {
    // A new folder for each case, so that a picture found at the end can only have come from this
    // run.
    Carpeta carpeta;
    carpeta.escribir("salida.dat", resultados);
    const std::string orden = "cd " + citado(carpeta.ruta()) + " && " + kGraficar + " 2> err";
    EXPECT_EQ(WEXITSTATUS(std::system(orden.c_str())), 1) << error;
    EXPECT_EQ(leerArchivo(carpeta.ruta() + "/err"),
              "graficar-espectro: salida.dat: " + error + "\n");
    EXPECT_FALSE(std::ifstream(carpeta.ruta() + "/espectro.svg").good()) << error;
  }
}

// With two names and no option, the second is the picture to write.
TEST(GraficarEspectroPrograma, NombresDadosEnLaLineaDeOrdenes) {
  Carpeta carpeta;
  carpeta.copiar(std::string(CASOS_DIR) + "/corto/salida.dat", "r.dat");
  const std::string orden =
      "cd " + citado(carpeta.ruta()) + " && " + kGraficar + " r.dat dibujo.svg";
  EXPECT_EQ(std::system(orden.c_str()), 0);
  EXPECT_TRUE(bienFormado(leerArchivo(carpeta.ruta() + "/dibujo.svg")));
}

}  // namespace

namespace {

std::string corto() { return leerArchivo(std::string(CASOS_DIR) + "/corto/salida.dat"); }

// A results stream of `lineas` blank lines, made as it is read.
class LineasEnBlanco {
 public:
  // The stream calls back into this object through `this`, so the object must stay where it is for
  // as long as the stream is open. It owns the stream and closes it, and whoever takes it from
  // get() must not. Only the read function is set.
  explicit LineasEnBlanco(long lineas) : restantes_(lineas) {
    cookie_io_functions_t funciones = {};
    funciones.read = &LineasEnBlanco::leer;
    archivo_ = fopencookie(this, "r", funciones);
  }
  ~LineasEnBlanco() { std::fclose(archivo_); }
  std::FILE* get() const { return archivo_; }

 private:
  static ssize_t leer(void* propio, char* destino, std::size_t pedido) {
    auto* l = static_cast<LineasEnBlanco*>(propio);
    // Never gives more than is left, so restantes_ cannot fall below zero. Once it reaches zero
    // the function returns 0, which the stream takes as the end of the file.
    const std::size_t n = std::min<std::size_t>(pedido, l->restantes_);
    std::memset(destino, '\n', n);
    l->restantes_ -= static_cast<long>(n);
    return static_cast<ssize_t>(n);
  }
  long restantes_;
  std::FILE* archivo_;
};

// On Linux ru_maxrss is the highest resident memory of the process so far, in kilobytes. It never
// falls, so a difference between two calls shows only growth past the earlier peak.
long memoriaMaximaKB() {
  rusage uso;
  getrusage(RUSAGE_SELF, &uso);
  return uso.ru_maxrss;
}

TEST(GraficarEspectro, LaMemoriaNoCreceConElArchivo) {
  const long antes = memoriaMaximaKB();
  // Forty million line breaks served from a counter: the input itself takes no memory, so any
  // growth measured comes from the reading.
  LineasEnBlanco blancos(40L * 1000 * 1000);
  Resultados r;
  std::string error;
  EXPECT_FALSE(leerResultados(blancos.get(), r, error));
  EXPECT_EQ(error, "no es un archivo de resultados de espectro");
  if (kMideMemoria) {
    EXPECT_LT(memoriaMaximaKB() - antes, 50 * 1024);  // whole lines kept would take over 1 GB
  }
}

// The failures are set from the very start to five characters before the end: before any text, in
// the heading, at a row and after the rows. In each the reader must report the failed read, and
// not a file of another kind, a damaged row or a good table that is merely short.
TEST(GraficarEspectro, UnaLecturaFallidaNoEsUnArchivo) {
  const std::string texto = corto();
  for (std::size_t k :
       {std::size_t{0}, std::size_t{100}, texto.find("  0.150"), texto.size() - 5}) {
    EntradaQueFalla entrada(texto, k);
    Resultados r;
    std::string error;
    EXPECT_FALSE(leerResultados(entrada.get(), r, error)) << k;
    EXPECT_EQ(error, "fallo la lectura: Input/output error") << k;
  }
}

// The program's first look at the file (is it a pair's?) is a read too: one
// that fails there is an error, not a file read again as if it had not.
TEST(GraficarEspectro, UnaPrimeraLecturaFallidaEsUnError) {
  if (std::system("command -v strace > /dev/null") != 0) GTEST_SKIP() << "sin strace";
  Carpeta carpeta;
  carpeta.copiar(std::string(CASOS_DIR) + "/elcentro/salida.dat", "salida.dat");
  // strace makes only the first read of salida.dat fail, with EIO, and lets the later ones
  // through. A program that ignored that failure would go on to read the file and draw it, so the
  // absence of the picture is part of the check.
  const Ejecucion e = carpeta.ejecutarOrden(
      "strace -o /dev/null -P salida.dat -e trace=read -e inject=read:error=EIO:when=1 " +
      kGraficar + " 2> errores.txt");
  EXPECT_EQ(e.estado, 1);
  EXPECT_NE(e.errores.find("salida.dat: fallo la lectura: Input/output error"), std::string::npos)
      << e.errores;
  EXPECT_FALSE(std::filesystem::exists(carpeta.ruta() + "/espectro.svg"));
}

// Any table espectro writes is drawn (--sin-limites computes up to 100,000
// periods); one row more cannot be a results file.
TEST(GraficarEspectro, MasFilasQueLosPeriodosDeEspectroNoEsUnArchivo) {
  std::string texto = corto();
  const std::string fila = "\n  0.300     0.00047     0.02467     0.02123     0.00993      0.02120";
  std::string filas;
  // The short table has 7 rows, so 100000 - 7 + 1 = 99,994 copies bring it to 100,001, one past
  // the limit. The copies all repeat the period 0.300, so this also needs the reader to accept
  // equal periods.
  for (int i = 0; i < 100000 - 7 + 1; ++i) filas += fila;  // 100,001 rows
  texto.insert(texto.find(fila) + fila.size(), filas);
  Entrada entrada(texto);
  Resultados r;
  std::string error;
  EXPECT_FALSE(leerResultados(entrada.get(), r, error));
  EXPECT_EQ(error,
            "la tabla tiene mas de 100000 filas: no es un archivo de resultados de espectro");
  texto.erase(texto.find(fila), fila.size());  // 100,000 rows: drawn
  Entrada todas(texto);
  Resultados rTodas;
  EXPECT_TRUE(leerResultados(todas.get(), rTodas, error)) << error;
  EXPECT_EQ(rTodas.filas.size(), 100000u);
}

// A run whose response overflowed leaves its first rows and then the
// reason: a failed run, not a damaged row.
TEST(GraficarEspectro, UnaCorridaQueFalloTrasAlgunasFilas) {
  // Keeps only the row of period 0.000 and puts the error line where the others stood, hence the
  // \"1 filas\" in the message. The comparison below with rfind at position 0 asks only that the
  // message begin that way.
  std::string texto = corto();
  const std::size_t desde = texto.find("\n  0.050");
  const std::size_t hasta = texto.find("\n\nTerminado");
  texto.replace(desde, hasta - desde,
                "\nError en 'Datos.dat': la respuesta al periodo 0.05 s excede el rango de los "
                "numeros de doble precision (las muestras del registro son demasiado grandes); "
                "no se puede tabular.");
  Entrada entrada(texto);
  Resultados r;
  std::string error;
  EXPECT_FALSE(leerResultados(entrada.get(), r, error));
  EXPECT_EQ(error.rfind("la corrida fallo despues de 1 filas y no dejo un espectro: 'Error en "
                        "'Datos.dat': la respuesta al periodo 0.05 s",
                        0),
            0u)
      << error;
}

TEST(GraficarEspectro, ValoresQueNingunEjeAbarca) {
  std::string texto = corto();
  // Replaces the period alone, the seven characters \"  0.300\". 1.6e308 is still a finite double,
  // close to the largest there is, so the reading accepts it and the refusal has to come from
  // dibujable.
  texto.replace(texto.find("  0.300     0.00047"), 7, "  1.6e308");
  Entrada entrada(texto);
  Resultados r;
  std::string error;
  ASSERT_TRUE(leerResultados(entrada.get(), r, error)) << error;
  EXPECT_FALSE(dibujable(r, error));
  EXPECT_EQ(error, "los periodos de la tabla son demasiado grandes o pequenos para dibujar un eje");
}

// Whatever the destination, a failure never removes what stood there, and
// a picture that is written is complete.
TEST(GraficarEspectroPrograma, ElDestinoNuncaSePierde) {
  struct Caso {
    const char* nombre;
    const char* preparar;  // run in the folder, makes the destination "d.svg"
    const char* queda;     // a test(1) expression that must hold afterwards
    int estado;            // -1: 0 or 1 (a read-only file is writable for root)
  };
  // A folder cannot be replaced by a file, and writes to /dev/full fail for want of space, so the
  // first two must fail and leave the folder or the link in place. In the third, the file must be
  // non-empty afterwards, whether it is the earlier one or the new picture.
  const Caso casos[] = {
      {"carpeta", "mkdir d.svg", "-d d.svg", 1},
      {"dispositivo", "ln -s /dev/full d.svg", "-L d.svg", 1},
      {"solo lectura", "echo previo > d.svg && chmod 444 d.svg", "-s d.svg", -1},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Carpeta carpeta;
    carpeta.escribir("salida.dat", corto());
    const std::string cd = "cd " + citado(carpeta.ruta()) + " && ";
    ASSERT_EQ(std::system((cd + caso.preparar).c_str()), 0);
    const int crudo = std::system((cd + kGraficar + " salida.dat d.svg 2> err").c_str());
    const int estado = WEXITSTATUS(crudo);
    // For the read-only file either status is accepted. What was there is checked in both cases,
    // and a picture is looked into only when the program says it wrote one.
    if (caso.estado >= 0) {
      EXPECT_EQ(estado, caso.estado);
    }
    EXPECT_EQ(std::system((cd + "test " + caso.queda).c_str()), 0);
    if (estado == 0) {
      EXPECT_TRUE(bienFormado(leerArchivo(carpeta.ruta() + "/d.svg")));
    }
    // Lists everything in the folder, hidden names included, and drops the three files expected.
    // Anything left would be a temporary file the program did not remove.
    EXPECT_EQ(std::system(
                  (cd + "test -z \"$(ls -A | grep -v -x -e salida.dat -e d.svg -e err)\"").c_str()),
              0);
  }
}

TEST(GraficarEspectroPrograma, UnaTablaQueNoSeDibujaDejaElDibujoAnterior) {
  Carpeta carpeta;
  std::string texto = corto();
  texto.replace(texto.find("  0.300     0.00047"), 7, "  1.6e308");
  carpeta.escribir("salida.dat", texto);
  carpeta.escribir("espectro.svg", "anterior\n");
  // The time limit turns an axis that never ends into a failure: timeout exits with 124, which is
  // not the 1 expected.
  const std::string orden =
      "cd " + citado(carpeta.ruta()) + " && timeout 60 " + kGraficar + " 2> err";
  EXPECT_EQ(WEXITSTATUS(std::system(orden.c_str())), 1);
  EXPECT_EQ(leerArchivo(carpeta.ruta() + "/err"),
            "graficar-espectro: salida.dat: los periodos de la tabla son demasiado grandes o "
            "pequenos para dibujar un eje\n");
  EXPECT_EQ(leerArchivo(carpeta.ruta() + "/espectro.svg"), "anterior\n");
}

}  // namespace

namespace {

// A logarithmic axis as the labels show it.
struct EscalaLog {
  // Like Escala, but linear in the logarithm, so values must be above zero. With ticks of 0.1 at
  // pixel 100 and 10 at pixel 500, the value 1 falls halfway, at 300, and valor(300) gives 1 back.
  double v0, p0, v1, p1;
  double pixel(double v) const {
    return p0 + (std::log10(v) - std::log10(v0)) / (std::log10(v1) - std::log10(v0)) * (p1 - p0);
  }
  double valor(double p) const {
    return std::pow(10.0,
                    std::log10(v0) + (p - p0) / (p1 - p0) * (std::log10(v1) - std::log10(v0)));
  }
};

// Two ticks are enough here, since a logarithmic axis may label only its decades and a short range
// holds few of them.
EscalaLog escalaLogDe(const std::vector<std::pair<double, double>>& m) {
  EXPECT_GE(m.size(), 2u);
  return {m.front().first, m.front().second, m.back().first, m.back().second};
}

// Keeps the order of the texts, which is the order the numbered classes and the legend follow.
std::vector<Resultados> leidos(const std::vector<std::string>& textos) {
  std::vector<Resultados> espectros;
  for (const std::string& t : textos) {
    Entrada entrada(t);
    Resultados r;
    std::string error;
    EXPECT_TRUE(leerResultados(entrada.get(), r, error)) << error;
    espectros.push_back(r);
  }
  return espectros;
}

// Asks dibujable about the whole set and its options before drawing, because what can be drawn
// depends on the view. As in the other helpers that return a value, a refusal is recorded and the
// drawing is still attempted.
std::string dibujarCon(const std::vector<std::string>& textos, const OpcionesDibujo& o) {
  const std::vector<Resultados> espectros = leidos(textos);
  std::string error;
  EXPECT_TRUE(dibujable(espectros, o, error)) << error;
  Salida salida;
  dibujar(salida.get(), espectros, o);
  return salida.texto();
}

Resultados elCentro() {
  Entrada entrada(leerArchivo(std::string(CASOS_DIR) + "/elcentro/salida.dat"));
  Resultados r;
  std::string error;
  EXPECT_TRUE(leerResultados(entrada.get(), r, error));
  return r;
}

TEST(GraficarEspectro, VistaLogaritmica) {
  const Resultados r = elCentro();
  const std::string svg =
      dibujarCon({leerArchivo(std::string(CASOS_DIR) + "/elcentro/salida.dat")}, {Vista::kLog});
  EXPECT_TRUE(bienFormado(svg));
  const auto ticks = marcas(svg, "tick-x", "x1");
  ASSERT_EQ(ticks.size(), 3u);  // decades 0.01, 0.1, 1 and 10 hold 0.1 to 4.9 s
  EXPECT_EQ(ticks.front().first, 0.1);
  EXPECT_EQ(ticks.back().first, 10.0);
  const EscalaLog x = escalaLogDe(ticks);
  const Escala aceleracion = escalaDe(marcas(svg, "tick-y-aceleracion", "y1"));
  const auto p = puntos(svg, "Psa");
  // The row of period zero has no place on a logarithmic axis, so point i belongs to row i + 1 in
  // the comparisons below: 49 points for 50 rows.
  ASSERT_EQ(p.size(), r.filas.size() - 1);  // T = 0 left out
  for (std::size_t i = 0; i < p.size(); ++i) {
    EXPECT_NEAR(p[i].first, x.pixel(r.filas[i + 1].T), 0.5) << i;
    EXPECT_NEAR(p[i].second, aceleracion.pixel(r.filas[i + 1].Psa), 0.5) << i;
  }
  const std::size_t marca = svg.find("<circle class=\"ag_max\"");
  ASSERT_NE(marca, std::string::npos);
  // Only the height of the marker is compared, against the acceleration axis, which stays linear
  // in this view. Its period is zero, and the axis has no pixel for that.
  EXPECT_NEAR(std::stod(atributo(svg, marca, "cy")), aceleracion.pixel(r.ag_max), 0.5);
}

// Every point read on the diagonals gives its row's Sd and Psa; every
// diagonal is the line of its label.
TEST(GraficarEspectro, VistaTripartita) {
  const Resultados r = elCentro();
  const std::string svg = dibujarCon({leerArchivo(std::string(CASOS_DIR) + "/elcentro/salida.dat")},
                                     {Vista::kTripartito});
  EXPECT_TRUE(bienFormado(svg));
  const EscalaLog x = escalaLogDe(marcas(svg, "tick-x", "x1"));
  const EscalaLog y = escalaLogDe(marcas(svg, "tick-y-psv", "y1"));
  const double dosPi = 6.2831852, g = 9.80665;
  // Half a pixel on a log axis of about 170 pixels a decade: 0.7 % of the value.
  const double tolerancia = 0.008;
  for (const char* clase : {"diag-sd", "diag-psa"}) {
    int vistas = 0;
    const std::string inicio = std::string("<g class=\"") + clase + "\">";
    for (std::size_t i = svg.find(inicio); i != std::string::npos; i = svg.find(inicio, i + 1)) {
      ++vistas;
      const std::size_t l = svg.find("<line", i);
      const std::size_t t = svg.find('>', svg.find("<text", i)) + 1;
      const double rotulo = std::stod(svg.substr(t));
      for (const char* extremo : {"1", "2"}) {
        const double T = x.valor(std::stod(atributo(svg, l, std::string("x") + extremo)));
        const double Psv = y.valor(std::stod(atributo(svg, l, std::string("y") + extremo)));
        // Reads a point of the chart back as the label does: Sd = Psv T / 2 pi, and Psa = Psv 2 pi
        // / (T g) in units of g. The sixth character tells the two classes apart, 's' in
        // \"diag-sd\" and 'p' in \"diag-psa\". Both ends of the line must give the same value,
        // which fixes its slope as well as its position.
        const double leido = clase[5] == 's' ? Psv * T / dosPi : Psv * dosPi / (T * g);
        EXPECT_NEAR(leido / rotulo, 1.0, tolerancia) << clase << " " << rotulo;
      }
    }
    // Without this, a picture with no diagonals would pass, since the loop above would have
    // nothing to compare.
    EXPECT_GE(vistas, 3) << clase;
  }
  const auto p = puntos(svg, "Psv");
  ASSERT_EQ(p.size(), r.filas.size() - 1);
  for (std::size_t i = 0; i < p.size(); ++i) {
    const FilaEspectro& f = r.filas[i + 1];
    const double T = x.valor(p[i].first), Psv = y.valor(p[i].second);
    // Twice the tolerance, since T and Psv each bring their own rounding to the pixel and the
    // table's digits are rounded as well.
    EXPECT_NEAR(Psv * T / dosPi / f.Sd, 1.0, 2 * tolerancia) << i;
    EXPECT_NEAR(Psv * dosPi / (T * g) / f.Psa, 1.0, 2 * tolerancia) << i;
  }
}

// A results text with the rows given, each "T Sd Sv Sa Psv Psa".
std::string conFilas(const std::string& identificacion, const std::vector<std::string>& filas) {
  std::string t = corto();
  // The longer text picks out the identification that stands right before the line of the maximum,
  // but only its own 24 characters are replaced, so the lines after it stay. The damping is left
  // as in the short case, 2 %.
  t.replace(t.find("Registro corto de prueba\n \n\nMaxima"), 24, identificacion);
  // Cuts everything from the first row to the end of the text, including the closing line, which
  // is put back after the new rows.
  t.erase(t.find("\n\n  0.000"));
  t += "\n";
  for (const std::string& f : filas) t += "\n  " + f;
  return t + "\n\nTerminado. Cerrando el archivo con los resultados 'Salida.dat'\n";
}

TEST(GraficarEspectro, VariosEspectrosConSuLeyenda) {
  const std::string a =
      conFilas("Primero", {"0.100 0.01 0.1 0.2 0.1 0.4", "0.200 0.02 0.1 0.3 0.2 0.5"});
  const std::string b =
      conFilas("Segundo", {"0.100 0.02 0.1 0.6 0.1 0.7", "0.300 0.03 0.1 0.1 0.2 0.2"});
  const std::string svg = dibujarCon({a, b}, {});
  EXPECT_TRUE(bienFormado(svg));
  EXPECT_NE(svg.find(">Primero (2 %)<"), std::string::npos);
  EXPECT_NE(svg.find(">Segundo (2 %)<"), std::string::npos);
  const Escala aceleracion = escalaDe(marcas(svg, "tick-y-aceleracion", "y1"));
  // The second row of the first file has Psa 0.5 and the first row of the second has 0.7. The two
  // grids differ at their second period, which is allowed as long as no mean is asked for.
  EXPECT_NEAR(puntos(svg, "Psa-1")[1].second, aceleracion.pixel(0.5), 0.5);
  EXPECT_NEAR(puntos(svg, "Psa-2")[0].second, aceleracion.pixel(0.7), 0.5);
  EXPECT_EQ(svg.find("class=\"Psa\""), std::string::npos);
}

// Psa 0.1, 0.2 and 0.6 g: mean 0.3 g, sample standard deviation
// sqrt((0.04 + 0.01 + 0.09) / 2) = 0.264575 g.
TEST(GraficarEspectro, MediaYDesviacionDeUnaSuite) {
  const std::string a = conFilas("A", {"0.100 0.01 0.1 0.1 0.1 0.1", "0.200 0.04 0.1 0.2 0.2 1.0"});
  const std::string b = conFilas("B", {"0.100 0.02 0.1 0.2 0.1 0.2", "0.200 0.04 0.1 0.2 0.2 1.0"});
  const std::string c = conFilas("C", {"0.100 0.06 0.1 0.6 0.1 0.6", "0.200 0.04 0.1 0.2 0.2 1.0"});
  OpcionesDibujo media;
  media.media = true;
  const std::string svg = dibujarCon({a, b, c}, media);
  EXPECT_TRUE(bienFormado(svg));
  const Escala aceleracion = escalaDe(marcas(svg, "tick-y-aceleracion", "y1"));
  const Escala desplazamiento = escalaDe(marcas(svg, "tick-y-desplazamiento", "y1"));
  EXPECT_NEAR(puntos(svg, "Psa-media")[0].second, aceleracion.pixel(0.3), 0.5);
  EXPECT_NEAR(puntos(svg, "Psa-media-mas")[0].second, aceleracion.pixel(0.564575), 0.5);
  EXPECT_NEAR(puntos(svg, "Psa-media-menos")[0].second, aceleracion.pixel(0.035425), 0.5);
  // The three records agree at 0.200 s, so the deviation is zero there and the upper edge of the
  // band meets the mean at 1.0 g.
  EXPECT_NEAR(puntos(svg, "Psa-media-mas")[1].second, aceleracion.pixel(1.0), 0.5);
  // (0.01 + 0.02 + 0.06) / 3 = 0.03.
  EXPECT_NEAR(puntos(svg, "Sd-media")[0].second, desplazamiento.pixel(0.03), 0.5);
  EXPECT_NE(svg.find("class=\"Psa-registro-3\""), std::string::npos);
  EXPECT_NE(svg.find(">registros (3)<"), std::string::npos);
}

// On log axes the mean is the geometric one and the band log-normal: Psa
// 0.01 and 1 g give 0.1 g, and ln 100 / sqrt(2) = 3.256347 for the sample
// deviation of the logarithms, 0.1 e^(+-3.256347) = 2.595455 and 0.003852888 g:
// both sides above zero, where the arithmetic mean less a deviation is not.
// A period where a record has Psa 0 has neither.
TEST(GraficarEspectro, EnEjesLogaritmicosLaMediaGeometrica) {
  const std::vector<std::string> textos = {
      conFilas("A", {"0.100 0.01 0.1 0.1 0.1 0.01", "0.200 0.04 0.1 0.2 0.2 0.0"}),
      conFilas("B", {"0.100 0.02 0.1 0.2 0.1 1.0", "0.200 0.04 0.1 0.2 0.2 1.0"})};
  const MediaYDesviacion m = mediaYDesviacionLogaritmica(leidos(textos), &FilaEspectro::Psa);
  EXPECT_NEAR(m.media[0], 0.1, 1e-15);
  EXPECT_NEAR(m.desviacion[0], 3.2563470670302932, 1e-12);
  EXPECT_NEAR(m.media[0] * std::exp(m.desviacion[0]), 2.595455, 1e-6);
  // The second period holds a Psa of 0, which has no logarithm. Its mean is marked as NaN, and the
  // drawn curve then has one point instead of two.
  EXPECT_TRUE(std::isnan(m.media[1]));
  for (const Vista vista : {Vista::kLogLog, Vista::kTripartito}) {
    OpcionesDibujo o;
    o.media = true;
    o.vista = vista;
    const std::string svg = dibujarCon(textos, o);
    EXPECT_NE(svg.find(">media geométrica<"), std::string::npos);
    EXPECT_NE(svg.find(">media geométrica ×÷ e^σ (σ de ln)<"), std::string::npos);
    // Psv is above zero at both periods; Psa is zero at the second in one.
    const bool psa = vista == Vista::kLogLog;
    EXPECT_EQ(puntos(svg, psa ? "Psa-media-menos" : "Psv-media-menos").size(), psa ? 1u : 2u);
  }
}

TEST(GraficarEspectroPrograma, VariosArchivosYSusErrores) {
  Carpeta carpeta;
  carpeta.escribir("a.dat",
                   conFilas("A", {"0.100 0.01 0.1 0.1 0.1 0.1", "0.200 0.04 0.1 0.2 0.2 1.0"}));
  carpeta.escribir("b.dat",
                   conFilas("B", {"0.100 0.02 0.1 0.2 0.1 0.2", "0.200 0.04 0.1 0.2 0.2 1.0"}));
  carpeta.escribir("c.dat",
                   conFilas("C", {"0.100 0.06 0.1 0.6 0.1 0.6", "0.250 0.04 0.1 0.2 0.2 1.0"}));
  struct Caso {
    const char* argumentos;
    int estado;
    const char* errores;
    const char* dibujo;  // the picture that must exist afterwards, or none
  };
  // The third file has 0.250 where the others have 0.200, so any mean that includes it is refused.
  // In the case of two names without -o, the second would be the picture, and the program refuses
  // to write over an existing file that is not an .svg.
  const Caso casos[] = {
      {"a.dat b.dat c.dat -o suite.svg", 0, "", "suite.svg"},
      {"--log --media a.dat b.dat -o media.svg", 0, "", "media.svg"},
      {"--tripartito a.dat", 0, "", "espectro.svg"},
      {"--media a.dat b.dat c.dat -o no.svg", 1,
       "graficar-espectro: --media pide una misma grilla de periodos, y la de 'c.dat' no es la "
       "de 'a.dat'\n",
       nullptr},
      {"a.dat b.dat", 2,
       "graficar-espectro: 'b.dat' ya existe y no es un .svg: para varios archivos, de el dibujo "
       "con -o\n",
       nullptr},
      {"--log --tripartito a.dat", 2,
       "graficar-espectro: --log, --loglog y --tripartito no van juntos\n", nullptr},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.argumentos);
    // Removes the pictures of the case before, so that one left over cannot pass for the result of
    // this one.
    std::system(("rm -f " + citado(carpeta.ruta()) + "/*.svg").c_str());
    const Ejecucion e =
        carpeta.ejecutarOrden(kGraficar + " " + caso.argumentos + " 2> errores.txt");
    EXPECT_EQ(e.estado, caso.estado);
    // Compares the message without the usage text that may follow it. When there is none, find
    // gives npos and substr takes the whole.
    EXPECT_EQ(e.errores.substr(0, e.errores.find("uso:")), caso.errores);
    if (caso.dibujo) {
      EXPECT_TRUE(bienFormado(leerArchivo(carpeta.ruta() + "/" + caso.dibujo)));
    } else {
      EXPECT_EQ(std::system(("ls " + citado(carpeta.ruta()) + "/*.svg 2>/dev/null").c_str()) == 0,
                false);
    }
  }
}

// The tables of a whole record on a log grid of 111 periods, as espectro
// writes them, in every view and as a suite.
TEST(GraficarEspectroPrograma, TablasDeRegistrosLargos) {
  Carpeta carpeta;
  const std::string ejemplo = std::string(EJEMPLOS_DIR) + "/alaska-2018-bmr";
  // Both folders get the same input, so the two spectra are equal and the means are drawn with a
  // deviation of zero. What is checked is that every view accepts tables of this size and writes a
  // well-formed picture.
  for (const std::string& xi : std::vector<std::string>{"a", "b"}) {
    std::filesystem::create_directory(carpeta.ruta() + "/" + xi);
    carpeta.copiar(ejemplo + "/Datos.dat", xi + "/Datos.dat");
    carpeta.copiar(ejemplo + "/Aceleracion.dat", xi + "/Aceleracion.dat");
  }
  ASSERT_EQ(carpeta
                .ejecutarOrden(kEspectro + " -q --sin-limites --periodos=0.01:10:111 a b" +
                               " 2> errores.txt")
                .estado,
            0);
  for (const char* vista : {"", "--log ", "--tripartito ", "--media ", "--log --media "}) {
    SCOPED_TRACE(vista);
    const Ejecucion e = carpeta.ejecutarOrden(kGraficar + " " + vista +
                                              "a/salida.dat b/salida.dat -o d.svg 2> errores.txt");
    EXPECT_EQ(e.estado, 0) << e.errores;
    const std::string dibujo = leerArchivo(carpeta.ruta() + "/d.svg");
    EXPECT_TRUE(bienFormado(dibujo));
  }
}

// The command line of graficar-espectro: help and version touch nothing,
// "--" ends the options, and a picture is never given another extension.
TEST(GraficarEspectroPrograma, LineaDeOrdenes) {
  Carpeta carpeta;
  carpeta.escribir("-raro.dat", corto());
  carpeta.escribir("salida.dat", corto());
  ASSERT_EQ(mkfifo((carpeta.ruta() + "/tubo").c_str(), 0600), 0);
  struct Caso {
    const char* argumentos;
    int estado;
    const char* salida;   // the beginning of standard output
    const char* errores;  // the beginning of standard error
    const char* dibujo;   // a picture that must exist afterwards, or none
  };
  const Caso casos[] = {
      {"--help", 0, "uso: graficar-espectro", "", nullptr},
      {"--version", 0, "graficar-espectro 1.1.0\n", "", nullptr},
      {"-o raro.svg -- -raro.dat", 0, "", "", "raro.svg"},
      {"salida.dat x.png", 2, "",
       "graficar-espectro: el dibujo es SVG: de un nombre que termine en .svg, no 'x.png'\n",
       nullptr},
      {"-o x.PNG", 2, "", "graficar-espectro: el dibujo es SVG", nullptr},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.argumentos);
    const Ejecucion e =
        carpeta.ejecutarOrden(kGraficar + " " + caso.argumentos + " > consola.txt 2> errores.txt");
    EXPECT_EQ(e.estado, caso.estado);
    // rfind at position 0 is true only when the text begins with the one expected. An empty
    // expectation matches any output, so those cases do not check that the stream is silent.
    EXPECT_EQ(e.consola.rfind(caso.salida, 0), 0u) << e.consola;
    EXPECT_EQ(e.errores.rfind(caso.errores, 0), 0u) << e.errores;
    if (caso.dibujo) {
      EXPECT_TRUE(bienFormado(leerArchivo(carpeta.ruta() + "/" + caso.dibujo)));
    }
    EXPECT_FALSE(std::filesystem::exists(carpeta.ruta() + "/x.png"));
  }
  // A FIFO takes the picture whatever its name.
  const Ejecucion e =
      carpeta.ejecutarOrden(kGraficar + " salida.dat tubo & cat tubo > visto.svg; wait");
  EXPECT_EQ(e.estado, 0);
  EXPECT_TRUE(bienFormado(leerArchivo(carpeta.ruta() + "/visto.svg")));
}

// The frames of a picture, the upper (or only) panel first.
struct Marco {
  // In SVG y grows downwards, so (x, y) is the upper left corner. A point on the edge counts as
  // inside, since a curve may touch its frame.
  double x, y, ancho, alto;
  bool dentro(double px, double py) const {
    return px >= x && px <= x + ancho && py >= y && py <= y + alto;
  }
};

std::vector<Marco> marcos(const std::string& svg) {
  std::vector<Marco> todos;
  // A frame is recognised by the end of its tag, an unfilled rectangle with this stroke, and its
  // start is then sought backwards. The string must follow the drawing code to the letter: if the
  // colour or the order of the attributes changes there, no frame is found.
  const std::string buscado = "fill=\"none\" stroke=\"#333333\"/>";
  for (std::size_t i = svg.find(buscado); i != std::string::npos; i = svg.find(buscado, i + 1)) {
    const std::size_t r = svg.rfind("<rect", i);
    todos.push_back({std::stod(atributo(svg, r, "x")), std::stod(atributo(svg, r, "y")),
                     std::stod(atributo(svg, r, "width")), std::stod(atributo(svg, r, "height"))});
  }
  return todos;
}

// Every point of every curve and every marker, with the class it belongs to.
std::vector<std::pair<std::string, std::pair<double, double>>> todosLosPuntos(
    const std::string& svg) {
  std::vector<std::pair<std::string, std::pair<double, double>>> todos;
  for (std::size_t i = svg.find("<polyline class=\""); i != std::string::npos;
       i = svg.find("<polyline class=\"", i + 1)) {
    const std::string clase = atributo(svg, i, "class");
    // The points are looked up by class name and not by position, so each polyline of a picture
    // needs a class of its own.
    for (const auto& p : puntos(svg, clase)) todos.push_back({clase, p});
  }
  for (std::size_t i = svg.find("<circle class=\""); i != std::string::npos;
       i = svg.find("<circle class=\"", i + 1)) {
    todos.push_back({atributo(svg, i, "class"),
                     {std::stod(atributo(svg, i, "cx")), std::stod(atributo(svg, i, "cy"))}});
  }
  return todos;
}

// What a picture must not do: put a point outside its panel's frame, or a
// legend over a point (it stands either clear inside a frame, or below all).
void sinEnganos(const std::string& svg) {
  EXPECT_TRUE(bienFormado(svg));
  const std::vector<Marco> m = marcos(svg);
  ASSERT_FALSE(m.empty());
  for (const auto& [clase, p] : todosLosPuntos(svg)) {
    // The displacement curves and their markers belong to the lower panel and the rest to the
    // upper. In a view with a single panel all of them are checked against that one.
    const bool abajo = clase.rfind("Sd", 0) == 0 || clase.rfind("punto-Sd", 0) == 0;
    const Marco& suyo = abajo && m.size() > 1 ? m[1] : m[0];
    EXPECT_TRUE(suyo.dentro(p.first, p.second)) << clase << " en " << p.first << ", " << p.second;
  }
  const std::size_t l = svg.find("<rect class=\"leyenda\"");
  if (l == std::string::npos) return;
  const Marco caja = {std::stod(atributo(svg, l, "x")), std::stod(atributo(svg, l, "y")),
                      std::stod(atributo(svg, l, "width")), std::stod(atributo(svg, l, "height"))};
  const Marco& ultimo = m.back();
  if (caja.y >= ultimo.y + ultimo.alto) return;  // below every panel
  bool enUnMarco = false;
  for (const Marco& marco : m) {
    // Two opposite corners inside the same frame put the whole box inside it. A legend that runs
    // from one panel into the other fails, because no single frame holds both corners.
    enUnMarco = enUnMarco || (marco.dentro(caja.x, caja.y) &&
                              marco.dentro(caja.x + caja.ancho, caja.y + caja.alto));
  }
  EXPECT_TRUE(enUnMarco) << "la leyenda no esta en un marco";
  for (const auto& [clase, p] : todosLosPuntos(svg)) {
    EXPECT_FALSE(caja.dentro(p.first, p.second)) << "la leyenda tapa " << clase;
  }
}

// The label of ag_max (12 px text, some 6.2 px a character) clear of every
// curve: each segment walked a pixel at a time.
void rotuloAgMaxLibre(const std::string& svg) {
  const std::size_t t = svg.find("<text class=\"ag_max\"");
  ASSERT_NE(t, std::string::npos);
  const std::size_t desde = svg.find('>', t) + 1;
  const double largo = static_cast<double>(svg.find('<', desde) - desde);
  const double x = std::stod(atributo(svg, t, "x")), y = std::stod(atributo(svg, t, "y"));
  // The y of a text is its baseline, so the box goes from 11 pixels above it to 3 below, which
  // leaves room for the descenders.
  const Marco rotulo = {x, y - 11, 6.2 * largo, 14};
  for (std::size_t i = svg.find("<polyline class=\""); i != std::string::npos;
       i = svg.find("<polyline class=\"", i + 1)) {
    const std::string clase = atributo(svg, i, "class");
    const auto p = puntos(svg, clase);
    for (std::size_t k = 1; k < p.size(); ++k) {
      const double dx = p[k].first - p[k - 1].first, dy = p[k].second - p[k - 1].second;
      // One step more than the whole pixels of the segment, so each step is shorter than a pixel.
      // A segment of 3 by 4 has length 5 and is walked in 6 steps of 0.83 pixels, and one of no
      // length still has one step, which avoids a division by zero.
      const int pasos = 1 + static_cast<int>(std::hypot(dx, dy));
      for (int j = 0; j <= pasos; ++j) {
        const double f = static_cast<double>(j) / pasos;
        EXPECT_FALSE(rotulo.dentro(p[k - 1].first + f * dx, p[k - 1].second + f * dy))
            << "la curva " << clase << " cruza el rotulo de ag_max";
      }
    }
  }
}

// A file of `n` rows from 0 to 4.9 s whose Psa, Sa and Sd follow `forma`.
std::string tabla(const std::string& identificacion, double amortiguamiento,
                  const std::function<double(double)>& forma, int n = 50) {
  std::vector<std::string> filas;
  for (int i = 0; i < n; ++i) {
    const double T = 0.1 * i, v = forma(T);
    // The fields follow the order of the table, T Sd Sv Sa Psv Psa, with Sd a fifth of the rest.
    // Five decimals are written, so smaller values of `forma` become zero.
    filas.push_back(formato("%.3f %.5f %.5f %.5f %.5f %.5f", T, v / 5, v, v, v, v));
  }
  std::string t = conFilas(identificacion, filas);
  // The 26 characters replaced are the label and its value, as the short case writes them.
  t.replace(t.find("Amortiguamiento = 0.020000"), 26,
            formato("Amortiguamiento = %f", amortiguamiento));
  return t;
}

TEST(GraficarEspectro, LasImagenesNoEnganan) {
  // A bump of 1.2 at 0.5 s that falls to 0.2 at long periods. The twelve records below scale it
  // from 1.0 to 2.1, so their curves run close together and leave little room for the legend.
  const auto pico = [](double T) { return 0.2 + std::exp(-8 * (T - 0.5) * (T - 0.5)); };
  std::vector<std::string> doce;
  for (int k = 0; k < 12; ++k) {
    doce.push_back(
        tabla("El mismo sismo", 0.05, [&](double T) { return (1 + 0.1 * k) * pico(T); }));
  }
  // Two records far apart: the mean minus a deviation is below zero.
  const std::string alto = tabla("Alto", 0.05, [&](double T) { return 3 * pico(T); });
  // At 0.5 s the two records are 3.6 and 0.001: their mean is 1.8005 and their sample deviation
  // 3.599 / sqrt(2) = 2.545, so the lower edge of the band would be at -0.744. It has to stay
  // within the frame all the same.
  const std::string bajo = tabla("Bajo", 0.05, [](double) { return 0.001; });
  OpcionesDibujo media, tripartitoMedia;
  media.media = true;
  tripartitoMedia.media = true;
  tripartitoMedia.vista = Vista::kTripartito;
  OpcionesDibujo log;
  log.vista = Vista::kLog;
  struct Caso {
    const char* nombre;
    std::vector<std::string> textos;
    OpcionesDibujo opciones;
  };
  const Caso casos[] = {
      {"uno", {doce[0]}, {}},
      {"uno log", {doce[0]}, log},
      {"doce", doce, {}},
      {"doce tripartito", doce, tripartitoMedia},
      {"media bajo cero", {alto, bajo}, media},
      {"media bajo cero tripartita", {alto, bajo}, tripartitoMedia},
      {"media de uno", {alto}, media},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    sinEnganos(dibujarCon(caso.textos, caso.opciones));
  }
  // A spectrum that starts flat at ag_max, as short periods do on a log
  // grid: the curve runs where the label would stand beside its point.
  std::string plano = tabla("Plano", 0.05, [](double T) { return T < 1.5 ? 0.3 : 0.3 / T; });
  const std::size_t ag = plano.find("ag_max=") + 7;
  // Sets the peak ground acceleration to the height of the flat part, so the marker stands level
  // with the curve that leaves it.
  plano.replace(ag, plano.find(' ', ag) - ag, "0.300000");
  for (const OpcionesDibujo& vista : {OpcionesDibujo(), log}) {
    const std::string svg = dibujarCon({plano}, vista);
    sinEnganos(svg);
    rotuloAgMaxLibre(svg);
  }
  rotuloAgMaxLibre(dibujarCon({doce[0]}, {}));
  // Twelve files of one identification are told apart, and by more than colour.
  const std::string svg = dibujarCon(doce, {});
  EXPECT_NE(svg.find(">1: El mismo sismo (5 %)<"), std::string::npos);
  EXPECT_NE(svg.find(">12: El mismo sismo (5 %)<"), std::string::npos);
  EXPECT_NE(atributo(svg, svg.find("<polyline class=\"Psa-1\""), "stroke"), "");
  const std::size_t noveno = svg.find("<polyline class=\"Psa-9\"");
  EXPECT_NE(svg.substr(noveno, svg.find('>', noveno) - noveno).find("stroke-dasharray"),
            std::string::npos);
  // The legend names only what is drawn.
  const std::string deUno = dibujarCon({alto}, media);
  // The sample deviation needs at least two records. With one there is no band, so neither its
  // edges nor its line in the legend may appear.
  EXPECT_EQ(deUno.find("desviación"), std::string::npos);
  EXPECT_EQ(deUno.find("Psa-media-mas"), std::string::npos);
  const std::string tri = dibujarCon({alto, bajo}, tripartitoMedia);
  EXPECT_NE(tri.find(">media geométrica ×÷ e^σ (σ de ln)<"), std::string::npos);
  EXPECT_NE(dibujarCon({alto, bajo}, media).find(">media ± 1 desviación estándar<"),
            std::string::npos);
}

// An identification in UTF-8 is kept; a byte that is not UTF-8 is not.
TEST(GraficarEspectro, TextoUtf8) {
  const std::string svg = dibujarCon(
      {tabla("Estaci\xc3\xb3n \xc3\x91u\xc3\xb1oa \xff", 0.05, [](double) { return 0.3; })}, {});
  EXPECT_TRUE(bienFormado(svg));
  // The byte 0xff cannot occur in UTF-8 and is replaced by a question mark instead of being
  // dropped, while the accented letters around it stay as they were.
  EXPECT_NE(svg.find(">Estaci\xc3\xb3n \xc3\x91u\xc3\xb1oa ?<"), std::string::npos);
}

// No two labels of the diagonals of the tripartite view stand together.
TEST(GraficarEspectro, RotulosDeLasDiagonalesApartados) {
  const std::string svg =
      dibujarCon({leerArchivo(std::string(CASOS_DIR) + "/elcentro/salida.dat")}, [] {
        OpcionesDibujo o;
        o.vista = Vista::kTripartito;
        return o;
      }());
  std::vector<std::pair<double, double>> rotulos;
  for (std::size_t i = svg.find("class=\"rotulo-diagonal\""); i != std::string::npos;
       i = svg.find("class=\"rotulo-diagonal\"", i + 1)) {
    // The search for x and y starts at the class attribute, so both must come after it in the tag.
    rotulos.emplace_back(std::stod(atributo(svg, i, "x")), std::stod(atributo(svg, i, "y")));
  }
  ASSERT_GE(rotulos.size(), 6u);
  for (std::size_t a = 0; a < rotulos.size(); ++a) {
    // Starts at a + 1 so that each pair is measured once and no label is compared with itself.
    for (std::size_t b = a + 1; b < rotulos.size(); ++b) {
      EXPECT_GT(
          std::hypot(rotulos[a].first - rotulos[b].first, rotulos[a].second - rotulos[b].second),
          30.0)
          << rotulos[a].first << "," << rotulos[a].second;
    }
  }
}

// A symmetric axis of eleven ticks on a panel of 120 pixels (a history of
// the matching's or of graficar-registro's): its labels, 12 pixels high,
// stand at least 14 apart, zero among them, every tick still a line.
TEST(Lienzo, LosRotulosDeUnPanelBajoNoSeTocan) {
  // The stream allocates this buffer and sets its pointer and length when it is closed, so both
  // are read only after fclose. The buffer belongs to the caller, who frees it once it has been
  // copied.
  char* texto = nullptr;
  std::size_t largo = 0;
  std::FILE* s = open_memstream(&texto, &largo);
  const lienzo::Panel p{90, 70, 680, 120, ejeLineal(150.0), ejeSimetrico(0.1)};
  // Eleven ticks within 120 pixels stand 12 apart or less, below the 14 asked for, so some of the
  // labels must be left out. If the axis gave fewer ticks, the rest of the test would prove
  // nothing.
  ASSERT_EQ(p.ejeY.marcas.size(), 11u);
  lienzo::dibujarEjes(s, p, "tick-y-prueba", "a (g)", true);
  std::fclose(s);
  const std::string svg(texto, largo);
  std::free(texto);
  const std::vector<std::pair<double, double>> m = marcas(svg, "tick-y-prueba", "y1");
  ASSERT_GE(m.size(), 3u);
  bool cero = false;
  for (std::size_t k = 0; k < m.size(); ++k) {
    cero = cero || m[k].first == 0.0;
    if (k > 0) {
      EXPECT_GE(std::fabs(m[k].second - m[k - 1].second), 14.0) << m[k].first;
    }
  }
  EXPECT_TRUE(cero);
  std::size_t lineas = 0;
  for (std::size_t i = svg.find("<line"); i != std::string::npos; i = svg.find("<line", i + 1))
    ++lineas;
  EXPECT_GE(lineas, 11u);
}

TEST(GraficarEspectroPrograma, LaMediaPideUnMismoAmortiguamiento) {
  Carpeta carpeta;
  // The two tables have the same periods and the same values, so the damping alone can be the
  // reason for the refusal.
  carpeta.escribir("a.dat", tabla("A", 0.05, [](double) { return 0.3; }));
  carpeta.escribir("b.dat", tabla("B", 0.02, [](double) { return 0.3; }));
  const Ejecucion e =
      carpeta.ejecutarOrden(kGraficar + " --media a.dat b.dat -o m.svg 2> errores.txt");
  EXPECT_EQ(e.estado, 1);
  EXPECT_EQ(e.errores,
            "graficar-espectro: --media pide un mismo amortiguamiento, y el de 'b.dat' (0.02) no "
            "es el de 'a.dat' (0.05)\n");
  EXPECT_FALSE(std::filesystem::exists(carpeta.ruta() + "/m.svg"));
}

// A value no spectrum reaches gets no axis of thirty-digit labels.
TEST(GraficarEspectro, UnValorEnormeNoTieneEje) {
  std::string texto = tabla("Editado", 0.05, [](double) { return 0.3; });
  // The text found is 9 characters long, so the replacement starts at the Sd of the second row,
  // written \"0.06000\" in 7 characters. Here the period is ordinary and it is a displacement that
  // no axis can take.
  texto.replace(texto.find("\n  0.100 ") + 9, 7, "1e300");
  Entrada entrada(texto);
  Resultados r;
  std::string error;
  ASSERT_TRUE(leerResultados(entrada.get(), r, error)) << error;
  EXPECT_FALSE(dibujable(r, error));
  EXPECT_NE(error.find("demasiado grandes"), std::string::npos) << error;
}

}  // namespace

namespace {

// The results of a pair: each component thin, RotD50 and RotD100 thick,
// RotD00 dashed, in the three views; drawn alone.
TEST(GraficarEspectroPrograma, ElDibujoDeUnPar) {
  Carpeta carpeta;
  const std::string par = std::string(EJEMPLOS_DIR) + "/willow-creek-2012-par";
  for (const char* nombre : {"Datos.dat", "H1.dat", "H2.dat"})
    carpeta.copiar(par + "/" + nombre, nombre);
  ASSERT_EQ(
      carpeta.ejecutarOrden(kEspectro + " --rotd -q --sin-limites --periodos=0.02:5:12").estado, 0);
  for (const char* vista : {"", "--log ", "--tripartito "}) {
    SCOPED_TRACE(vista);
    const Ejecucion e = carpeta.ejecutarOrden(kGraficar + " " + vista +
                                              "salida_rotd.dat -o par.svg 2> errores.txt");
    ASSERT_EQ(e.estado, 0) << e.errores;
    const std::string svg = leerArchivo(carpeta.ruta() + "/par.svg");
    sinEnganos(svg);
    // The tripartite view draws Psv and the other two Psa. The first character is tested before
    // the third because the plain view is an empty string, which has no third one to read.
    const std::string curva = *vista == '-' && vista[2] == 't' ? "Psv" : "Psa";
    for (const char* nombre : {">Psa H1<", ">Psa H2<", ">RotD00<", ">RotD50<", ">RotD100<"}) {
      EXPECT_NE(svg.find(nombre), std::string::npos) << nombre;
    }
    // Gives the tag of curve k up to its points, which is where the width and the dashes are set,
    // so these must come before the points in the tag. The numbers follow the order of the legend:
    // H1, H2, RotD00, RotD50 and RotD100.
    auto etiqueta = [&](int k) {
      const std::size_t i = svg.find("<polyline class=\"" + curva + "-" + std::to_string(k) + "\"");
      EXPECT_NE(i, std::string::npos) << k;
      return svg.substr(i, svg.find("points", i) - i);
    };
    EXPECT_NE(etiqueta(1).find("stroke-width=\"1.2\""), std::string::npos);
    EXPECT_NE(etiqueta(3).find("stroke-dasharray"), std::string::npos);
    EXPECT_NE(etiqueta(4).find("stroke-width=\"3.0\""), std::string::npos);
    EXPECT_NE(etiqueta(5).find("stroke-width=\"3.0\""), std::string::npos);
    // The grid starts at 0.02 s and has no period zero, so all 12 rows are drawn in the
    // logarithmic views too.
    EXPECT_EQ(puntos(svg, curva + "-4").size(), 12u);
  }
  carpeta.copiar(std::string(CASOS_DIR) + "/elcentro/salida.dat", "salida.dat");
  // The results of a pair already hold several curves, so they are neither averaged nor drawn
  // beside another file. Both requests must end with status 1 and leave no picture.
  for (const char* mal : {"--media salida_rotd.dat", "salida.dat salida_rotd.dat"}) {
    const Ejecucion e =
        carpeta.ejecutarOrden(kGraficar + " " + mal + " -o otro.svg 2> errores.txt");
    EXPECT_EQ(e.estado, 1) << mal;
    EXPECT_FALSE(std::filesystem::exists(carpeta.ruta() + "/otro.svg"));
  }
}

}  // namespace
