/*
 * Chooses the records whose scaled spectra, as a set, come closest to a target in ln Sa.
 * seleccionar first takes the library's periods within the range, then passes each record through
 * the filters and scales it, and starts from the records with the least misfit of their own. It
 * then tries, place by place, to swap a chosen record for one outside, judging each swap with
 * errorDeSumas on running sums instead of going through the set again. The sums, the set, its
 * membership flags and the counts per earthquake describe one state and must change together.
 */
#include "seleccion/seleccion.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "formato/texto.h"

namespace {

bool dentro(double v, const std::optional<std::pair<double, double>>& r) {
  return !r || (v >= r->first && v <= r->second);  // NaN passes none
}

// The running sums of a set at each period, for the error of a swap in
// time proportional to the periods.
struct Sumas {
  std::vector<double> x, x2;
};

// Adds over the periods the squared gap between the set's mean and the target and, if weighted,
// that of its standard deviation to sigma. The variance comes from the sums alone: for 1 and 3
// they are 4 and 10, the mean is 2 and the variance (10 - 4·2) / 1 = 2. The max keeps a rounding
// just below 0 out of the square root.
double errorDeSumas(const std::vector<double>& sx, const std::vector<double>& sx2, std::size_t n,
                    const Seleccion& s) {
  double e = 0.0;
  const double N = static_cast<double>(n);
  for (std::size_t k = 0; k < s.periodos.size(); ++k) {
    const double m = sx[k] / N;
    const double dm = m - s.objetivo[k];
    e += dm * dm;
    if (s.peso > 0.0) {
      const double var = std::max(0.0, (sx2[k] - sx[k] * m) / (N - 1.0));
      const double dd = std::sqrt(var) - s.sigma[k];
      e += s.peso * dd * dd;
    }
  }
  return e;
}

}  // namespace

