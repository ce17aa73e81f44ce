#include "programa/suite.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "archivos/identidad.h"
#include "calculo/paralelo.h"
#include "programa/ejecucion.h"
#include "programa/par.h"

namespace {

// What one folder left for the console, held until its turn comes.
struct Informe {
  bool listo = false;
  ResultadoCarpeta resultado;
  std::string errores;  // its lines of standard error
};

// A folder's name as one line of the console shows it: a line break or
// another control character in it would break the line, or fake another.
std::string nombreEnLinea(const std::string& carpeta) {
  std::string limpio = carpeta;
  for (char& c : limpio) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) c = '?';
  }
  return limpio;
}

// The lines one folder writes to standard error, kept in memory.
Informe correrUna(const std::string& carpeta, const AjustesCorrida& ajustes, bool pares) {
  Informe informe;
  char* texto = nullptr;
  std::size_t largo = 0;
  std::FILE* errores = open_memstream(&texto, &largo);
  const std::string prefijo = nombreEnLinea(carpeta) + ": ";
  informe.resultado = pares ? correrPar(parDeCarpeta(carpeta), nullptr, errores, ajustes, prefijo)
                            : correrEnCarpeta(carpeta, nullptr, errores, ajustes, prefijo);
  std::fclose(errores);
  informe.errores.assign(texto, largo);
  std::free(texto);
  return informe;
}

void escribirLinea(const std::string& carpeta, const Informe& informe, bool silencioso) {
  std::fputs(informe.errores.c_str(), stderr);
  if (silencioso) return;
  const ResultadoCarpeta& r = informe.resultado;
  const std::string nombre = nombreEnLinea(carpeta);
  if (r.estado == 0 && r.periodos == 0) {
    std::printf("%s: calculado; la grilla no tiene periodos, y la tabla no tiene filas\n",
                nombre.c_str());
  } else if (r.estado == 0) {
    std::printf("%s: calculado; %s maxima %.5f g en T = %.*f s\n", nombre.c_str(), r.medida,
                r.psaMaxima,
                r.decimalesPeriodo, r.periodo);
  } else {
    std::printf("%s: no calculado: %s\n", nombre.c_str(), r.razon.c_str());
  }
  std::fflush(stdout);
}

}  // namespace

int correrSuite(const std::vector<std::string>& carpetas, int trabajos, bool silencioso,
                const AjustesCorrida& ajustes, bool pares) {
  const int hilos =
      std::min<int>(trabajos > 0 ? trabajos : nucleos(), static_cast<int>(carpetas.size()));
  std::vector<Informe> informes(carpetas.size());
  std::mutex cerrojo;
  std::condition_variable terminado;
  std::atomic<std::size_t> siguiente{0};
  // No folder may write over what another of the run reads.
  AjustesCorrida deLaSuite = ajustes;
  deLaSuite.entradas = std::make_shared<const Identidades>(entradasDeCarpetas(carpetas));
  auto trabajar = [&] {
    for (std::size_t i; (i = siguiente++) < carpetas.size();) {
      Informe informe = correrUna(carpetas[i], deLaSuite, pares);
      std::lock_guard<std::mutex> guarda(cerrojo);
      informes[i] = std::move(informe);
      informes[i].listo = true;
      terminado.notify_one();
    }
  };
  std::vector<std::thread> grupo;
  for (int k = 0; k < hilos; ++k) grupo.emplace_back(trabajar);
  int estado = EXIT_SUCCESS;
  for (std::size_t i = 0; i < carpetas.size(); ++i) {
    std::unique_lock<std::mutex> guarda(cerrojo);
    terminado.wait(guarda, [&] { return informes[i].listo; });
    guarda.unlock();
    escribirLinea(carpetas[i], informes[i], silencioso);
    if (informes[i].resultado.estado != 0) estado = EXIT_FAILURE;
  }
  for (std::thread& hilo : grupo) hilo.join();
  return estado;
}
