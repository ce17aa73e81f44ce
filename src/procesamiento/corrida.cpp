#include "procesamiento/corrida.h"

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archivos/identidad.h"
#include "archivos/reemplazo.h"
#include "calculo/paralelo.h"
#include "dominio/registros.h"
#include "formato/registro_escrito.h"
#include "formato/salida_dat.h"
#include "formato/texto.h"
#include "medidas/lectura.h"
#include "procesamiento/esquinas.h"
#include "procesamiento/informe.h"
#include "procesamiento/procesamiento.h"
#include "procesamiento/snr.h"

std::string nombreDeCarpeta(const std::string& carpeta) {
  std::string c = carpeta;
  while (c.size() > 1 && c.back() == '/') c.pop_back();
  std::string nombre = c.substr(c.rfind('/') == std::string::npos ? 0 : c.rfind('/') + 1);
  if (nombre == "." || nombre == ".." || nombre.empty() || nombre == "/") {
    char* real = realpath(carpeta.c_str(), nullptr);
    if (real != nullptr) {
      const std::string r = real;
      std::free(real);
      nombre = r.substr(r.rfind('/') + 1);
    }
  }
  return nombre;
}

bool crearCarpeta(const std::string& ruta, std::string& error, bool* creada) {
  if (mkdir(ruta.c_str(), 0777) == 0) {
    if (creada != nullptr) *creada = true;
    return true;
  }
  if (errno == EEXIST && esCarpeta(ruta)) return true;
  error = "no se pudo crear la carpeta '" + ruta + "' (" + std::strerror(errno) + ")";
  return false;
}

namespace {

// A DESTINO that holds anything but an earlier run's results is somebody's
// folder: written over only when asked (-f).
std::string ajeno(const std::string& destino, bool forzar) {
  if (!existeArchivo(destino)) return "";
  if (!esCarpeta(destino)) return "'" + destino + "' existe y no es una carpeta";
  if (forzar || existeArchivo(enCarpeta(destino, kArchivoProcesamientoCsv))) return "";
  std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(destino.c_str()), closedir);
  if (d == nullptr) return "";
  for (dirent* e; (e = readdir(d.get())) != nullptr;) {
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
      return "'" + destino +
             "' no esta vacia ni es de una corrida de procesar-registro: use -f "
             "para escribir en ella";
  }
  return "";
}

std::string textoInstrumento(const Instrumento& i) {
  return cifrasJustas(i.periodo) + ":" + cifrasJustas(i.amortiguamiento);
}

std::string comentarioDe(const std::string& origen, const FilaProcesamiento& f) {
  std::string c = formato(
      "Procesado por procesar-registro: filtro pasa banda sin fase de orden %d, esquinas %s y %s "
      "Hz (%s), relleno de %s s de ceros a cada lado",
      f.orden, cifrasJustas(f.pasoAlto).c_str(), cifrasJustas(f.pasoBajo).c_str(),
      f.esquinas.c_str(), cifrasJustas(f.relleno).c_str());
  c += f.instrumento.empty() ? ", sin corregir el instrumento"
                             : ", instrumento " + f.instrumento + " (periodo s:amortiguamiento)";
  c += "; linea base del desplazamiento con t^2 a t^6; de " + origen;
  return c;
}

// One folder's processing, on a thread of its own: its files (not yet in
// place), its rows, and what it has to say, said in the folders' order once
// all are done.
class Trabajo {
 public:
  Trabajo(const OrdenProcesar& o, CarpetaAProcesar carpeta) : o_(o), c_(std::move(carpeta)) {}

  void hacer() {
    std::string error;
    bool creada = false;
    try {
      bien_ = procesarCarpeta(c_.entrada, error, creada);
    } catch (const std::bad_alloc&) {
      error = "no hay memoria suficiente";
    }
    creada_ = creada;
    if (bien_) return;
    salidas_.clear();
    filas_.clear();
    consola_.clear();
    // A folder that fails leaves nothing under DESTINO, not even its folder.
    if (creada) rmdir(c_.salida.c_str());
    errores_ += std::string(o_.programa) + ": '" + c_.nombre + "': " + error + "\n";
  }

