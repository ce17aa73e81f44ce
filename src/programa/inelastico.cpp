#include "programa/inelastico.h"

#include <sys/stat.h>

#include "archivos/reemplazo.h"
#include "calculo/ordenadas.h"
#include "formato/salida_inelastica.h"
#include "formato/texto.h"
#include "programa/archivos_de_corrida.h"

namespace {

std::vector<FilaInelastica> calcular(const EstadoCorrida& estado, const AjustesCorrida& ajustes) {
  const DatosEspectro& d = estado.datos;
  std::vector<double> amortiguamientos, psa;
  for (int i = 0; i < d.numPeriodos; ++i) {
    amortiguamientos.push_back(amortiguamientoDe(d, i));
    psa.push_back(estado.tabla[static_cast<std::size_t>(i)].Psa);
  }
  ElasticoDelRegistro r;
  r.ag = estado.registro.muestras.data();
  r.n = estado.registro.numPuntos;
  r.dt = estado.registro.DeltatAg;
  r.periodos = &d.periodos;
  r.amortiguamientos = &amortiguamientos;
  r.psa = &psa;
  r.pga = aceleracionTerreno(estado.registro).ag_max;
  return espectroInelastico(r, ajustes.inelastico, estado.hilos);
}

void avisarSinConvergencia(const std::vector<FilaInelastica>& filas, const DatosEspectro& d,
                           std::vector<std::string>& avisos) {
  for (const FilaInelastica& f : filas) {
    if (f.convergio) continue;
    const std::string cual = "T = " + legible(f.periodo, d.formatoPeriodo.decimales) +
                             " s, mu = " + formato("%g", f.mu) + ": ";
    const std::string marca = ", marcado con '*' en '" + std::string(kArchivoInelastico) + "'.";
    if (!f.alcanzada) {
      avisos.push_back(cual +
                       "ni una resistencia de una millonesima de la elastica lleva la ductilidad "
                       "a la pedida; su Cy es el de esa resistencia" +
                       marca);
    } else {
      avisos.push_back(cual +
                       "la busqueda de la resistencia no alcanzo |mu(fy)/mu - 1| <= 0.001 "
                       "(mu(fy) salta sobre la ductilidad pedida); su Cy es el de la resistencia "
                       "mas cercana" +
                       marca);
    }
  }
}

bool existe(const std::string& ruta) {
  struct stat info;
  return lstat(ruta.c_str(), &info) == 0;
}

}  // namespace

std::vector<std::string> archivosInelasticos(const std::string& carpeta,
                                             const AjustesCorrida& ajustes) {
  std::vector<std::string> archivos = {enCarpeta(carpeta, kArchivoInelastico)};
  if (ajustes.modo.csv) archivos.push_back(enCarpeta(carpeta, kArchivoCsvInelastico));
  return archivos;
}

std::string escribirInelastico(const std::string& carpeta, const EstadoCorrida& estado,
                               const AjustesCorrida& ajustes, std::vector<std::string>& avisos) {
  const std::vector<FilaInelastica> filas = calcular(estado, ajustes);
  avisarSinConvergencia(filas, estado.datos, avisos);
  const std::vector<std::string> rutas = archivosInelasticos(carpeta, ajustes);
  ArchivoReemplazo tabla, csv;
  std::string razon;
  bool escrito = false;
  if (tabla.abrir(rutas[0], razon) && (rutas.size() < 2 || csv.abrir(rutas[1], razon))) {
    escribirSalidaInelastica(tabla.get(), estado.datos, estado.registro,
                             ajustes.inelastico.endurecimiento, filas);
    if (rutas.size() < 2) {
      escrito = tabla.confirmar(razon);
    } else {
      escribirCsvInelastico(csv.get(), filas);
      const Confirmacion c = confirmarJuntos(tabla, csv);
      escrito = c.primero && c.segundo;
      razon = !c.errorPrimero.empty() ? c.errorPrimero : c.errorSegundo;
    }
  }
  if (escrito) return "";
  tabla.descartar();
  csv.descartar();
  for (const std::string& ruta : rutas) {
    avisos.push_back(borrarResultadoAnterior(ruta, "este 'salida.dat'"));
  }
  return razon;
}

void resultadosInelasticosAnteriores(const std::string& carpeta, const AjustesCorrida& ajustes,
                                     bool calculado, std::vector<std::string>& avisos) {
  const bool pedido = !ajustes.inelastico.ductilidades.empty();
  for (const char* nombre : {kArchivoInelastico, kArchivoCsvInelastico}) {
    const bool esCsv = nombre == kArchivoCsvInelastico;
    const std::string ruta = enCarpeta(carpeta, nombre);
    if (pedido && (!esCsv || ajustes.modo.csv)) {
      if (!calculado) avisos.push_back(borrarResultadoAnterior(ruta, "este 'salida.dat'"));
    } else if (existe(ruta)) {
      avisos.push_back("'" + std::string(nombre) +
                       "' es de una corrida anterior y no corresponde a este 'salida.dat'; corra "
                       "con " +
                       (esCsv ? "--ductilidad y --csv" : "--ductilidad") +
                       " para escribirlo de nuevo, o borrelo.");
    }
  }
}
