#include "lectura/datos_espectro.h"

#include <algorithm>
#include <cmath>

#include "formato/salida_dat.h"
#include "formato/texto.h"
#include "lectura/bloque.h"
#include "lectura/errores.h"
#include "lectura/valores.h"

namespace {

constexpr const char* kArchivo = kArchivoDatos;

// The count is compared in double precision before it is converted, so that
// a huge finite count is capped instead of overflowing the conversion.
bool contarPeriodos(ArchivoResultados& salida, DatosEspectro& datos, const Capacidades& cap) {
  const double cuenta = std::ceil(1.0 + (datos.TF - datos.T0) / datos.DT);
  if (!std::isfinite(cuenta)) {
    escribirError(salida, kArchivo,
                  "con T0=%g, DT=%g y TF=%g la cantidad de periodos 1 + (TF - T0) / DT no "
                  "es un numero finito%s.",
                  datos.T0, datos.DT, datos.TF, datos.DT == 0.0 ? "; DT no puede ser cero" : "");
    return false;
  }
  if (cuenta > cap.periodos && !cap.reespaciar) {
    escribirError(salida, kArchivo,
                  "con T0=%g, DT=%g y TF=%g la grilla tiene %s periodos y el limite es %d.",
                  datos.T0, datos.DT, datos.TF, legible(cuenta, 0).c_str(), cap.periodos);
    return false;
  }
  if (cuenta > cap.periodos) {
    // 50 periods evenly from T0 to TF.
    datos.DT = (datos.TF - datos.T0) / 49.0;
    datos.numPeriodos = kMaxPeriodos;
  } else {
    datos.numPeriodos = cuenta < -2147483648.0 ? 0 : static_cast<int>(cuenta);
  }
  std::fprintf(salida.archivo, kFormatoNumeroDePeriodos, datos.numPeriodos);
  return true;
}

bool construirGrilla(ArchivoResultados& salida, DatosEspectro& datos, const Capacidades& cap) {
  // Each value is checked on its own so that every bad one is named.
  bool finitos = verificarFinito(salida, kArchivo, "T0", datos.T0);
  finitos = verificarFinito(salida, kArchivo, "DT", datos.DT) && finitos;
  finitos = verificarFinito(salida, kArchivo, "TF", datos.TF) && finitos;
  if (!finitos) return false;
  std::fprintf(salida.archivo, kFormatoGrilla, datos.T0, datos.DT, datos.TF);
  if (!contarPeriodos(salida, datos, cap)) return false;
  datos.periodos.resize(static_cast<std::size_t>(std::max(datos.numPeriodos, 0)));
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

// The periods of a list replace the grid, which is read only to find the
// precision after it; the list was checked when the command line was read.
void usarLista(ArchivoResultados& salida, DatosEspectro& datos, const ListaPeriodos& lista) {
  std::fprintf(salida.archivo, kFormatoLista, lista.origen.c_str());
  datos.periodos = lista.periodos;
  datos.numPeriodos = static_cast<int>(lista.periodos.size());
  datos.periodosDeLista = true;
  datos.origenLista = lista.origen;
  datos.formatoPeriodo = formatoParaPeriodos(lista.periodos);
  std::fprintf(salida.archivo, kFormatoNumeroDePeriodos, datos.numPeriodos);
}

bool fijarPrecision(ArchivoResultados& salida, DatosEspectro& datos, double precision,
                    const Capacidades& cap) {
  if (!verificarFinito(salida, kArchivo, "la precision", precision)) return false;
  datos.precision = precisionAcotada(precision, cap);
  std::fprintf(salida.archivo, kFormatoPrecision, datos.precision);
  return true;
}

bool leerParametros(LectorLineas& lector, ArchivoResultados& salida, DatosEspectro& datos,
                    const ModoCorrida& modo) {
  const Capacidades cap = capacidadesDe(modo);
  LecturaDatos& lectura = datos.lectura;
  LineaDeValores linea;
  double amortiguamiento;
  if (!leerValores(lector, &amortiguamiento, 1, linea)) {
    return faltaValor(salida, kArchivo, lector, "del amortiguamiento");
  }
  datos.amortiguamiento = amortiguamiento;
  lectura.lineaAmortiguamiento = linea.numero;
  anotarPegados(lectura.comas, lectura.exponentesD, linea);
  bool usable = verificarFinito(salida, kArchivo, "el amortiguamiento", amortiguamiento);

  double grilla[3];
  if (!leerValores(lector, grilla, 3, linea)) {
    return faltaValor(salida, kArchivo, lector, "de la linea con los tres valores T0, DT y TF");
  }
  datos.T0 = grilla[0];
  datos.DT = grilla[1];
  datos.TF = grilla[2];
  lectura.lineaGrilla = linea.numero;
  lectura.DTLeido = datos.DT;
  anotarPegados(lectura.comas, lectura.exponentesD, linea);
  if (modo.lista) {
    usarLista(salida, datos, *modo.lista);
  } else {
    usable = construirGrilla(salida, datos, cap) && usable;
  }

  double precision;
  if (!leerValores(lector, &precision, 1, linea)) {
    return faltaValor(salida, kArchivo, lector, "de la precision");
  }
  lectura.lineaPrecision = linea.numero;
  lectura.precisionLeida = precision;
  anotarPegados(lectura.comas, lectura.exponentesD, linea);
  return fijarPrecision(salida, datos, precision, cap) && usable;
}

}  // namespace

bool leerDatosEspectro(std::FILE* archivo, ArchivoResultados& salida, DatosEspectro& datos,
                       const ModoCorrida& modo) {
  const TextosBloque textos = {kSinDatos, kLeyendoDatos, kCierreDatos};
  return leerBloque(archivo, salida, textos, [&] {
    LectorLineas lector(archivo, &datos.lectura.lineas);
    if (capacidadesDe(modo).estricto) lector.rechazarNulos();
    return leerParametros(lector, salida, datos, modo);
  });
}
