#include "graficar/escalamiento.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "archivos/lineas.h"
#include "escalamiento/escalar.h"
#include "escalamiento/informe.h"
#include "escalamiento/tablas.h"
#include "formato/texto.h"

namespace {

constexpr std::size_t kLargoMaximo = 1 << 16;

std::string carpetaDe(const std::string& ruta) {
  const std::size_t barra = ruta.rfind('/');
  return barra == std::string::npos ? "" : ruta.substr(0, barra + 1);
}

// What escalamiento.dat states of the scaling it reports.
struct Informe {
  double desde = 0.0, hasta = 0.0, criterio = 0.0;
  std::string objetivo;
  double amortiguamiento = -1.0;  // not stated
  std::string comun;  // the common factor and where it binds, as said under the picture
};

bool leerInforme(const std::string& ruta, Informe& informe, std::string& error) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> archivo(std::fopen(ruta.c_str(), "r"),
                                                          std::fclose);
  if (!archivo) {
    error = "no se pudo abrir '" + ruta + "', que da el rango del escalamiento";
    return false;
  }
  std::string linea;
  bool larga = false, rango = false;
  const std::string objetivo = " Objetivo: ";
  while (leerLineaAcotada(archivo.get(), linea, kLargoMaximo, larga)) {
    if (std::sscanf(linea.c_str(), " Rango de periodos: %lf a %lf s", &informe.desde,
                    &informe.hasta) == 2) {
      rango = true;
    }
    if (linea.compare(0, objetivo.size(), objetivo) == 0) informe.objetivo = linea.substr(objetivo.size());
    std::sscanf(linea.c_str(), " Amortiguamiento: %lf", &informe.amortiguamiento);
    std::sscanf(linea.c_str(), " Criterio: la media escalada, al menos %lf", &informe.criterio);
    double c = 0.0, T = 0.0, razon = 0.0;
    if (std::sscanf(linea.c_str(), " factor comun c = %lf, determinante en T = %lf s", &c, &T) ==
        2) {
      informe.comun = formato("factor común %.4f, determinante en T = %g s", c, T);
    } else if (std::sscanf(linea.c_str(),
                           " no obliga (factor comun c = 1): la menor razon de la media al "
                           "objetivo es %lf, en T = %lf s",
                           &razon, &T) == 2) {
      informe.comun = formato("el criterio no obliga (factor común 1): la media es %.4g veces el "
                              "objetivo en T = %g s",
                              razon, T);
    }
  }
  if (std::ferror(archivo.get())) {
    error = "no se pudo leer '" + ruta + "'";
    return false;
  }
  if (!rango) error = "'" + ruta + "' no da el rango de periodos del escalamiento";
  return rango;
}

// Whether the folder of a row still holds what was scaled, with the target
// given: its record, its damping, and the factor its table gives now.
bool comoSeEscalo(const EspectroRegistro& e, const std::vector<std::string>& fila,
                  const Objetivo& objetivo, const Informe& informe, std::string& error) {
  if (e.identificacion != fila[1]) {
    error = "'" + e.carpeta + "' ya no tiene el registro que se escalo ('" + fila[1] +
            "'): tiene '" + e.identificacion + "'; escale la suite de nuevo";
    return false;
  }
  if (e.amortiguamiento >= 0.0 && informe.amortiguamiento >= 0.0 &&
      e.amortiguamiento != informe.amortiguamiento) {
    error = formato("'%s' tiene ahora un espectro de amortiguamiento %g, y se escalo con %g; "
                    "escale la suite de nuevo",
                    e.carpeta.c_str(), e.amortiguamiento, informe.amortiguamiento);
    return false;
  }
  Escalamiento uno;
  uno.desde = informe.desde;
  uno.hasta = informe.hasta;
  uno.suite = {e};
  const double dicho = numeroDecimal(fila[3].c_str(), nullptr);
  if (!escalar(objetivo, uno, error) || uno.factores.front().factor != dicho) {
    error = formato("'%s': su tabla, con este objetivo, ya no da el factor que se calculo (%.17g)"
                    ": la tabla o el objetivo no son los de ese escalamiento; escale la suite de "
                    "nuevo con el objetivo que quiere dibujar",
                    e.carpeta.c_str(), dicho);
    return false;
  }
  return true;
}

}  // namespace

