#pragma once

// The records of one spectrum run, as the readers fill them and the
// computation and the warnings read them.
#include <string>
#include <utility>
#include <vector>

#include "formato/salida_dat.h"

// The lines of a file that share one oddity: the first of them, what it
// held, and how many there are.
struct Rareza {
  int primeraLinea = 0;  // 0: no such line
  int lineas = 0;
  std::string texto;   // the text concerned, on the first line
  double valor = 0.0;  // what that text was read as

  void anotar(int linea, const std::string& textoLinea, double valorLinea) {
    if (lineas++ == 0) {
      primeraLinea = linea;
      texto = textoLinea;
      valor = valorLinea;
    }
  }
  // The lines of `otra` too, which may come before these.
  void sumar(const Rareza& otra) {
    if (otra.lineas == 0) return;
    if (lineas == 0 || otra.primeraLinea < primeraLinea) {
      primeraLinea = otra.primeraLinea;
      texto = otra.texto;
      valor = otra.valor;
    }
    lineas += otra.lineas;
  }
};

// The value lines a reading loop passed over for holding fewer numbers than
// it needed: blank ones, and those with text ("nan", "inf", a label).
struct LineasSinNumero {
  Rareza enBlanco;
  Rareza conTexto;  // texto: the line, as a message quotes it
};

// What the lines of an input file showed as they were read.
struct RarezasDeLineas {
  Rareza largas;               // lines of over 98 characters; texto: their rest, read as a line
  bool retornosSolos = false;  // carriage returns not followed by a newline (old Mac text)
  bool utf16 = false;          // its byte-order mark at the start, or NUL bytes
};

// Where the values of "Datos.dat" came from and what they were before the
// reader adjusted them, for the warnings after the run.
struct LecturaDatos {
  int lineaAmortiguamiento = 0;  // physical lines, from 1; 0: not read
  int lineaGrilla = 0;
  int lineaPrecision = 0;
  double DTLeido = 0.0;         // before the cap to 50 periods
  double precisionLeida = 0.0;  // before the clamp
  Rareza comas;                 // values glued to a decimal comma
  Rareza exponentesD;           // values glued to a Fortran exponent ("1.0D-02")
  RarezasDeLineas lineas;
};

// The spectrum parameters of one run, as read from "Datos.dat".
struct DatosEspectro {
  double amortiguamiento = 0.0;   // fraction of critical damping, 0.05 = 5 %
  // One damping a period where they differ (the Python module's several
  // dampings at once, as repeated periods); empty: `amortiguamiento` for all.
  std::vector<double> amortiguamientos;
  double T0 = 0.0;                // first period of the grid [s]
  double DT = 0.0;                // period step [s]; replaced when the grid is capped
  double TF = 0.0;                // last period asked for [s]
  int numPeriodos = 0;            // periods in the grid; zero or less: none
  std::vector<double> periodos;   // numPeriodos of them [s]
  bool periodosDeLista = false;   // a list given on the command line replaced the grid
  std::string origenLista;        // where that list came from, as the results file says it
  FormatoPeriodo formatoPeriodo;  // of the table's period column
  double precision = 0.0;         // steps per the shorter of period and sample interval, 2 to 5
  LecturaDatos lectura;
};

// The damping of period i of `datos`.
inline double amortiguamientoDe(const DatosEspectro& datos, int i) {
  return datos.amortiguamientos.empty() ? datos.amortiguamiento
                                        : datos.amortiguamientos[static_cast<std::size_t>(i)];
}

// Times of the integration, seconds.
struct Intervalo {
  double inicio = 0.0;
  double fin = 0.0;
};

