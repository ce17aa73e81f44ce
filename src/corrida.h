#pragma once

#include <cstdio>
#include <string>

#include "calculo/motor.h"
#include "calculo/ordenadas.h"
#include "dominio/modo.h"
#include "lectura/acelerograma.h"
#include "lectura/datos_espectro.h"
#include "lectura/errores.h"

// Everything one run owns, obtained once before the first stage.
struct EstadoCorrida {
  DatosEspectro datos;
  Acelerograma registro;
  ModoCorrida modo;                      // what the command line changed of the plain run
  std::vector<OrdenadasEspectro> tabla;  // one per period, once computed
  bool datosUsables = false;             // every parameter found and usable
  bool registroUsable = false;           // the record can be integrated
  Motor motor = Motor::kAutomatico;      // how the ordinates are computed: the same bits any way
  int hilos = 1;                         // threads the periods may take (0: one per core)
};

// Checks every period against the record before any is integrated: one
// that needs more integration points than the mode allows is an error line
// of `salida` (naming the list of periods, or the interval when it is not
// one of an accelerogram). Returns whether all fit.
bool verificarPuntos(ArchivoResultados& salida, const DatosEspectro& datos,
                     const Acelerograma& registro, const ModoCorrida& modo);

// Why an interval of kMaximoDeltatAg or more makes period `T` [s] need
// `puntos` integration points, over `limite`: it is not the interval of an
// accelerogram. For every program that integrates a record's spectrum.
std::string intervaloDeMas(const Acelerograma& registro, double T, double puntos, double limite);

// Why the response to period `T` [s] left the range of doubles, as the
// results file says it: what can make it grow (an unstable integration, a
// negative damping, huge samples).
std::string razonDelDesborde(double T, const DatosEspectro& datos, const Acelerograma& registro);
// The error line of that overflow, naming the input to blame: the record
// when its samples are themselves too large, "Datos.dat" otherwise.
void escribirDesborde(ArchivoResultados& salida, double T, const DatosEspectro& datos,
                      const Acelerograma& registro);

// One whole spectrum run: reads the spectrum parameters from `datos` and the
// record from `aceleraciones` (either nullptr when its file could not be
// opened), writes every block of the results file to `salida` and one
// progress line per period to `consola` (none when nullptr). Returns true when the spectrum was
// computed; otherwise the results file says why, and holds neither summary
// nor table. A failing `consola` does not disturb the run.
bool correrEspectro(std::FILE* datos, std::FILE* aceleraciones, ArchivoResultados& salida,
                    std::FILE* consola, EstadoCorrida& estado);
