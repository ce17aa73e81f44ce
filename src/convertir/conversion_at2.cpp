#include "convertir/conversion_at2.h"

#include <cstdlib>

#include "convertir/datos_por_omision.h"
#include "convertir/escritura.h"
#include "formato/salida_dat.h"
#include "registros/at2.h"

namespace {

const char* programa = "convertir-at2";

int fallar(const std::string& mensaje) {
  std::fprintf(stderr, "%s: %s\n", programa, mensaje.c_str());
  return EXIT_FAILURE;
}

void avisar(const std::string& mensaje) {
  std::fprintf(stderr, "%s: aviso: %s\n", programa, mensaje.c_str());
}

}  // namespace

int convertirAT2(std::FILE* entrada, const std::string& origen, const std::string& destino,
                 bool reemplazar, bool quitarMedia, const char* nombrePrograma) {
  programa = nombrePrograma;
  EncabezadoAT2 encabezado;
  std::string error;
  if (!leerEncabezadoAT2(entrada, encabezado, error)) return fallar(origen + ": " + error);
  Decimal media;
  if (quitarMedia && !mediaDeMuestras(entrada, media, error)) return fallar(origen + ": " + error);
  const Decimal menos = opuesto(media);
  EscrituraConversion salida(programa);
  if (!salida.abrir(origen, destino, reemplazar, error)) return fallar(error);
  escribirCabecera(salida.get(), encabezado, origen, programa,
                   quitarMedia ? "Media restada por --quitar-media: " + texto(media) +
                                     " (unidades del archivo), " +
                                     texto(multiplicar(media, encabezado.factorCmS2)) + " cm/s^2"
                               : "");
  ConversionAT2 conversion;
  if (!convertirMuestras(entrada, encabezado, salida.get(), conversion, error,
                         quitarMedia ? &menos : nullptr)) {
    return fallar(origen + ": " + error);
  }
  if (!salida.confirmar(error)) return fallar(error);
  if (conversion.sinSaltoFinal) {
    avisar(origen +
           ": el archivo no termina en un salto de linea; se convirtio su ultimo valor "
           "tal como esta");
  }
  if (conversion.muestras > kMaxMuestras) {
    avisar("el registro tiene " + std::to_string(conversion.muestras) +
           " muestras; espectro usa solo las primeras " + std::to_string(kMaxMuestras) +
           ", y espectro --sin-limites el registro entero.");
  }
  if (!salida.datosEscritos().empty()) {
    std::fprintf(stderr, "%s: %s\n", programa, notaDeDatos(salida.datosEscritos()).c_str());
  }
  if (!salida.errorDatos().empty()) avisar(salida.errorDatos());
  return EXIT_SUCCESS;
}
