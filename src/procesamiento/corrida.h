#pragma once

// A run of the processing over record folders, for procesar-registro and
// for convertir-registro --procesar: each folder on a core, its files put
// in place with every other file of the run, its messages in the folders'
// order.
#include <memory>
#include <string>
#include <vector>

#include "procesamiento/orden.h"

// A folder to process: where its records are read, how the tables and the
// messages name it, the folder its processed records go to, and (when not
// its record's path) what the processed record's comment says it came from.
struct CarpetaAProcesar {
  std::string entrada, nombre, salida, origen;
};

// The name of a folder's copy under DESTINO: its last component, as the
// path names it ("." and ".." by where they lead).
std::string nombreDeCarpeta(const std::string& carpeta);

// Makes folder `ruta` unless it is one; `creada` tells whether this call
// made it. False with the reason in `error`.
bool crearCarpeta(const std::string& ruta, std::string& error, bool* creada = nullptr);

// procesar-registro's folders: each under DESTINO by its name.
std::vector<CarpetaAProcesar> carpetasBajo(const OrdenProcesar& o);

// Why the run may not start, or "": two folders of one name, a folder for
// the tables `tablas` that holds somebody's files (without -f), more files
// than may be open, a destination that is an input under another name.
std::string porQueNoSeProcesa(const OrdenProcesar& o, const std::vector<CarpetaAProcesar>& c,
                              const std::string& tablas);

class CorridaProcesamiento {
 public:
  CorridaProcesamiento(const OrdenProcesar& o, const std::vector<CarpetaAProcesar>& carpetas,
                       const std::string& tablas);
  ~CorridaProcesamiento();
  // Every folder on the cores; whether all were processed. Each folder's
  // messages are said once all are done, in their order.
  bool procesar();
  bool vacia() const;
  // Every file of the run and the tables in `tablas` put in place
  // together; false, said, and none of the folders it made left, if not.
  bool confirmar();

 private:
  struct Estado;
  std::unique_ptr<Estado> estado_;
};