  bool bien() const { return bien_; }
  // Removes its folder under DESTINO if this run made it, once its files
  // are gone (a run that could not put them in place).
  void quitarCarpeta() {
    salidas_.clear();
    if (creada_) rmdir(c_.salida.c_str());
  }
  std::vector<std::unique_ptr<ArchivoReemplazo>>& salidas() { return salidas_; }
  const std::vector<FilaProcesamiento>& filas() const { return filas_; }
  void decir() const {
    std::fputs(errores_.c_str(), stderr);
    std::fputs(consola_.c_str(), stdout);
  }

 private:
  bool abrir(const std::string& ruta, std::FILE*& s, std::string& error) {
    auto archivo = std::make_unique<ArchivoReemplazo>();
    std::string razon;
    if (!archivo->abrir(ruta, razon)) {
      error = "no se pudo crear '" + ruta + "' (" + razon + ")";
      return false;
    }
    s = archivo->get();
    salidas_.push_back(std::move(archivo));
    return true;
  }

  // One component as read, in cm/s^2, and what its noise window says.
  struct Leida {
    std::string nombre;
    Acelerograma registro;
    std::vector<double> cm;
    // What the options give, else the converter's comments from the
    // network's header.
    std::optional<double> ruido, magnitud;
    std::optional<Instrumento> instrumento;
    std::optional<EspectrosSnr> snr;
  };

  void metadatos(Leida& l) const {
    const LecturaRegistro& m = l.registro.lectura;
    l.ruido = o_.ruido;
    if (!l.ruido && m.preevento > 0.0) l.ruido = m.preevento;
    l.magnitud = o_.magnitud;
    if (!l.magnitud && m.conMagnitud) l.magnitud = m.magnitud;
    if (o_.instrumento) {
      l.instrumento = o_.instrumento;
    } else if (!o_.sinInstrumento && m.periodoInstrumento > 0.0) {
      l.instrumento = Instrumento{m.periodoInstrumento, m.amortiguamientoInstrumento};
    }
  }

  bool esquinasDe(const std::vector<Leida>& leidas, Esquinas& e, std::string& tipo,
                  std::string& error) const {
    PedidoEsquinas p;
    p.dadas = o_.esquinas;
    p.porSnr = o_.porSnr;
    p.porMagnitud = o_.porMagnitud;
    p.bandaDesde = o_.bandaSnrDesde;
    p.bandaHasta = o_.bandaSnrHasta;
    std::vector<ComponenteDeEsquinas> c;
    for (const Leida& l : leidas) {
      c.push_back({l.nombre, l.registro.DeltatAg, l.cm.size(), l.ruido, l.magnitud,
                   l.snr ? &*l.snr : nullptr});
    }
    return elegirEsquinas(p, c, e, tipo, error);
  }

