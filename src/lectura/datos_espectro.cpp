#include "lectura/datos_espectro.h"

#include <cmath>

#include "lectura/bloque.h"
#include "lectura/errores.h"
#include "lectura/valores.h"

namespace {

constexpr const char* kArchivo = "Datos.dat";

// The count is compared in double precision before it is converted, so that
// a huge finite count is capped instead of overflowing the conversion.
bool contarPeriodos(std::FILE* salida, DatosEspectro& datos) {
  const double cuenta = std::ceil(1.0 + (datos.TF - datos.T0) / datos.DT);
  if (!std::isfinite(cuenta)) {
    escribirError(salida, kArchivo,
                  "con T0=%g, DT=%g y TF=%g la cantidad de periodos 1 + (TF - T0) / DT no "
                  "es un numero finito%s.",
                  datos.T0, datos.DT, datos.TF, datos.DT == 0.0 ? "; DT no puede ser cero" : "");
    return false;
  }
  if (cuenta > kMaxPeriodos) {
    // 50 periods evenly from T0 to TF.
    datos.DT = (datos.TF - datos.T0) / 49.0;
    datos.numPeriodos = kMaxPeriodos;
  } else {
    datos.numPeriodos = cuenta < -2147483648.0 ? 0 : static_cast<int>(cuenta);
  }
  std::fprintf(salida, "\n -----------> Numero de periodos = %d   \n\n", datos.numPeriodos);
  return true;
}

bool construirGrilla(std::FILE* salida, DatosEspectro& datos) {
  // Each value is checked on its own so that every bad one is named.
  bool finitos = verificarFinito(salida, kArchivo, "T0", datos.T0);
  finitos = verificarFinito(salida, kArchivo, "DT", datos.DT) && finitos;
  finitos = verificarFinito(salida, kArchivo, "TF", datos.TF) && finitos;
  if (!finitos) return false;
  std::fprintf(salida, "\nT0= %5.2f   DT=%5.2f   TF=%5.2f  ... ", datos.T0, datos.DT, datos.TF);
  if (!contarPeriodos(salida, datos)) return false;
  for (int i = 0; i < datos.numPeriodos; ++i) {
    datos.periodos[i] = static_cast<double>(i) * datos.DT + datos.T0;
  }
  for (int i = 0; i < datos.numPeriodos; ++i) {
    if (datos.periodos[i] < 0.0) {
      escribirError(salida, kArchivo,
                    "el periodo %d de la grilla vale %g s; los periodos no pueden ser "
                    "negativos.",
                    i + 1, datos.periodos[i]);
      return false;
    }
  }
  return true;
}

bool fijarPrecision(std::FILE* salida, DatosEspectro& datos, double precision) {
  if (!verificarFinito(salida, kArchivo, "la precision", precision)) return false;
  if (precision < 2.0) precision = 2.0;
  if (precision > 5.0) precision = 5.0;
  datos.precision = precision;
  std::fprintf(salida, "\nPrecision considerada = %5.2f ... \n", datos.precision);
  return true;
}

bool leerParametros(std::FILE* archivo, std::FILE* salida, DatosEspectro& datos) {
  double amortiguamiento;
  if (!leerValores(archivo, &amortiguamiento, 1)) {
    return faltaValor(salida, kArchivo, "del amortiguamiento");
  }
  datos.amortiguamiento = amortiguamiento;
  bool usable = verificarFinito(salida, kArchivo, "el amortiguamiento", amortiguamiento);

  double grilla[3];
  if (!leerValores(archivo, grilla, 3)) {
    return faltaValor(salida, kArchivo, "de la linea con los tres valores T0, DT y TF");
  }
  datos.T0 = grilla[0];
  datos.DT = grilla[1];
  datos.TF = grilla[2];
  usable = construirGrilla(salida, datos) && usable;

  double precision;
  if (!leerValores(archivo, &precision, 1)) return faltaValor(salida, kArchivo, "de la precision");
  return fijarPrecision(salida, datos, precision) && usable;
}

}  // namespace

bool leerDatosEspectro(std::FILE* archivo, std::FILE* salida, DatosEspectro& datos) {
  const TextosBloque textos = {"\nError de apertura. No se pudo abrir el archivo datos.dat \n",
                               "\nLeyendo el archivo 'datos.dat' \n",
                               "\n============= Cerrando el archivo de datos. =================\n"};
  return leerBloque(archivo, salida, textos,
                    [&] { return leerParametros(archivo, salida, datos); });
}
