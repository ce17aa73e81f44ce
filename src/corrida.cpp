#include "corrida.h"

#include "calculo/respuesta.h"
#include "calculo/tabla.h"
#include "formato/salida_dat.h"
#include "lectura/errores.h"

namespace {

// Checks every period against the record before any is integrated.
bool verificarPuntos(ArchivoResultados& salida, const EstadoCorrida& estado) {
  const DatosEspectro& datos = estado.datos;
  for (int i = 0; i < datos.numPeriodos; ++i) {
    const double T = datos.periodos[i];
    if (T == 0.0) continue;
    const double puntos = puntosIntegracion(T, datos.precision, estado.registro);
    if (!(puntos <= kMaxPuntosIntegracion)) {
      escribirError(salida, kArchivoDatos,
                    "el periodo %g s es demasiado corto para este registro y esta precision: "
                    "necesitaria %.0f puntos de integracion y el limite es %.0f.",
                    T, puntos, kMaxPuntosIntegracion);
      return false;
    }
  }
  return true;
}

// Every period is computed first; the rows and progress lines then follow
// in grid order, the same bytes as computing each before writing it.
bool calcularTabla(ArchivoResultados& salida, std::FILE* consola, EstadoCorrida& estado,
                   const AceleracionTerreno& ag) {
  const DatosEspectro& datos = estado.datos;
  calcularEspectro(datos, estado.registro, ag.ag_max, estado.motor, estado.tabla);
  for (int i = 0; i < datos.numPeriodos; ++i) {
    const double T = datos.periodos[i];
    if (consola != nullptr) std::fprintf(consola, "\n Periodo = %2.3f s \n", T);
    const OrdenadasEspectro& ordenadas = estado.tabla[i];
    if (!ordenadasFinitas(ordenadas)) {
      escribirError(salida, kArchivoDatos,
                    "la respuesta al periodo %g s excede el rango de los numeros de doble "
                    "precision (la integracion es inestable con esta precision, o el "
                    "amortiguamiento %g la hace crecer); no se puede tabular.",
                    T, datos.amortiguamiento);
      return false;
    }
    escribirFila(salida.archivo, T, ordenadas);
  }
  return true;
}

}  // namespace

bool correrEspectro(std::FILE* datos, std::FILE* aceleraciones, ArchivoResultados& salida,
                    std::FILE* consola, EstadoCorrida& estado) {
  estado.datosUsables = leerDatosEspectro(datos, salida, estado.datos);
  estado.registroUsable = leerAcelerograma(aceleraciones, salida, estado.registro);
  bool calculado = estado.datosUsables && estado.registroUsable && verificarPuntos(salida, estado);
  if (calculado) {
    const AceleracionTerreno ag = aceleracionTerreno(estado.registro);
    escribirResumen(salida.archivo, estado.datos, estado.registro, ag);
    calculado = calcularTabla(salida, consola, estado, ag);
  }
  std::fputs(kCierre, salida.archivo);
  return calculado;
}