Resultados curvaDePsa(const std::vector<double>& T, const std::vector<double>& psa,
                      const char* color, const char* trazo, double grosor,
                      const std::string& nombre) {
  Resultados r;
  for (std::size_t i = 0; i < T.size(); ++i) r.filas.push_back(filaDePsa(T[i], psa[i]));
  r.estilo.color = color;
  r.estilo.trazo = trazo;
  r.estilo.grosor = grosor;
  r.estilo.nombre = nombre;
  return r;
}

std::string informeJunto(const std::string& csv) { return carpetaDe(csv) + kArchivoEscalamientoDat; }

bool curvasDeEscalamiento(const std::string& csv, const Objetivo& objetivo,
                          std::vector<Resultados>& curvas, OpcionesDibujo& opciones,
                          std::string& error) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> archivo(std::fopen(csv.c_str(), "r"),
                                                          std::fclose);
  std::string linea;
  bool larga = false;
  if (!archivo || !leerLineaAcotada(archivo.get(), linea, kLargoMaximo, larga) ||
      linea != kCabeceraEscalamiento) {
    error = "'" + csv + "' no es un escalamiento.csv de escalar-registros";
    return false;
  }
  Informe informe;
  const std::string junto = carpetaDe(csv);
  if (!leerInforme(informeJunto(csv), informe, error)) return false;
  if (!informe.objetivo.empty() && informe.objetivo != objetivo.descripcion) {
    error = "'" + informeJunto(csv) + "' es un escalamiento a " + informe.objetivo +
            ", y --objetivo da " + objetivo.descripcion + ": dibujelo con su objetivo";
    return false;
  }
  const double desde = informe.desde, hasta = informe.hasta, criterio = informe.criterio;
  std::vector<double> T, suma;
  std::vector<Resultados> registros;
  std::string medida;
  while (leerLineaAcotada(archivo.get(), linea, kLargoMaximo, larga)) {
    const std::vector<std::string> c = camposCsv(linea);
    if (c.size() != 10) {
      error = "'" + csv + "': una fila no tiene sus 10 campos";
      return false;
    }
    const std::string carpeta = !c[0].empty() && c[0][0] == '/' ? c[0] : junto + c[0];
    EspectroRegistro e;
    if (!leerEspectroDeCarpeta(carpeta, c[2], e, error) ||
        !comoSeEscalo(e, c, objetivo, informe, error)) {
      return false;
    }
    if (T.empty()) {
      T = e.periodos;
      suma.assign(T.size(), 0.0);
    } else if (e.periodos != T) {
      error = "'" + carpeta +
              "': sus periodos no son los del primer registro, y la media se "
              "toma periodo a periodo";
      return false;
    }
    const double factor = numeroDecimal(c[4].c_str(), nullptr);
    for (std::size_t i = 0; i < T.size(); ++i) {
      e.sa[i] *= factor;
      suma[i] += e.sa[i];
    }
    registros.push_back(
        curvaDePsa(T, e.sa, "#b8b8b8", "", 1.0, registros.empty() ? "registros escalados" : ""));
    medida = c[2];
  }
  if (registros.empty()) {
    error = "'" + csv + "' no tiene registros";
    return false;
  }
  std::vector<double> Tobjetivo, sa;
  for (double t : T) {
    if (t >= objetivo.desde && t <= objetivo.hasta) {
      Tobjetivo.push_back(t);
      sa.push_back(objetivo.sa(t));
    }
  }
  curvas = registros;
  std::vector<double> media = suma;
  for (double& m : media) m /= static_cast<double>(registros.size());
  curvas.push_back(curvaDePsa(T, media, "#1f4e9c", "", 3.0, "media escalada"));
  curvas.push_back(curvaDePsa(Tobjetivo, sa, "#000000", "", 2.2, "objetivo"));
  if (criterio > 0.0) {
    for (double& v : sa) v *= criterio;
    curvas.push_back(curvaDePsa(Tobjetivo, sa, "#000000", " stroke-dasharray=\"6,4\"", 1.5,
                                formato("%g × objetivo", criterio)));
  }
  if (!informe.comun.empty()) opciones.pie = informe.comun;
  opciones.sombraDesde = desde;
  opciones.sombraHasta = hasta;
  opciones.titulo = "Escalamiento a " + objetivo.descripcion;
  opciones.subtitulo = formato("%zu registros, medida %s; rango de %g a %g s sombreado",
                               registros.size(), medida.c_str(), desde, hasta);
  return true;
}