bool seleccionar(const Biblioteca& b, const Objetivo& objetivo, const PedidoSeleccion& p,
                 Seleccion& s, std::string& error) {
  s = Seleccion();
  std::vector<std::size_t> columnas;
  for (std::size_t k = 0; k < b.periodos.size(); ++k) {
    const double T = b.periodos[k];
    // Both ends are included. From here on k counts the selection's periods, and columnas[k] gives
    // the library's column for it.
    if (T < p.desde || T > p.hasta) continue;
    double sa = 0.0;
    if (!saObjetivo(objetivo, T, sa, error)) return false;
    columnas.push_back(k);
    s.periodos.push_back(T);
    s.objetivo.push_back(std::log(sa));
    s.sigma.push_back(objetivo.sigma ? objetivo.sigma(T) : 0.0);
  }
  if (s.periodos.empty()) {
    error = formato("la biblioteca no tiene periodos entre %g y %g s", p.desde, p.hasta);
    return false;
  }
  // A weight given for a target without sigma pulls the dispersion towards 0, as sigma is then 0
  // at each period.
  s.peso = p.pesoSigma ? *p.pesoSigma : (objetivo.sigma ? 1.0 : 0.0);
  // The candidates: through the filters, a spectrum at every period, a
  // factor within bounds; x = ln(s Sa) at each period.
  std::vector<std::size_t> candidatos;
  std::vector<std::vector<double>> x(b.registros.size());
  std::vector<double> factor(b.registros.size()), propio(b.registros.size());
  const Filtros& f = p.filtros;
  s.registros = b.registros.size();
  // Each counter holds the records that passed its step and all those before it, so the drop from
  // one to the next shows which bound removed them.
  for (std::size_t i = 0; i < b.registros.size(); ++i) {
    const Candidato& c = b.registros[i];
    if (!dentro(c.magnitud, f.magnitud)) continue;
    ++s.porMagnitud;
    if (!dentro(c.distancia, f.distancia)) continue;
    ++s.porDistancia;
    if (!dentro(c.vs30, f.vs30)) continue;
    ++s.porVs30;
    // The mechanism is a double compared with ints: 2.0 matches 2, and NaN matches none.
    if (!f.mecanismos.empty() &&
        std::find(f.mecanismos.begin(), f.mecanismos.end(), c.mecanismo) == f.mecanismos.end())
      continue;
    ++s.porMecanismo;
    std::vector<double> r;
    for (std::size_t k = 0; k < columnas.size(); ++k) {
      const double sa = c.sa[columnas[k]];
      // Stops at the first missing ordinate; the short `r` is what drops the record below.
      if (!(sa > 0.0)) break;
      r.push_back(std::log(sa) - s.objetivo[k]);
    }
    if (r.size() != columnas.size()) continue;
    ++s.conEspectro;
    // The shift that minimises the sum of (r + lnS)^2 is minus the mean of r. A spectrum at half
    // the target at each period has r = ln 0.5, so lnS = ln 2 and the factor is 2.
    const double lnS = -std::accumulate(r.begin(), r.end(), 0.0) / static_cast<double>(r.size());
    // In logarithms one test bounds both sides: a maximum of 4 admits factors from 0.25 to 4.
    if (std::fabs(lnS) > std::log(p.factorMaximo)) continue;
    ++s.porFactor;
    double d = 0.0;
    x[i].resize(r.size());
    for (std::size_t k = 0; k < r.size(); ++k) {
      // The misfit left after scaling: residuals of 0.1 and 0.3 give lnS = -0.2 and d = 0.01 +
      // 0.01 = 0.02. x[i] is filled only for candidates and stays empty for the rest.
      d += (r[k] + lnS) * (r[k] + lnS);
      x[i][k] = std::log(c.sa[columnas[k]]) + lnS;
    }
    factor[i] = std::exp(lnS);
    propio[i] = d;
    candidatos.push_back(i);
  }
  const std::size_t n = static_cast<std::size_t>(p.n);
  if (candidatos.size() < n) {
    error = formato(
        "hay %zu candidatos y se piden %d: de %zu registros, %zu pasan la magnitud, "
        "%zu la distancia, %zu Vs30, %zu el mecanismo, %zu tienen Sa en todos los "
        "periodos del rango y %zu un factor entre 1/%g y %g",
        candidatos.size(), p.n, s.registros, s.porMagnitud, s.porDistancia, s.porVs30,
        s.porMecanismo, s.conEspectro, s.porFactor, p.factorMaximo, p.factorMaximo);
    return false;
  }
  // The first set: the best alone, at most K of one earthquake.
  std::vector<std::size_t> orden = candidatos;
  // Stable, so records of equal misfit keep the library's order and the same input gives the same
  // set.
  std::stable_sort(orden.begin(), orden.end(),
                   [&](std::size_t a, std::size_t c) { return propio[a] < propio[c]; });
  std::map<std::string, int> deSismo;
  std::vector<std::size_t> conjunto;
  // `quitado` is 1 when the record that leaves is of the same earthquake. With a limit of 2 and
  // two already in, a third does not fit (2 < 2), but it can replace one of them (2 - 1 < 2).
  const auto cabe = [&](std::size_t i, int quitado) {
    return p.porSismo == 0 || deSismo[b.registros[i].sismo] - quitado < p.porSismo;
  };
  for (std::size_t i : orden) {
    if (conjunto.size() == n) break;
    if (!cabe(i, 0)) continue;
    conjunto.push_back(i);
    ++deSismo[b.registros[i].sismo];
  }
  if (conjunto.size() < n) {
    error = formato(
        "con a lo sumo %d registros de un sismo, los %zu candidatos dan %zu: no "
        "alcanzan los %d pedidos",
        p.porSismo, candidatos.size(), conjunto.size(), p.n);
    return false;
  }
  std::vector<char> enConjunto(b.registros.size(), 0);
  for (std::size_t i : conjunto) enConjunto[i] = 1;
  const std::size_t P = s.periodos.size();
  std::vector<double> sx(P, 0.0), sx2(P, 0.0);
  for (std::size_t i : conjunto)
    for (std::size_t k = 0; k < P; ++k) {
      sx[k] += x[i][k];
      sx2[k] += x[i][k] * x[i][k];
    }
  double actual = errorDeSumas(sx, sx2, n, s);
  std::vector<double> px(P), px2(P);
  for (s.pasadas = 1; s.pasadas <= kPasadasMaximas; ++s.pasadas) {
    bool cambio = false;
    // Each place takes the best swap over all the candidates outside, and it is made at once, so
    // the next place is judged against the set already changed.
    for (std::size_t j = 0; j < n; ++j) {
      const std::size_t fuera = conjunto[j];
      const std::string& suyo = b.registros[fuera].sismo;
      double mejor = actual;
      std::size_t elegido = fuera;
      for (std::size_t c : candidatos) {
        if (enConjunto[c]) continue;
        if (!cabe(c, b.registros[c].sismo == suyo ? 1 : 0)) continue;
        for (std::size_t k = 0; k < P; ++k) {
          px[k] = sx[k] - x[fuera][k] + x[c][k];
          px2[k] = sx2[k] - x[fuera][k] * x[fuera][k] + x[c][k] * x[c][k];
        }
        const double e = errorDeSumas(px, px2, n, s);
        // Strictly less: a tie keeps the record already there, so records of equal effect are not
        // swapped back and forth.
        if (e < mejor) {
          mejor = e;
          elegido = c;
        }
      }
      if (elegido == fuera) continue;
      // The sums formed again from the set, so that rounding does not build up
      // over the swaps.
      enConjunto[fuera] = 0;
      enConjunto[elegido] = 1;
      --deSismo[suyo];
      ++deSismo[b.registros[elegido].sismo];
      conjunto[j] = elegido;
      std::fill(sx.begin(), sx.end(), 0.0);
      std::fill(sx2.begin(), sx2.end(), 0.0);
      for (std::size_t i : conjunto)
        for (std::size_t k = 0; k < P; ++k) {
          sx[k] += x[i][k];
          sx2[k] += x[i][k] * x[i][k];
        }
      actual = errorDeSumas(sx, sx2, n, s);
      cambio = true;
    }
    // A whole pass without a swap means that no single exchange lowers the error; reaching the
    // limit of passes leaves `local` false.
    if (!cambio) {
      s.local = true;
      break;
    }
  }
  // When the loop runs out, its counter is one past the limit, 51 for 50 passes made.
  if (s.pasadas > kPasadasMaximas) s.pasadas = kPasadasMaximas;
  s.error = actual;
  for (std::size_t i : conjunto) {
    std::vector<double> escalado;
    for (std::size_t k = 0; k < P; ++k)
      escalado.push_back(factor[i] * b.registros[i].sa[columnas[k]]);
    s.elegidos.push_back({i, factor[i], propio[i], escalado});
  }
  // Sorted only now, since the swaps leave the set in the order of its places, not of misfit.
  std::stable_sort(s.elegidos.begin(), s.elegidos.end(),
                   [](const Elegido& a, const Elegido& c) { return a.desajuste < c.desajuste; });
  // sx and sx2 still belong to the final set, as they are formed again after each swap. A single
  // record has no spread, and its dispersion is given as 0.
  for (std::size_t k = 0; k < P; ++k) {
    const double m = sx[k] / static_cast<double>(n);
    s.media.push_back(m);
    s.dispersion.push_back(
        n > 1 ? std::sqrt(std::max(0.0, (sx2[k] - sx[k] * m) / static_cast<double>(n - 1))) : 0.0);
  }
  return true;
}