  bool procesarCarpeta(const std::string& carpeta, std::string& error, bool& creada) {
    const std::vector<std::string> componentes = componentesDe(carpeta);
    if (componentes.empty()) {
      error = formato("no tiene '%s' ni '%s' y '%s'", kArchivoRegistro, "H1.dat", "H2.dat");
      return false;
    }
    std::vector<Leida> leidas(componentes.size());
    for (std::size_t k = 0; k < componentes.size(); ++k) {
      Leida& l = leidas[k];
      l.nombre = componentes[k];
      std::vector<std::string> avisos;
      const bool leido =
          leerRegistroCompleto(enCarpeta(carpeta, l.nombre), l.nombre, l.registro, avisos, error);
      for (const std::string& aviso : avisos)
        errores_ += std::string(o_.programa) + ": aviso: '" + c_.nombre + "': " + aviso + "\n";
      if (!leido) return false;
      l.cm.resize(static_cast<std::size_t>(l.registro.numPuntos));
      for (std::size_t i = 0; i < l.cm.size(); ++i) l.cm[i] = l.registro.muestras[i] * kCmPorM;
      if (l.cm.size() < 2) {
        error = "'" + l.nombre + "' tiene menos de 2 muestras";
        return false;
      }
      metadatos(l);
      if (l.ruido) {
        const double duracion = static_cast<double>(l.cm.size() - 1) * l.registro.DeltatAg;
        if (*l.ruido >= duracion - 2.0 * l.registro.DeltatAg) {
          error = formato("'%s' dura %g s: no tiene senal despues de los %g s de ruido",
                          l.nombre.c_str(), duracion, *l.ruido);
          return false;
        }
        l.snr = espectrosSnr(l.cm, l.registro.DeltatAg, *l.ruido);
      }
    }
    Esquinas esquinas;
    std::string tipo;
    if (!esquinasDe(leidas, esquinas, tipo, error)) return false;
    const std::string& destino = c_.salida;
    if (!crearCarpeta(destino, error, &creada)) return false;
    for (const Leida& l : leidas) {
      if (!componente(carpeta, l, esquinas, tipo, leidas.size(), destino, error)) return false;
    }
    return copiarDatos(carpeta, destino, error);
  }

  bool componente(const std::string& carpeta, const Leida& l, const Esquinas& esquinas,
                  const std::string& tipo, std::size_t total, const std::string& destino,
                  std::string& error) {
    const std::string& nombre = l.nombre;
    const double dt = l.registro.DeltatAg;
    PedidoProcesamiento p;
    FilaProcesamiento f;
    p.esquinas = esquinas;
    f.esquinas = tipo;
    p.orden = o_.orden;
    p.ahusado = o_.ahusado;
    p.instrumento = l.instrumento;
    p.recortar = o_.recortar;
    p.ruido = l.ruido;
    const Procesado r = procesar(l.cm, dt, p);
    f.carpeta = c_.nombre;
    f.componente = nombre;
    f.dt = dt;
    f.n = l.registro.numPuntos;
    f.nProcesado = static_cast<int>(r.a.size());
    f.relleno = p.recortar ? 0.0 : r.relleno * dt;
    f.pasoAlto = p.esquinas.pasoAlto;
    f.pasoBajo = p.esquinas.pasoBajo;
    f.orden = p.orden;
    if (p.instrumento) f.instrumento = textoInstrumento(*p.instrumento);
    f.pga = r.pga;
    f.pgv = r.pgv;
    f.pgd = r.pgd;
    f.vFinal = r.vFinal;
    f.dFinal = r.dFinal;
    f.banderas = r.banderas;
    if (l.snr) {
      f.snrMinimo = snrMinimoEntre(*l.snr, esquinas);
      if (snrBajo(tipo, f.snrMinimo)) f.banderas.insert(f.banderas.begin(), "snr_bajo");
      std::FILE* s = nullptr;
      if (!abrir(enCarpeta(destino, nombrePorComponente("snr", nombre, total)), s, error))
        return false;
      escribirSnrCsv(s, *l.snr);
    }
    std::FILE* s = nullptr;
    if (!abrir(enCarpeta(destino, nombre), s, error)) return false;
    std::vector<std::string> lineas;
    if (f.relleno > 0.0)
      lineas.push_back(std::string(kMarcaDeRelleno + 2) + cifrasJustas(f.relleno) +
                       " s antes del registro");
    const std::string origen = c_.origen.empty() ? enCarpeta(carpeta, nombre) : c_.origen;
    escribirRegistro(s, l.registro, r.a, comentarioDe(origen, f), lineas);
    for (const std::string& b : f.banderas)
      errores_ +=
          std::string(o_.programa) + ": aviso: '" + c_.nombre + "', " + nombre + ": " + b + "\n";
    if (!o_.silencioso) {
      consola_ += formato("%s, %s: %g a %g Hz (%s), PGA %.4f g, PGV %.4f m/s, PGD %.4f m%s%s\n",
                          c_.nombre.c_str(), nombre.c_str(), f.pasoAlto, f.pasoBajo,
                          f.esquinas.c_str(), f.pga, f.pgv, f.pgd, f.banderas.empty() ? "" : "; ",
                          unidas(f.banderas, ", ").c_str());
    }
    filas_.push_back(f);
    return true;
  }

