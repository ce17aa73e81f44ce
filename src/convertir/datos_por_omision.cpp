#include "convertir/datos_por_omision.h"

#include <sys/stat.h>

#include "formato/salida_dat.h"

void escribirDatosPorOmision(std::FILE* salida, const char* programa) {
  std::fprintf(salida,
               "%% Escrito por %s junto a Aceleracion.dat; cambie los valores a su gusto.\n"
               "%% Amortiguamiento, fraccion del critico (0.05 es 5 %%):\n"
               "0.05\n"
               "%% Grilla de periodos en s, T0 DT TF (de 0 a 4.9 s cada 0.1 s: 50 periodos):\n"
               "0 0.1 4.9\n"
               "%% Precision: pasos de integracion en el menor del periodo y el intervalo\n"
               "%% entre muestras (de 2 a 5; hasta 50 con espectro --sin-limites):\n"
               "5\n",
               programa);
}

std::string datosQueFaltan(const std::string& destino) {
  const std::size_t barra = destino.rfind('/');
  const std::string carpeta = barra == std::string::npos ? "" : destino.substr(0, barra + 1);
  if (destino.substr(carpeta.size()) != kArchivoRegistro) return "";
  const std::string datos = carpeta + kArchivoDatos;
  struct stat info;
  return lstat(datos.c_str(), &info) == 0 ? "" : datos;
}

std::string notaDeDatos(const std::string& ruta) {
  return "se escribio '" + ruta +
         "', que no existia, con 5 % de amortiguamiento, los 50 periodos de 0 a 4.9 s y "
         "precision 5: cambielo si quiere otros";
}
