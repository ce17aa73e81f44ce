#pragma once

#include <string>
#include <vector>

// The file format of espectro: the capacities of its input files and every
// fixed text and format of the results file "salida.dat". The readers, the
// table writer, the reader of graficar-espectro, the converter and the
// fuzzers all take them from here, so that the writer and the readers of
// the file cannot drift apart.
//
// Some texts look like slips but are the format's own, relied on by every
// file and every reader of one, and stay as they are: the data file is
// named 'datos.dat' in lower case, the closing line says 'Salida.dat' with a
// capital S, and the warning of a long record says "almacenaiento".

// Capacities: samples of a record, periods of a grid, and the buffer of one
// line of an input file (99 characters and the terminator; longer lines
// arrive in pieces).
constexpr int kMaxMuestras = 8000;
constexpr int kMaxPeriodos = 50;
constexpr int kLargoLinea = 100;
constexpr double kMinPrecision = 2.0;
constexpr double kMaxPrecision = 5.0;

// The capacities of a run without limits (espectro --sin-limites): what a
// machine of a few gigabytes holds, 800 MB of samples at most, rather than
// anything a record needs.
constexpr int kMaxMuestrasSinLimites = 100000000;
constexpr int kMaxPeriodosSinLimites = 100000;
constexpr double kMaxPrecisionSinLimites = 50.0;

// How the accelerogram files the converters write begin: their units are
// cm/s^2 whatever the size of the record.
constexpr const char* kMarcaDeConversion = "% Convertido por convertir-";
// and which component of a network's file they hold: "% Componente 360, ...".
constexpr const char* kMarcaDeComponente = "% Componente ";
// What the network's header says of the instrument and the event, for the
// processing: "% Instrumento: periodo 0.0108814 s, amortiguamiento 0.67",
// "% Preevento: 25 s", "% Magnitud: 7.1 Mw".
constexpr const char* kMarcaDeInstrumento = "% Instrumento: periodo ";
constexpr const char* kMarcaDeAmortiguamiento = " s, amortiguamiento ";
constexpr const char* kMarcaDePreevento = "% Preevento: ";
constexpr const char* kMarcaDeMagnitud = "% Magnitud: ";
// A processed record's zeros before its first sample of the original:
// "% Relleno: 20 s antes del registro", so that a picture sets the two
// side by side.
constexpr const char* kMarcaDeRelleno = "% Relleno: ";

// The files of a run, in the working directory (or the folder given).
constexpr const char* kArchivoDatos = "Datos.dat";
constexpr const char* kArchivoRegistro = "Aceleracion.dat";
constexpr const char* kArchivoResultados = "salida.dat";

// The spectrum data block.
constexpr const char* kSinDatos = "\nError de apertura. No se pudo abrir el archivo datos.dat \n";
constexpr const char* kLeyendoDatos = "\nLeyendo el archivo 'datos.dat' \n";
constexpr const char* kFormatoGrilla = "\nT0= %5.2f   DT=%5.2f   TF=%5.2f  ... ";
// With a list of periods on the command line, in place of the grid's echo.
constexpr const char* kFormatoLista = "\nPeriodos de %s (no de la grilla de 'datos.dat') ... ";
constexpr const char* kFormatoNumeroDePeriodos = "\n -----------> Numero de periodos = %d   \n\n";
constexpr const char* kFormatoPrecision = "\nPrecision considerada = %5.2f ... \n";
constexpr const char* kCierreDatos =
    "\n============= Cerrando el archivo de datos. =================\n";

// The accelerogram block.
constexpr const char* kSinRegistro =
    "\nError de apertura. No se pudo abrir el archivo 'Aceleracion.dat' \n";
constexpr const char* kLeyendoRegistro = "\nLeyendo el archivo 'Aceleracion.dat' \n";
constexpr const char* kFormatoIdentificacion = "\nIdentificacion del sismo: %s \n";
constexpr const char* kFormatoDeltatAg = "\nDelta de tiempo entre aceleraciones= %5.4f ... \n";
constexpr const char* kRayaExceso = "\n +++++++++++++++++++++++++++++++++++++++++++++++++++++\n";
constexpr const char* kFormatoExceso =
    "\n La cantidad de puntos del acelerograma (%d) excede el limite de 8000.";
constexpr const char* kAlmacenamiento =
    "\n Puede presentarse un problema de almacenaiento interno.\n";
constexpr const char* kFormatoDuracion = "\n\nDuracion=%5.4f, DeltatAg=%5.4f";
constexpr const char* kFormatoIntervalo = "\nIntervalo [%5.4f   %5.4f]  \n";
constexpr const char* kCierreRegistro =
    "\n============ Cerrando el archivo de aceleraciones. =============\n";

// A run that asked for more memory than the machine gives.
constexpr const char* kSinMemoria =
    "\nError: no hay memoria suficiente para este registro con esta grilla y esta precision.";

// The summary and the table.
constexpr const char* kFormatoAmortiguamiento =
    "\n Datos para el espectro. \n Amortiguamiento = %f";
constexpr const char* kFormatoSismo = "\n Sismo: %s \n";
constexpr const char* kFormatoAgMax = "\nMaxima aceleracion terreno ag_max=%f [g] ";
constexpr const char* kFormatoAgMin = "\nMinima aceleracion terreno ag_min=%f [g] \n";
constexpr const char* kEncabezado =
    "\n Periodo      Sd          Sv          Sa          Psv          Psa";
constexpr const char* kUnidades =
    "\n   [s]        [m]        [m/s]       [g]         [m/s]         [g] \n";
constexpr const char* kFormatoFila = "\n  %3.3f     %4.5f     %4.5f     %4.5f     %4.5f      %4.5f";
// A list of periods prints its periods with the width and decimals of
// formatoParaPeriodos(), in the row and in the progress line.
constexpr const char* kFormatoFilaLista =
    "\n  %*.*f     %4.5f     %4.5f     %4.5f     %4.5f      %4.5f";
constexpr const char* kFormatoAvance = "\n Periodo = %2.3f s \n";
constexpr const char* kFormatoAvanceLista = "\n Periodo = %.*f s \n";
constexpr const char* kCierre =
    "\n\nTerminado. Cerrando el archivo con los resultados 'Salida.dat'\n";

// A fixed text as the line of the file it makes: without the line breaks
// around it and the blanks at its end.
std::string lineaDe(const char* texto);

// What a line made by a format holds before its first value: " Sismo: ".
std::string prefijoDe(const char* formato);

// How the table prints the periods of a list: enough decimals (three at
// least, as the grid prints them) that each reads back as the period used
// rounded to four significant digits, and one width for all so that the
// rows stay aligned.
struct FormatoPeriodo {
  int ancho = 3;
  int decimales = 3;
};
FormatoPeriodo formatoParaPeriodos(const std::vector<double>& periodos);
