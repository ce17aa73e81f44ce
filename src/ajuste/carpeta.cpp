/*
 * Matches the seed record or pair of one folder to a target spectrum and writes the results beside
 * the seeds. Control runs straight down ajustarCarpeta: find and read the seeds, check them, match
 * them, then open, fill and confirm the outputs together. Each check reports through a string,
 * where empty means it passed, and the first failure returns at once with a one-line reason. The
 * names found at the start fix the order of seeds, components and outputs, so one index serves
 * them all.
 */
#include "ajuste/carpeta.h"

#include <sys/stat.h>

#include <cmath>
#include <utility>

#include "ajuste/ajuste.h"
#include "ajuste/escritura.h"
#include "ajuste/pedido.h"
#include "archivos/identidad.h"
#include "archivos/reemplazo.h"
#include "dominio/escala.h"
#include "formato/ajuste.h"
#include "formato/registro_escrito.h"
#include "formato/texto.h"
#include "medidas/lectura.h"

namespace {

// Uses lstat, which does not follow links, so a link whose target is gone still counts as
// existing.
std::vector<std::string> existentes(const std::vector<std::string>& rutas) {
  std::vector<std::string> r;
  for (const std::string& ruta : rutas) {
    struct stat info;
    if (lstat(ruta.c_str(), &info) == 0) r.push_back(ruta);
  }
  return r;
}

// A folder that failed: why, and those of its results an earlier run left
// that this one did not replace.
ResultadoCarpetaAjuste fallo(const std::string& carpeta, const std::string& razon,
                             std::vector<std::string> anteriores) {
  ResultadoCarpetaAjuste r;
  r.linea = "'" + textoVisible(carpeta) + "': " + razon;
  r.anteriores = std::move(anteriores);
  return r;
}

// For failures before any output is put in place: whatever results the folder holds then come from
// before this run.
ResultadoCarpetaAjuste fallo(const std::string& carpeta, const std::string& razon) {
  return fallo(carpeta, razon, resultadosAnteriores(carpeta));
}

// Takes a fraction: a misfit of 0.053 comes out as "5.3 %".
std::string porciento(double x) { return formato("%.1f %%", 100.0 * x); }

// The seed's files, or why the folder does not hold what the measure asks.
bool entradas(const std::string& carpeta, Medida medida, std::vector<std::string>& nombres,
              std::string& razon) {
  nombres = componentesDe(carpeta);
  // Every measure but kPsa needs two components, so the number of names found decides whether
  // folder and measure agree: one with kPsa, two with the rest.
  const bool par = medida != Medida::kPsa;
  if (nombres.empty()) {
    razon = par ? "no tiene 'H1.dat' y 'H2.dat', el par que pide --medida=" +
                      std::string(nombreDeMedida(medida))
                : "no tiene 'Aceleracion.dat'";
    return false;
  }
  if (par && nombres.size() == 1) {
    razon = "--medida=" + std::string(nombreDeMedida(medida)) +
            " es de un par, 'H1.dat' y 'H2.dat', y la carpeta tiene un solo registro, "
            "'Aceleracion.dat'";
    return false;
  }
  if (!par && nombres.size() == 2) {
    razon =
        "tiene un par, 'H1.dat' y 'H2.dat', y no 'Aceleracion.dat': para el par, "
        "--medida=rotd100 o --medida=rotd50";
    return false;
  }
  return true;
}

std::string comentarioDe(const OrdenAjuste& o, const Objetivo& objetivo, double factor) {
  return formato(
      "Ajustado por ajustar-registro a %s (%s) de %g a %g s, amortiguamiento %g; escalado "
      "antes por %.6g",
      objetivo.descripcion.c_str(), nombreDeMedida(o.medida), o.desde, o.hasta, o.amortiguamiento,
      factor);
}

}  // namespace

// Looks for the names of both a single record's results and a pair's, whatever the measure asked
// now, so results left under the other kind are found too.
std::vector<std::string> resultadosAnteriores(const std::string& carpeta) {
  std::vector<std::string> rutas;
  for (const char* n : {kArchivoAjustado, kArchivoAjustado1, kArchivoAjustado2, kArchivoAjusteCsv})
    rutas.push_back(enCarpeta(carpeta, n));
  return existentes(rutas);
}

