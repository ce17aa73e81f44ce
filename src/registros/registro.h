#pragma once

// A strong-motion record file as convertir-registro reads it: its format
// and, for each component, what its header states and where its values
// lie. Each format has a reader of its own in this folder, named for it,
// that fills this record; the conversion to an accelerogram file is shared.
#include <cstdio>
#include <string>
#include <vector>

#include "registros/decimal.h"

// How the values of one component lie in the file.
struct BloqueDeValores {
  long inicio = 0;   // byte offset of the line of its first value
  int ancho = 0;     // fixed field width (Fortran formats, fields may touch); 0: blank-separated
  int columnas = 1;  // fields of one row of samples (several channels in columns)
  int columna = 0;   // this component's field within a row
  bool terminaEnCuenta = false;  // other numbers follow the stated count (velocities)
};

struct Componente {
  std::string nombre;           // as the header names it: N00E, 360, HNE, EW
  std::string estacion;         // station code or name
  std::string fecha;            // of the event, as the header gives it
  std::string textoDt;          // the sample interval [s], as a decimal text
  long npts = -1;               // values the header states; -1: it states none
  Decimal factor;               // exact factor to cm/s^2 (1 when already in cm/s^2)
  double escala = 0.0;          // counts to cm/s^2 where the factor is not decimal; 0: none
  bool restarMedia = false;     // the network prescribes removing the record's mean
  bool sinCorregir = false;     // the network's unprocessed volume: offset and drift left in
  bool quitarMedia = false;     // asked by the user: the record's mean removed, exactly
  double picoCmS2 = -1.0;       // the header's peak |a| [cm/s^2]; negative: none stated
  double resolucionPico = 0.0;  // the printed resolution of that peak [cm/s^2]
  // What the header says of the instrument and the event, where it says it
  // (0 and -1, 0, an empty type: not stated): the natural period [s] and
  // damping (a fraction of critical), the pre-event seconds, the magnitude.
  double periodoInstrumento = 0.0, amortiguamientoInstrumento = -1.0;
  double preevento = 0.0;
  double magnitud = 0.0;
  std::string tipoMagnitud;
  BloqueDeValores valores;
};

struct RegistroLeido {
  std::string formato;  // its name, as messages give it
  std::vector<Componente> componentes;
};

// The formats recognised, as a refusal and the help list them: "PEER AT2,
// K-NET y KiK-net ASCII, ...".
std::string formatosLeidos();

// Recognises the format of `archivo` from its content, never from its name,
// and reads its headers. Returns false with a message in Spanish in `error`
// for a file of no known format (naming those read), a file of raw counts
// without a factor, or a header that cannot be read.
bool leerRegistro(std::FILE* archivo, RegistroLeido& registro, std::string& error);

// The components of a record as messages list them: "1 (360), 2 (Up)".
std::string listaDeComponentes(const RegistroLeido& registro);
// The index of the component `pedida` names: its number in the file (from
// 1), or else its name as the header gives it, in any case; -1 when none.
int componentePedida(const RegistroLeido& registro, const std::string& pedida);

// What converting one component found.
struct ResultadoConversion {
  long valores = 0;       // converted and written
  long sobrantes = 0;     // values past the stated count, left out
  double picoCmS2 = 0.0;  // the largest |a| written
  double media = 0.0;  // removed from every value, in the file's counts, when the network asks it
  std::string mediaQuitada;  // removed by --quitar-media, in the file's units, exactly; "" if not
};

// Writes the accelerogram file of component `c` to `salida`: comment lines
// naming `origen` and its format, the identification (station, component,
// event date; ASCII, at most 98 characters), the sample interval and one
// value a line in cm/s^2, converted exactly in decimal where the factor is
// decimal. Returns false with a message in Spanish for a value that is not
// a number, fewer values than stated (a cut file) or a read error.
bool convertirComponente(std::FILE* archivo, const std::string& origen,
                         const RegistroLeido& registro, const Componente& c, std::FILE* salida,
                         ResultadoConversion& resultado, std::string& error);