  // The folder's Datos.dat beside the processed record, so that every
  // program runs on it as on the original.
  bool copiarDatos(const std::string& carpeta, const std::string& destino, std::string& error) {
    const std::string origen = enCarpeta(carpeta, kArchivoDatos);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> e(std::fopen(origen.c_str(), "rb"),
                                                      std::fclose);
    if (e == nullptr) return errno == ENOENT || (error = "no se pudo leer '" + origen + "'", false);
    std::FILE* s = nullptr;
    if (!abrir(enCarpeta(destino, kArchivoDatos), s, error)) return false;
    char bloque[8192];
    for (std::size_t n; (n = std::fread(bloque, 1, sizeof bloque, e.get())) > 0;)
      std::fwrite(bloque, 1, n, s);
    if (std::ferror(e.get())) {
      error = "fallo la lectura de '" + origen + "'";
      return false;
    }
    return true;
  }

  const OrdenProcesar& o_;
  CarpetaAProcesar c_;
  bool bien_ = false, creada_ = false;
  std::vector<std::unique_ptr<ArchivoReemplazo>> salidas_;
  std::vector<FilaProcesamiento> filas_;
  std::string errores_, consola_;
};

// Every folder's processing on the cores, then every file of the run in
// place together, the tables with them.
class Corrida {
 public:
  Corrida(const OrdenProcesar& o, const std::vector<CarpetaAProcesar>& carpetas, std::string tablas)
      : o_(o), tablas_(std::move(tablas)) {
    for (const CarpetaAProcesar& c : carpetas) trabajos_.emplace_back(o, c);
  }

  // Whether every folder was processed; what each says, in their order.
  bool procesar() {
    enParalelo(static_cast<int>(trabajos_.size()), 0,
               [&](int k) { trabajos_[static_cast<std::size_t>(k)].hacer(); });
    bool todas = true;
    for (Trabajo& t : trabajos_) {
      t.decir();
      todas = t.bien() && todas;
      for (const FilaProcesamiento& f : t.filas()) filas_.push_back(f);
    }
    return todas;
  }

  bool vacia() const { return filas_.empty(); }

  bool confirmar() {
    ArchivoReemplazo csv, dat;
    std::string error;
    if (!csv.abrir(enCarpeta(tablas_, kArchivoProcesamientoCsv), error) ||
        !dat.abrir(enCarpeta(tablas_, kArchivoProcesamientoDat), error)) {
      std::fprintf(stderr, "%s: no se pudo crear el resultado (%s)\n", o_.programa, error.c_str());
      return false;
    }
    escribirProcesamientoCsv(csv.get(), filas_);
    escribirProcesamientoDat(dat.get(), filas_);
    std::vector<ArchivoReemplazo*> todos;
    for (Trabajo& t : trabajos_)
      for (auto& archivo : t.salidas()) todos.push_back(archivo.get());
    todos.push_back(&csv);
    todos.push_back(&dat);
    std::vector<std::string> errores;
    const std::size_t puestos = confirmarTodos(todos, errores);
    if (puestos == todos.size()) return true;
    std::fprintf(stderr, "%s: fallo la escritura de los resultados (%s)\n", o_.programa,
                 errores[puestos].c_str());
    // Nothing of the run is left: not its temporaries, not the folders it made.
    if (puestos == 0)
      for (Trabajo& t : trabajos_) t.quitarCarpeta();
    return false;
  }

 private:
  const OrdenProcesar& o_;
  std::string tablas_;
  std::vector<Trabajo> trabajos_;
  std::vector<FilaProcesamiento> filas_;
};