ResultadoCarpetaAjuste ajustarCarpeta(const std::string& carpeta, const OrdenAjuste& o,
                                      const Objetivo& objetivo, const Identidades& deLaCorrida) {
  std::vector<std::string> nombres;
  std::string razon;
  if (!entradas(carpeta, o.medida, nombres, razon)) return fallo(carpeta, razon);
  std::vector<Acelerograma> semillas(nombres.size());
  ResultadoCarpetaAjuste r;
  for (std::size_t k = 0; k < nombres.size(); ++k) {
    std::vector<std::string> avisos;
    if (!leerRegistroCompleto(enCarpeta(carpeta, nombres[k]), nombres[k], semillas[k], avisos,
                              razon)) {
      return fallo(carpeta, razon);
    }
    for (const std::string& a : avisos) r.avisos.push_back(a);
  }
  // A pair shares one interval, since Componentes holds a single dt; the comparison is exact, with
  // no tolerance. The two lengths may differ.
  const double dt = semillas[0].DeltatAg;
  if (semillas.size() == 2 && semillas[1].DeltatAg != dt) {
    return fallo(carpeta, formato("los intervalos de 'H1.dat' (%g s) y 'H2.dat' (%g s) difieren: "
                                  "un par tiene uno solo",
                                  dt, semillas[1].DeltatAg));
  }
  razon = rangoFueraDelRegistro(o.desde, dt);
  if (!razon.empty()) return fallo(carpeta, razon);
  // The records come first, in the order of the seeds, and the CSV last; the writing below relies
  // on this.
  std::vector<std::string> salidas;
  for (const std::string& n : nombres) salidas.push_back(enCarpeta(carpeta, archivoAjustadoDe(n)));
  salidas.push_back(enCarpeta(carpeta, kArchivoAjusteCsv));
  // Nothing the run reads: this folder's seeds, another folder's, the target.
  std::vector<std::string> propias;
  for (const std::string& n : nombres) propias.push_back(enCarpeta(carpeta, n));
  razon = salidaSobreEntrada(salidas, propias, &deLaCorrida);
  // The list of earlier results is passed empty here, because a file at one of those paths may be
  // something the run reads and not a result.
  if (!razon.empty()) return fallo(carpeta, razon, {});

  Componentes semilla;
  semilla.dt = dt;
  for (const Acelerograma& s : semillas) {
    std::vector<double> cm(static_cast<std::size_t>(s.numPuntos));
    // Brings the samples to cm/s^2, the unit in which the match returns its record.
    for (std::size_t i = 0; i < cm.size(); ++i) cm[i] = s.muestras[i] * kCmPorM;
    semilla.cm.push_back(std::move(cm));
  }
  // These pointers refer to the strings in nombres, which must stay unchanged until the last use,
  // after the files are written.
  std::vector<const char*> deLaSemilla;
  for (const std::string& n : nombres) deLaSemilla.push_back(n.c_str());
  // Has to precede ajustar, whose scale factor takes the logarithm of target over spectrum and so
  // needs a spectrum above zero.
  razon = semillaSinMovimiento(semilla, deLaSemilla);
  if (!razon.empty()) return fallo(carpeta, razon);
  const PedidoAjuste p =
      pedidoDe(objetivo, o.desde, o.hasta, o.amortiguamiento, o.medida, o.iteraciones);
  const ResultadoAjuste a = ajustar(semilla, p);
  const std::string fuera = factorFueraDeLaPractica(a.factor);
  if (!fuera.empty()) r.avisos.push_back("antes del ajuste, " + fuera);

  // Sized once, before any address is taken: growing the vector later would leave the pointers in
  // punteros dangling.
  std::vector<ArchivoReemplazo> archivos(salidas.size());
  std::vector<ArchivoReemplazo*> punteros;
  for (std::size_t k = 0; k < salidas.size(); ++k) {
    if (!archivos[k].abrir(salidas[k], razon))
      return fallo(carpeta, "no se pudo crear '" + salidas[k] + "' (" + razon + ")");
    punteros.push_back(&archivos[k]);
  }
  const std::string comentario = comentarioDe(o, objetivo, a.factor);
  for (std::size_t k = 0; k < semillas.size(); ++k)
    escribirRegistro(archivos[k].get(), semillas[k], a.registro.cm[k], comentario);
  escribirAjusteCsv(archivos.back().get(), p.periodos, p.objetivo, a.original, a.ajustado);
  std::vector<std::string> errores;
  // The count placed is also the index of the first output that was not. With a pair's three
  // outputs and a count of 1, the first record is already new, the message names the second, and
  // only the second and third are looked up as leftovers.
  const std::size_t colocados = confirmarTodos(punteros, errores);
  if (colocados != salidas.size()) {
    return fallo(carpeta,
                 "fallo la escritura de '" + salidas[colocados] + "' (" + errores[colocados] + ")" +
                     (colocados > 0 ? "; los anteriores ya se habian escrito" : ""),
                 existentes(std::vector<std::string>(salidas.begin() + colocados, salidas.end())));
  }
  // Written and within tolerance are separate answers: a match outside its limits still leaves its
  // files in place.
  r.escrito = true;
  r.dentroDeTolerancia = dentroDeLosLimites(a.despues);
  for (const std::string& lejos : yaNoSonSuSemilla(semilla, a, deLaSemilla))
    r.avisos.push_back(lejos);
  // A match that misses its bounds is no match, whatever its files hold.
  r.linea = formato("%s: %s; factor %.4f; desajuste maximo %s -> %s, medio %s -> %s",
                    textoVisible(carpeta).c_str(),
                    r.dentroDeTolerancia ? "ajustado" : "no se pudo ajustar", a.factor,
                    porciento(a.antes.maximo).c_str(), porciento(a.despues.maximo).c_str(),
                    porciento(a.antes.medio).c_str(), porciento(a.despues.medio).c_str());
  return r;
}