// Where the values of "Aceleracion.dat" came from and what their lines held
// besides, for the warnings after the run.
struct LecturaRegistro {
  int lineaIdentificacion = 0;  // physical lines, from 1; 0: not read
  int lineaDeltatAg = 0;
  bool otrosNumerosConDeltatAg = false;  // its line holds more numbers than the interval
  int lineaPrimeraMuestra = 0;
  bool convertido = false;  // written by a converter, whose units are cm/s^2 for certain
  std::string componente;   // the component of the network's file a converter named, or ""
  // What a converter found in the network's header, for the processing:
  // the instrument's natural period [s] and damping (0 and -1: unknown),
  // the seconds before the event (0: unknown), the magnitude and its type.
  double periodoInstrumento = 0.0, amortiguamientoInstrumento = -1.0;
  double preevento = 0.0;
  bool conMagnitud = false;
  double magnitud = 0.0;
  double relleno = 0.0;  // s of zeros a processing put before the record
  Rareza comas;          // values glued to a decimal comma
  Rareza exponentesD;    // values glued to a Fortran exponent ("1.2345D+01")
  Rareza variosNumeros;  // sample lines holding more than one number
  // Lines without a number among the samples (texto: the line, "" when
  // blank); blank lines after the last sample, which shift nothing, aside.
  Rareza sinNumero;
  bool sinNumeroRechazado = false;  // an error of the reading rather than a warning
  RarezasDeLineas lineas;
  // Where given, the samples kept as read, in cm/s^2, for a caller that
  // hands them on (the Python module): the same text, the same double.
  std::vector<double>* comoSeLeyeron = nullptr;
};

// Samples are written in cm/s^2 and held in m/s^2: every reader of them
// divides by this, so that the same text gives the same double.
constexpr double kCmPorM = 100.0;
// Accelerograms are sampled at 50 to 200 samples a second: an interval of
// 0.1 s or more is another value read as the interval.
constexpr double kMaximoDeltatAg = 0.1;

// The earthquake record of one run, as read from "Aceleracion.dat".
struct Acelerograma {
  Acelerograma() : muestras(kMaxMuestras + 1, 0.0) {}
  // A record given whole, `muestras` holding the slot after the last sample.
  explicit Acelerograma(std::vector<double> muestrasYCero) : muestras(std::move(muestrasYCero)) {}

  std::string archivo = kArchivoRegistro;  // the file it is read from, as messages name it
  char identificacion[kLargoLinea] = {};  // as read, newline included when it fits
  double DeltatAg = 0.0;                  // sample interval [s]
  // Ground acceleration [m/s^2]; sample i at time i * DeltatAg. One slot more
  // than the samples: the interpolation of the last interval reads the value
  // one past the last sample, which stays 0.0 so that the record ends at rest.
  // Room for the plain run's capacity from the start; a run without limits
  // grows it as it reads.
  std::vector<double> muestras;
  int numPuntos = 0;      // samples stored
  int lineasMuestra = 0;  // sample lines in the file, also those past the capacity
  double duracion = 0.0;  // numPuntos * DeltatAg [s]
  Intervalo intervalo;    // [0, duracion]: one sample interval past the last sample
  LecturaRegistro lectura;
};

// A record given whole in cm/s^2, as the files and the Python module hold
// it: `n` samples (zeros past the end of `cm`), converted as the reader
// converts them, with the duration and interval the reader derives.
inline Acelerograma acelerogramaEnCm(const std::vector<double>& cm, double dt, std::size_t n) {
  std::vector<double> muestras(n + 1, 0.0);
  for (std::size_t k = 0; k < cm.size() && k < n; ++k) muestras[k] = cm[k] / kCmPorM;
  Acelerograma r(std::move(muestras));
  r.numPuntos = static_cast<int>(n);
  r.DeltatAg = dt;
  r.duracion = static_cast<double>(r.numPuntos) * dt;
  r.intervalo.fin = r.duracion;
  return r;
}

// The five ordinates of one period of the spectrum.
struct OrdenadasEspectro {
  double Sd = 0.0;   // peak relative displacement [m]
  double Sv = 0.0;   // peak relative velocity [m/s]
  double Sa = 0.0;   // peak total acceleration [g]
  double Psv = 0.0;  // pseudo-velocity w*Sd [m/s]
  double Psa = 0.0;  // pseudo-acceleration w^2*Sd [g]
  // When asked for: the time of each peak [s], the first where it ties.
  double tSd = 0.0, tSv = 0.0, tSa = 0.0;
  double signoSd = 1.0;  // and the sign of u at tSd: +1 or -1
};

// Peaks of the record's samples, in g: the larger and the smaller of the
// absolute values of its highest and its lowest sample.
struct AceleracionTerreno {
  double ag_max = 0.0;
  double ag_min = 0.0;
};
