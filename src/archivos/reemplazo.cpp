#include "archivos/reemplazo.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

namespace {

// The temporaries open now, for the signal handler: fixed storage, since a
// handler may not allocate.
constexpr int kRanuras = 2048;
constexpr std::size_t kLargoRuta = 4096;
char rutas[kRanuras][kLargoRuta];
std::atomic<bool> ocupadas[kRanuras];

// Creating a temporary and sweeping them exclude each other: otherwise a
// thread could create one while another thread's handler sweeps, or be
// stopped between creating one and noting it, and leave it behind. A spin
// flag, because a handler may take no other lock; the creating thread
// blocks the signals meanwhile, so that its own handler cannot wait on it.
std::atomic_flag creando = ATOMIC_FLAG_INIT;

void tomar() {
  while (creando.test_and_set(std::memory_order_acquire)) {
  }
}

void soltar() { creando.clear(std::memory_order_release); }

const int kSenales[] = {SIGINT, SIGTERM, SIGHUP};

bool carpetas[kRanuras];  // what each slot notes: a folder, or a file

// Called with the flag taken, so that a handler never reads half a path.
int registrar(const std::string& ruta, bool carpeta = false) {
  if (ruta.size() >= kLargoRuta) return -1;
  for (int i = 0; i < kRanuras; ++i) {
    bool libre = false;
    if (ocupadas[i].load() || !ocupadas[i].compare_exchange_strong(libre, true)) continue;
    std::memcpy(rutas[i], ruta.c_str(), ruta.size() + 1);
    carpetas[i] = carpeta;
    return i;
  }
  return -1;
}

// Holds the flag to the end: no thread creates another temporary while the
// process goes down. A folder is empty only once its files are gone.
extern "C" void alTerminar(int senal) {
  tomar();
  for (int i = 0; i < kRanuras; ++i) {
    if (ocupadas[i].load() && !carpetas[i]) unlink(rutas[i]);
  }
  for (int i = 0; i < kRanuras; ++i) {
    if (ocupadas[i].load() && carpetas[i]) rmdir(rutas[i]);
  }
  std::signal(senal, SIG_DFL);
  std::raise(senal);
}

// mkstemp() and the note of the name it made, as one step for the handler.
int crearTemporal(std::vector<char>& nombre, int& ranura) {
  const SenalesRetenidas retenidas;
  tomar();
  const int descriptor = mkstemp(nombre.data());
  if (descriptor >= 0) ranura = registrar(nombre.data());
  soltar();
  return descriptor;
}

std::string carpetaDe(const std::string& ruta) {
  const std::size_t barra = ruta.rfind('/');
  return barra == std::string::npos ? "." : ruta.substr(0, barra == 0 ? 1 : barra);
}

std::string nombreDe(const std::string& ruta) {
  const std::size_t barra = ruta.rfind('/');
  return barra == std::string::npos ? ruta : ruta.substr(barra + 1);
}

std::string razon(int causa) { return std::strerror(causa != 0 ? causa : EIO); }

}  // namespace

bool ArchivoReemplazo::abrir(const std::string& destino, std::string& error, Modo modo) {
  destino_ = destino;
  modo_ = modo;
  struct stat info;
  const bool existe = modo == Modo::kReemplazar && lstat(destino.c_str(), &info) == 0;
  if (existe && (!S_ISREG(info.st_mode) || access(destino.c_str(), W_OK) != 0)) {
    // Not ours to replace: written in place, or refused, as a plain open does.
    directo_ = true;
    archivo_ = std::fopen(destino.c_str(), "w");
    if (archivo_ == nullptr) error = razon(errno);
    return archivo_ != nullptr;
  }
  std::string plantilla = carpetaDe(destino) + "/." + nombreDe(destino) + "-XXXXXX";
  std::vector<char> nombre(plantilla.begin(), plantilla.end());
  nombre.push_back('\0');
  const int descriptor = crearTemporal(nombre, ranura_);
  if (descriptor < 0) {
    error = razon(errno);
    return false;
  }
  temporal_ = nombre.data();
  mode_t permisos;
  if (existe) {
    permisos = info.st_mode & 07777;
  } else {
    const mode_t mascara = umask(0);
    umask(mascara);
    permisos = 0666 & ~mascara;
  }
  fchmod(descriptor, permisos);
  archivo_ = fdopen(descriptor, "w");
  if (archivo_ == nullptr) {
    error = razon(errno);
    close(descriptor);
    descartar();
    return false;
  }
  return true;
}

bool ArchivoReemplazo::confirmar(std::string& error) { return cerrar(error) && colocar(error); }

