/*
 * Turns a selection and the spectra file beside it into styled curves ready for the log-log view.
 * curvasDeSeleccion reads both CSV files, checks that they name the same records in the same
 * order, computes the set's statistics in ln Sa, and appends the curves from back to front, since
 * they are drawn in that order. `curvas` and `opciones` are touched only once all the input has
 * passed, so a failure leaves them as they were.
 */
#include "graficar/seleccion.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "archivos/lineas.h"
#include "formato/texto.h"
#include "graficar/escalamiento.h"

namespace {

// 1048576, the limit handed to the line reader; a longer line is an error, not cut short.
constexpr std::size_t kLargoMaximo = 1 << 20;
const char* const kDiscontinuo = " stroke-dasharray=\"6,4\"";

// Blank lines are dropped, so indices into `filas` count only lines with content, the header being
// 0.
bool leerTabla(const std::string& ruta, std::vector<std::vector<std::string>>& filas,
               std::string& error) {
  // Closes the file on each way out; the deleter does not run when fopen gave null.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> archivo(std::fopen(ruta.c_str(), "r"),
                                                          std::fclose);
  if (!archivo) {
    error = "no se pudo abrir '" + ruta + "'";
    return false;
  }
  std::string linea;
  bool larga = false;
  while (leerLineaAcotada(archivo.get(), linea, kLargoMaximo, larga)) {
    if (larga) {
      error = "'" + ruta + "' tiene una linea demasiado larga";
      return false;
    }
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    if (!linea.empty()) filas.push_back(camposCsv(linea));
  }
  return true;
}

}  // namespace

std::string espectrosJunto(const std::string& csv) {
  // "a/b/seleccion.csv" gives "a/b/seleccion_espectros.csv"; with no slash the bare name is used,
  // in the current folder.
  const std::size_t barra = csv.rfind('/');
  return (barra == std::string::npos ? "" : csv.substr(0, barra + 1)) + "seleccion_espectros.csv";
}

