#pragma once

#include <cerrno>
#include <cstdio>

#include "dominio/registros.h"
#include "formato/salida_dat.h"

// Reads an input file a line (or piece of a line) at a time, counting the
// physical lines and telling a read error from the end of the file.
class LectorLineas {
 public:
  // Notes in `rarezas`, when given, the long lines and lone carriage
  // returns it meets.
  explicit LectorLineas(std::FILE* archivo, RarezasDeLineas* rarezas = nullptr)
      : archivo_(archivo), rarezas_(rarezas) {}

  // Reads the next line (or piece of one) into `linea`, newline kept, as
  // fgets would. A UTF-8 byte-order mark at the very start of the file is
  // skipped first: it is an encoding mark, not text. Returns false when no
  // character was left to read, or when the read failed (see error()):
  // nothing was read then, and every later call returns false too.
  bool leer(char (&linea)[kLargoLinea]);

  // Makes a NUL byte end the reading, as a read error does (error() is then
  // kErrorNulo): a text file holds none, and a device such as /dev/zero
  // would otherwise be read for ever.
  void rechazarNulos() { rechazarNulos_ = true; }

  // Physical line, from 1, of the last piece read.
  int numeroLinea() const { return numero_; }
  // The errno of a failed read, 0 when every read succeeded.
  int error() const { return error_; }

 private:
  int delArchivo();
  void saltarMarcaDeOrden();
  void anotarRarezas(const char* linea, int largo, bool continua);

  std::FILE* archivo_;
  RarezasDeLineas* rarezas_;
  int ultimaLarga_ = 0;  // the physical line last noted as long
  int numero_ = 0;
  bool enInicioDeLinea_ = true;
  bool empezado_ = false;
  bool terminado_ = false;
  int error_ = 0;
  bool rechazarNulos_ = false;
  // Bytes read while looking for the byte-order mark that turned out to be
  // text; handed out before the stream's own.
  unsigned char pendientes_[3] = {};
  int numPendientes_ = 0;
  int primeroPendiente_ = 0;
};

// What error() gives for a NUL byte read with rechazarNulos(): EILSEQ, a
// byte that is no text.
constexpr int kErrorNulo = EILSEQ;

// A comment line begins with '%'; only the first character counts.
bool esComentario(const char* linea);