bool ArchivoReemplazo::cerrar(std::string& error) {
  if (archivo_ == nullptr) return false;
  errno = 0;
  bool bien = std::fflush(archivo_) == 0 && !std::ferror(archivo_);
  if (bien && !directo_ && sincronizar_) bien = fsync(fileno(archivo_)) == 0;
  int causa = errno;
  const bool cerrado = std::fclose(archivo_) == 0;
  archivo_ = nullptr;
  if (bien && !cerrado) causa = errno;
  if (bien && cerrado) return true;
  error = razon(causa);
  descartar();
  return false;
}

bool ArchivoReemplazo::colocar(std::string& error) {
  if (directo_) return true;
  if (temporal_.empty()) return false;
  // link() refuses an existing name where rename() would replace it.
  const bool bien = modo_ == Modo::kReemplazar
                        ? std::rename(temporal_.c_str(), destino_.c_str()) == 0
                        : link(temporal_.c_str(), destino_.c_str()) == 0;
  if (!bien) {
    error = razon(errno);
    descartar();
    return false;
  }
  // After link() the temporary name is one too many; after rename() it is gone.
  if (modo_ == Modo::kSoloNuevo) unlink(temporal_.c_str());
  soltarTemporal();
  return true;
}

std::size_t confirmarTodos(const std::vector<ArchivoReemplazo*>& archivos,
                           std::vector<std::string>& errores) {
  errores.assign(archivos.size(), std::string());
  bool cerrados = true;
  for (std::size_t k = 0; k < archivos.size() && cerrados; ++k)
    cerrados = archivos[k]->cerrar(errores[k]);
  if (!cerrados) {
    for (ArchivoReemplazo* a : archivos) a->descartar();
    return 0;
  }
  const SenalesRetenidas retenidas;
  tomar();
  std::size_t colocados = 0;
  while (colocados < archivos.size() && archivos[colocados]->colocar(errores[colocados]))
    ++colocados;
  for (std::size_t k = colocados; k < archivos.size(); ++k) archivos[k]->descartar();
  soltar();
  return colocados;
}

Confirmacion confirmarJuntos(ArchivoReemplazo& primero, ArchivoReemplazo& segundo) {
  std::vector<std::string> errores;
  const std::size_t colocados = confirmarTodos({&primero, &segundo}, errores);
  Confirmacion c;
  c.primero = colocados >= 1;
  c.segundo = colocados == 2;
  c.errorPrimero = errores[0];
  c.errorSegundo = errores[1];
  return c;
}

void ArchivoReemplazo::descartar() {
  if (archivo_ != nullptr) {
    std::fclose(archivo_);
    archivo_ = nullptr;
  }
  if (!temporal_.empty()) unlink(temporal_.c_str());
  soltarTemporal();
}

void ArchivoReemplazo::soltarTemporal() {
  olvidarTemporal(ranura_);
  ranura_ = -1;
  temporal_.clear();
}

// A signal ignored when the program started (nohup, a background job)
// stays ignored, as the one who started it asked.
void limpiarTemporalesAlTerminar() {
  for (int senal : kSenales) {
    if (std::signal(senal, alTerminar) == SIG_IGN) std::signal(senal, SIG_IGN);
  }
}

SenalesRetenidas::SenalesRetenidas() {
  sigset_t bloqueo;
  sigemptyset(&bloqueo);
  for (int senal : kSenales) sigaddset(&bloqueo, senal);
  pthread_sigmask(SIG_BLOCK, &bloqueo, &antes_);
}

SenalesRetenidas::~SenalesRetenidas() { pthread_sigmask(SIG_SETMASK, &antes_, nullptr); }

std::string crearCarpetaTemporal(const std::string& plantilla, int& ranura) {
  std::vector<char> nombre(plantilla.begin(), plantilla.end());
  nombre.push_back('\0');
  const SenalesRetenidas retenidas;
  tomar();
  const bool creada = mkdtemp(nombre.data()) != nullptr;
  const int causa = errno;
  if (creada) ranura = registrar(nombre.data(), true);
  soltar();
  errno = causa;
  return creada ? nombre.data() : "";
}

int anotarArchivoTemporal(const std::string& ruta) {
  const SenalesRetenidas retenidas;
  tomar();
  const int ranura = registrar(ruta);
  soltar();
  return ranura;
}

void olvidarTemporal(int ranura) {
  if (ranura >= 0) ocupadas[ranura].store(false);
}

void avisarAnteriores(const char* programa, const std::vector<std::string>& resultados) {
  for (const std::string& nombre : resultados) {
    struct stat info;
    if (lstat(nombre.c_str(), &info) != 0) continue;
    std::fprintf(stderr,
                 "%s: aviso: '%s' es de una corrida anterior: esta fallo y no lo reemplazo, y no "
                 "corresponde a lo que se pidio ahora\n",
                 programa, nombre.c_str());
  }
}