// The files the run may write, for the check against its inputs.
std::vector<std::string> destinosDe(const std::vector<CarpetaAProcesar>& carpetas,
                                    const std::string& tablas) {
  std::vector<std::string> d = {enCarpeta(tablas, kArchivoProcesamientoCsv),
                                enCarpeta(tablas, kArchivoProcesamientoDat)};
  for (const CarpetaAProcesar& c : carpetas) {
    const std::string& destino = c.salida;
    for (const char* n : {kArchivoRegistro, "H1.dat", "H2.dat", kArchivoDatos, "snr.csv",
                          "snr_H1.csv", "snr_H2.csv"})
      d.push_back(enCarpeta(destino, n));
  }
  return d;
}

// Two folders of one destination would write one folder.
std::string repetidos(const std::vector<CarpetaAProcesar>& c) {
  for (std::size_t i = 0; i < c.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (c[i].salida == c[j].salida)
        return "'" + c[j].nombre + "' y '" + c[i].nombre + "' irian a la misma carpeta '" +
               nombreDeCarpeta(c[i].salida) + "' de DESTINO";
  return "";
}

// Every file of the run is held open until all are put in place together:
// the limit of open files bounds the folders of one run.
std::string demasiados(std::size_t carpetas) {
  rlimit l{};
  if (getrlimit(RLIMIT_NOFILE, &l) != 0) return "";
  const rlim_t necesarios = 4 * carpetas + 32;
  if (l.rlim_cur != RLIM_INFINITY && l.rlim_cur < necesarios) {
    l.rlim_cur = l.rlim_max == RLIM_INFINITY ? necesarios : std::min(l.rlim_max, necesarios);
    setrlimit(RLIMIT_NOFILE, &l);
    getrlimit(RLIMIT_NOFILE, &l);
  }
  if (l.rlim_cur != RLIM_INFINITY && l.rlim_cur < necesarios)
    return formato(
        "%zu carpetas necesitan hasta %llu archivos abiertos y el sistema permite %llu: "
        "proceselas en varias corridas",
        carpetas, static_cast<unsigned long long>(necesarios),
        static_cast<unsigned long long>(l.rlim_cur));
  return "";
}

}  // namespace

std::vector<CarpetaAProcesar> carpetasBajo(const OrdenProcesar& o) {
  std::vector<CarpetaAProcesar> c;
  for (const std::string& carpeta : o.carpetas)
    c.push_back({carpeta, carpeta, enCarpeta(o.destino, nombreDeCarpeta(carpeta)), ""});
  return c;
}

std::string porQueNoSeProcesa(const OrdenProcesar& o, const std::vector<CarpetaAProcesar>& c,
                              const std::string& tablas) {
  std::vector<std::string> carpetas;
  for (const CarpetaAProcesar& k : c) carpetas.push_back(k.entrada);
  // The records a folder's were made from (a network's file) are inputs too.
  std::vector<std::string> entradas = entradasDeCarpetas(carpetas);
  for (const CarpetaAProcesar& k : c)
    if (!k.origen.empty()) entradas.push_back(k.origen);
  for (const std::string& motivo : {repetidos(c), ajeno(tablas, o.forzar), demasiados(c.size()),
                                    salidaSobreEntrada(destinosDe(c, tablas), entradas)}) {
    if (!motivo.empty()) return motivo;
  }
  return "";
}

struct CorridaProcesamiento::Estado {
  Corrida corrida;
};

CorridaProcesamiento::CorridaProcesamiento(const OrdenProcesar& o,
                                           const std::vector<CarpetaAProcesar>& carpetas,
                                           const std::string& tablas)
    : estado_(new Estado{Corrida(o, carpetas, tablas)}) {}
CorridaProcesamiento::~CorridaProcesamiento() = default;
bool CorridaProcesamiento::procesar() { return estado_->corrida.procesar(); }
bool CorridaProcesamiento::vacia() const { return estado_->corrida.vacia(); }
bool CorridaProcesamiento::confirmar() { return estado_->corrida.confirmar(); }
