#pragma once

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

// What confirmarJuntos() did with each file: in place, or why not.
struct Confirmacion {
  bool primero = false, segundo = false;
  std::string errorPrimero, errorSegundo;
};

// A file written under a temporary name in its destination's folder and
// renamed over the destination only once it is complete and closed, so that
// a run that fails or is killed leaves the previous file as it was.
// A destination that exists and is not a regular file (a symbolic link, a
// device such as /dev/full, a FIFO) is written directly, as callers of the
// plain open expect.
class ArchivoReemplazo {
 public:
  ArchivoReemplazo() = default;
  ~ArchivoReemplazo() { descartar(); }
  ArchivoReemplazo(const ArchivoReemplazo&) = delete;
  ArchivoReemplazo& operator=(const ArchivoReemplazo&) = delete;

  // Whether an existing destination may be replaced.
  enum class Modo { kReemplazar, kSoloNuevo };

  // Opens the stream that will become `destino`. Returns false with the
  // system's reason in `error` when it cannot be created; a destination that
  // the user may not write is refused as a plain open would refuse it. With
  // kSoloNuevo the file is always a temporary, and confirmar() fails rather
  // than replace a destination that exists by then.
  bool abrir(const std::string& destino, std::string& error, Modo modo = Modo::kReemplazar);
  std::FILE* get() const { return archivo_; }
  // Makes confirmar() also wait for the data to reach the disk, so that the
  // new file survives a crash of the machine right after, at the cost of a
  // disk flush. Without it the file is safe from a failed or killed run.
  void sincronizar() { sincronizar_ = true; }
  // Whether the stream is the destination itself rather than a temporary.
  bool directo() const { return directo_; }

  // Flushes, closes and puts the file in place. Returns false with the
  // reason in `error` when any write failed; the temporary is removed then.
  bool confirmar(std::string& error);
  // Closes and removes the temporary, if any; the destination is untouched.
  void descartar();

 private:
  friend std::size_t confirmarTodos(const std::vector<ArchivoReemplazo*>&,
                                    std::vector<std::string>&);
  // confirmar() in its two steps: the data written and closed, then the
  // temporary put in place. False with `error` set; the temporary is
  // removed then.
  bool cerrar(std::string& error);
  bool colocar(std::string& error);

  // Forgets the temporary: the signal handlers no longer remove it.
  void soltarTemporal();

  std::FILE* archivo_ = nullptr;
  std::string destino_;
  std::string temporal_;  // empty when writing directly
  int ranura_ = -1;       // where the signal handlers find the temporary
  bool directo_ = false;
  bool sincronizar_ = false;
  Modo modo_ = Modo::kReemplazar;
};

// Puts two files that belong together (a table and its CSV) in place as one
// step: both are closed first, and if either cannot be, neither replaces
// its destination. The two renames are made with the termination signals
// held back in this thread and the handlers of the other threads waiting,
// so that a signal leaves both new or both as they were. Only when the
// second rename itself fails is the first in place alone. A power cut can
// still come between the two renames.
Confirmacion confirmarJuntos(ArchivoReemplazo& primero, ArchivoReemplazo& segundo);

// The same for any number of files that belong together: returns how many
// are in place, the first ones (all, or none when one could not be closed);
// `errores[k]` says why file k is not.
std::size_t confirmarTodos(const std::vector<ArchivoReemplazo*>& archivos,
                           std::vector<std::string>& errores);

// Results of an earlier run that a failed one did not replace are kept,
// since they may be worth something, but named on standard error after
// `programa`: they are not what was asked now. Those of `resultados` that
// exist.
void avisarAnteriores(const char* programa, const std::vector<std::string>& resultados);

// Makes SIGINT, SIGTERM and SIGHUP remove every temporary still open before
// the process ends with the usual status for that signal.
void limpiarTemporalesAlTerminar();

// Temporaries made otherwise (a folder built whole before it is put in
// place, and the files in it), removed as those of ArchivoReemplazo are if
// a termination signal comes: files first, then folders.
// Makes folder `plantilla` (ending in XXXXXX, as mkdtemp takes it) and
// notes it, as one step for the signal handler; returns its name, or ""
// with errno set. `ranura` is for olvidarTemporal().
std::string crearCarpetaTemporal(const std::string& plantilla, int& ranura);
// Notes file `ruta`, to be noted before it is created; -1 when there is no
// room left.
int anotarArchivoTemporal(const std::string& ruta);
// The handler no longer removes what `ranura` noted (-1: nothing).
void olvidarTemporal(int ranura);

// The termination signals held back in this thread while it lives, so
// that a step of several renames is not cut halfway; one that came
// meanwhile is delivered when it ends.
class SenalesRetenidas {
 public:
  SenalesRetenidas();
  ~SenalesRetenidas();
  SenalesRetenidas(const SenalesRetenidas&) = delete;
  SenalesRetenidas& operator=(const SenalesRetenidas&) = delete;

 private:
  sigset_t antes_;
};
