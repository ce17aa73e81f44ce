#include "corrida.h"

#include <new>

#include "calculo/constantes.h"
#include "calculo/respuesta.h"
#include "calculo/tabla.h"
#include "formato/salida_dat.h"
#include "formato/texto.h"
#include "lectura/errores.h"

std::string intervaloDeMas(const Acelerograma& registro, double T, double puntos, double limite) {
  return formato(
      "con DeltatAg=%g s (un registro de %g s) el periodo %g s necesitaria %s puntos de "
      "integracion y el limite es %.0f: DeltatAg no parece el intervalo entre muestras "
      "de un acelerograma (suele ser de 0.005 a 0.02 s).",
      registro.DeltatAg, registro.duracion, T, legible(puntos, 0).c_str(), limite);
}

bool verificarPuntos(ArchivoResultados& salida, const DatosEspectro& datos,
                     const Acelerograma& registro, const ModoCorrida& modo) {
  const double limite = capacidadesDe(modo).puntos;
  for (int i = 0; i < datos.numPeriodos; ++i) {
    const double T = datos.periodos[i];
    if (T == 0.0) continue;
    const double puntos = puntosIntegracion(T, datos.precision, registro);
    if (puntos <= limite) continue;
    // With an interval no accelerogram has, it and not the period is wrong:
    // the points a period needs grow with it.
    if (registro.DeltatAg >= kMaximoDeltatAg) {
      escribirError(salida, kArchivoRegistro, "%s",
                    intervaloDeMas(registro, T, puntos, limite).c_str());
    } else if (modo.lista) {
      escribirLineaDeError(
          salida, formato("\nError en la lista de periodos (--periodos=%s): el periodo %g s es "
                          "demasiado corto para este registro y esta precision: necesitaria %s "
                          "puntos de integracion y el limite es %.0f por periodo%s.",
                          textoVisible(modo.lista->argumento).c_str(), T,
                          legible(puntos, 0).c_str(), limite,
                          modo.sinLimites ? ""
                                                 : formato(" (%.0f con --sin-limites)",
                                                           kMaxPuntosSinLimites)
                                                       .c_str()));
    } else {
      escribirError(salida, kArchivoDatos,
                    "el periodo %g s es demasiado corto para este registro y esta precision: "
                    "necesitaria %s puntos de integracion y el limite es %.0f.",
                    T, legible(puntos, 0).c_str(), limite);
    }
    return false;
  }
  return true;
}

namespace {

// Every period is computed first; the rows and progress lines then follow
// in grid order, the same bytes as computing each before writing it.
bool calcularTabla(ArchivoResultados& salida, std::FILE* consola, EstadoCorrida& estado,
                   const AceleracionTerreno& ag) {
  const DatosEspectro& datos = estado.datos;
  estado.tabla.resize(datos.periodos.size());
  calcularEspectro(datos, estado.registro, ag.ag_max, estado.motor, estado.tabla.data(),
                   estado.hilos);
  for (int i = 0; i < datos.numPeriodos; ++i) {
    const double T = datos.periodos[i];
    if (consola != nullptr) escribirAvance(consola, T, datos);
    const OrdenadasEspectro& ordenadas = estado.tabla[i];
    if (!ordenadasFinitas(ordenadas)) {
      escribirDesborde(salida, T, datos, estado.registro);
      return false;
    }
    escribirFila(salida.archivo, T, ordenadas, datos);
  }
  return true;
}

bool correrEtapas(std::FILE* datos, std::FILE* aceleraciones, ArchivoResultados& salida,
                  std::FILE* consola, EstadoCorrida& estado) {
  estado.datosUsables = leerDatosEspectro(datos, salida, estado.datos, estado.modo);
  estado.registroUsable = leerAcelerograma(aceleraciones, salida, estado.registro, estado.modo);
  if (!estado.datosUsables || !estado.registroUsable || !verificarPuntos(salida, estado.datos, estado.registro, estado.modo)) {
    return false;
  }
  const AceleracionTerreno ag = aceleracionTerreno(estado.registro);
  escribirResumen(salida.archivo, estado.datos, estado.registro, ag);
  return calcularTabla(salida, consola, estado, ag);
}

}  // namespace

namespace {

enum class Desborde { kMuestras, kInestable, kAmortiguamiento };

// What can make a response leave the doubles: central differences past
// their bound, a negative damping, or samples that are themselves huge;
// a positive damping only takes energy away.
Desborde causaDelDesborde(double T, const DatosEspectro& datos, const Acelerograma& registro) {
  const int N = static_cast<int>(puntosIntegracion(T, datos.precision, registro));
  if ((kDosPi / T) * pasoIntegracion(registro, N) >= 2.0) return Desborde::kInestable;
  if (datos.amortiguamiento < 0.0) return Desborde::kAmortiguamiento;
  return Desborde::kMuestras;
}

}  // namespace

std::string razonDelDesborde(double T, const DatosEspectro& datos, const Acelerograma& registro) {
  std::string causa = "las muestras del registro son demasiado grandes";
  switch (causaDelDesborde(T, datos, registro)) {
    case Desborde::kInestable:
      causa = formato("la integracion por diferencias centrales es inestable a este periodo con "
                      "precision %g (w*h >= 2): use precision 4",
                      datos.precision);
      break;
    case Desborde::kAmortiguamiento:
      causa = formato("el amortiguamiento %g es negativo y la hace crecer sin limite",
                      datos.amortiguamiento);
      break;
    case Desborde::kMuestras:
      break;
  }
  return formato("la respuesta al periodo %g s excede el rango de los numeros de doble precision "
                 "(%s); no se puede tabular.",
                 T, causa.c_str());
}

const char* archivoDelDesborde(double T, const DatosEspectro& datos, const Acelerograma& registro) {
  return causaDelDesborde(T, datos, registro) == Desborde::kMuestras ? registro.archivo.c_str()
                                                                     : kArchivoDatos;
}

void escribirDesborde(ArchivoResultados& salida, double T, const DatosEspectro& datos,
                      const Acelerograma& registro) {
  escribirError(salida, archivoDelDesborde(T, datos, registro), "%s",
                razonDelDesborde(T, datos, registro).c_str());
}

bool correrEspectro(std::FILE* datos, std::FILE* aceleraciones, ArchivoResultados& salida,
                    std::FILE* consola, EstadoCorrida& estado) {
  bool calculado = false;
  try {
    calculado = correrEtapas(datos, aceleraciones, salida, consola, estado);
  } catch (const std::bad_alloc&) {
    // Only a run without limits can ask for this much: a record of tens of
    // millions of samples, or the plain method's histories of a long one.
    escribirLineaDeError(salida, kSinMemoria);
  }
  std::fputs(kCierre, salida.archivo);
  return calculado;
}