bool curvasDeSeleccion(const std::string& csv, std::vector<Resultados>& curvas,
                       OpcionesDibujo& opciones, std::string& error) {
  std::vector<std::vector<std::string>> seleccion, espectros;
  if (!leerTabla(csv, seleccion, error) || !leerTabla(espectrosJunto(csv), espectros, error))
    return false;
  // The order matters: the sizes are tested before the header's second field is read.
  if (seleccion.size() < 2 || seleccion[0].size() != 8 || seleccion[0][1] != "registro") {
    error = "'" + csv + "' no es la seleccion de seleccionar-registros";
    return false;
  }
  // One record per row after the header, so at least 1 here.
  const std::size_t n = seleccion.size() - 1;
  // Three leading columns (period, target, sigma), then one for each record.
  if (espectros.size() < 2 || espectros[0].size() != 3 + n) {
    error = "'" + espectrosJunto(csv) + "' no tiene los espectros de los " + std::to_string(n) +
            " registros de '" + csv + "'";
    return false;
  }
  // Column 3 + i must bear the name in row i + 1 of the selection; the same records in another
  // order are refused too.
  for (std::size_t i = 0; i < n; ++i) {
    if (espectros[0][3 + i] != seleccion[i + 1][1]) {
      error = "'" + espectrosJunto(csv) + "' no es de la seleccion de '" + csv + "' (su registro " +
              espectros[0][3 + i] + " donde esta dice " + seleccion[i + 1][1] + ")";
      return false;
    }
  }
  std::vector<double> T, objetivo, sigma;
  std::vector<std::vector<double>> sa(n);
  for (std::size_t k = 1; k < espectros.size(); ++k) {
    const std::vector<std::string>& f = espectros[k];
    if (f.size() != 3 + n) {
      error = formato("'%s', fila %zu: %zu campos y no %zu", espectrosJunto(csv).c_str(), k,
                      f.size(), 3 + n);
      return false;
    }
    std::vector<double> v;
    for (const std::string& x : f) {
      char* fin = nullptr;
      v.push_back(numeroDecimal(x.c_str(), &fin));
      // The whole field must be a number: anything left after it, or a value that is not finite,
      // rejects the file.
      if (*fin != '\0' || !std::isfinite(v.back())) {
        error = formato("'%s', fila %zu: '%s' no es un numero", espectrosJunto(csv).c_str(), k,
                        x.c_str());
        return false;
      }
    }
    T.push_back(v[0]);
    objetivo.push_back(v[1]);
    sigma.push_back(v[2]);
    // Turns the table on its side: the file has a row per period, a curve needs a vector per
    // record, so sa[i][k] is record i at period T[k].
    for (std::size_t i = 0; i < n; ++i) sa[i].push_back(v[3 + i]);
  }
  curvas.clear();
  for (std::size_t i = 0; i < n; ++i)
    curvas.push_back(curvaDePsa(T, sa[i], "#b8b8b8", "", 1.0, i == 0 ? "registros escalados" : ""));
  // The mean and the deviation of ln Sa: the set's geometric mean, and it
  // times e^(+-d).
  std::vector<double> media(T.size()), mas(T.size()), menos(T.size());
  bool conSigma = false;
  for (std::size_t k = 0; k < T.size(); ++k) {
    double s = 0.0, s2 = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      const double l = std::log(sa[i][k]);
      s += l;
      s2 += l * l;
    }
    const double m = s / static_cast<double>(n);
    // s2 - s * m equals the sum of squared deviations from the mean; rounding can leave it
    // slightly negative when the records nearly agree, hence the floor at zero. Records of 0.1 and
    // 0.4 g give a mean of 0.2, d = 0.980 and a band from 0.075 to 0.533. A single record takes 0,
    // which avoids dividing by n - 1 = 0.
    const double d =
        n > 1 ? std::sqrt(std::max(0.0, (s2 - s * m) / static_cast<double>(n - 1))) : 0.0;
    media[k] = std::exp(m);
    mas[k] = std::exp(m + d);
    menos[k] = std::exp(m - d);
    // One period with a positive sigma is enough to draw the target's band; with zeros throughout
    // it would lie on the target itself.
    conSigma = conSigma || sigma[k] > 0.0;
  }
  curvas.push_back(curvaDePsa(T, media, "#1f4e9c", "", 3.0, "media de la seleccion"));
  // Only the upper side carries a text, which names both; the lower one has an empty name.
  if (n > 1) {
    curvas.push_back(curvaDePsa(T, mas, "#1f4e9c", kDiscontinuo, 2.0, "media ± una desviacion"));
    curvas.push_back(curvaDePsa(T, menos, "#1f4e9c", kDiscontinuo, 2.0, ""));
  }
  curvas.push_back(curvaDePsa(T, objetivo, "#000000", "", 2.2, "objetivo"));
  if (conSigma) {
    std::vector<double> arriba(T.size()), abajo(T.size());
    for (std::size_t k = 0; k < T.size(); ++k) {
      // Sigma is in units of ln Sa, so it multiplies and divides: a target of 0.4 g with sigma 0.5
      // gives 0.66 and 0.24 g.
      arriba[k] = objetivo[k] * std::exp(sigma[k]);
      abajo[k] = objetivo[k] * std::exp(-sigma[k]);
    }
    curvas.push_back(curvaDePsa(T, arriba, "#000000", kDiscontinuo, 1.5, "objetivo ± sigma"));
    curvas.push_back(curvaDePsa(T, abajo, "#000000", kDiscontinuo, 1.5, ""));
  }
  opciones.vista = Vista::kLogLog;
  opciones.titulo = "Seleccion de " + std::to_string(n) + " registros";
  // T has at least one period here, as a spectra file with only its header was refused above.
  opciones.subtitulo =
      formato("de %g a %g s, cada registro escalado por su factor", T.front(), T.back());
  return true;
}
