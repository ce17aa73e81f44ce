#pragma once

// A scratch working directory in which the real programs are run, for the
// end-to-end tests and the benchmarks alike.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::string leerArchivo(const std::string& ruta) {
  std::ifstream entrada(ruta, std::ios::binary);
  std::ostringstream texto;
  texto << entrada.rdbuf();
  return texto.str();
}

// The fields of each line of a CSV text; quoted ones without their quotes.
inline std::vector<std::vector<std::string>> filasCsv(const std::string& texto) {
  std::vector<std::vector<std::string>> filas;
  std::istringstream lineas(texto);
  for (std::string linea; std::getline(lineas, linea);) {
    std::vector<std::string> campos(1);
    bool comillas = false;
    for (char c : linea) {
      if (c == '"') {
        comillas = !comillas;
      } else if (c == ',' && !comillas) {
        campos.emplace_back();
      } else {
        campos.back() += c;
      }
    }
    filas.push_back(campos);
  }
  return filas;
}

// `texto` single-quoted for the shell, whatever it holds (a checkout's path
// may hold blanks or quotes).
inline std::string citado(const std::string& texto) {
  std::string c = "'";
  for (char ch : texto) c += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return c + "'";
}

// The three programs, as a shell command line names them.
#ifdef ESPECTRO_EXE
inline const std::string kEspectro = citado(ESPECTRO_EXE);
#endif
#ifdef CONVERTIR_EXE
inline const std::string kConvertir = citado(CONVERTIR_EXE);
#endif
#ifdef GRAFICAR_EXE
inline const std::string kGraficar = citado(GRAFICAR_EXE);
#endif

// The warning every run of the record of tests/casos/corto gives, after
// "espectro: aviso: " and the folder's prefix: it starts at 120.5 cm/s2,
// 39 % of its peak, not at rest.
inline std::string avisoCorto(const std::string& prefijo = "") {
  return "espectro: aviso: " + prefijo +
         "'Aceleracion.dat', linea 3: el registro empieza en 120.5 cm/s2, el 39 % de su mayor "
         "muestra, y no en reposo: la integracion parte del reposo, y ese comienzo obra como un "
         "escalon aplicado en el instante 0 que cambia las ordenadas (vea Accuracy en el "
         "README). Quite la linea base (reste la media) o empiece el registro donde la "
         "aceleracion es casi cero.\n";
}

struct Ejecucion {
  int estado = -1;  // exit status
  std::string salida, consola, errores;
};

class Carpeta {
 public:
  Carpeta() {
    char plantilla[] = "/tmp/espectro-prueba-XXXXXX";
    ruta_ = mkdtemp(plantilla);
  }
  ~Carpeta() { std::filesystem::remove_all(ruta_); }
  Carpeta(const Carpeta&) = delete;
  Carpeta& operator=(const Carpeta&) = delete;

  const std::string& ruta() const { return ruta_; }
  void escribir(const std::string& nombre, const std::string& texto) const {
    std::ofstream(ruta_ + "/" + nombre, std::ios::binary) << texto;
  }
  void copiar(const std::string& origen, const std::string& nombre) const {
    escribir(nombre, leerArchivo(origen));
  }

#ifdef ESPECTRO_EXE
  // Runs espectro here; `redireccion` replaces the plain capture of the
  // console when a test needs a pipe or a closed stream.
  Ejecucion ejecutar(const std::string& redireccion = "> consola.txt") const {
    return ejecutarOrden(kEspectro + " " + redireccion + " 2> errores.txt");
  }
#endif

  // Runs a bash command line here and collects what the program left.
  Ejecucion ejecutarOrden(const std::string& ordenes) const {
    const std::string guion = ruta_ + "/.orden.sh";
    escribir(".orden.sh", "cd " + citado(ruta_) + " && { " + ordenes + "\n}\n");
    const int crudo = std::system(("bash " + citado(guion)).c_str());
    std::remove(guion.c_str());
    Ejecucion e;
    e.estado = WIFEXITED(crudo) ? WEXITSTATUS(crudo) : -1;
    // Only a regular file: a link to /dev/full would read forever.
    const std::string salida = ruta_ + "/salida.dat";
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(salida))) {
      e.salida = leerArchivo(salida);
    }
    e.consola = leerArchivo(ruta_ + "/consola.txt");
    e.errores = leerArchivo(ruta_ + "/errores.txt");
    return e;
  }

 private:
  std::string ruta_;
};
