#include "resultados/resultados.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "archivos/lineas.h"
#include "calculo/constantes.h"
#include "formato/salida_dat.h"
#include "formato/texto.h"

namespace {

// The lines and prefixes of the results file that the reading looks for.
struct Marcas {
  std::string cierre = lineaDe(kCierre);
  std::string cierreDatos = lineaDe(kCierreDatos);
  std::string encabezado = lineaDe(kEncabezado);
  std::string amortiguamiento = prefijoDe(kFormatoAmortiguamiento);
  std::string agMax = prefijoDe(kFormatoAgMax);
  std::string sismo = prefijoDe(kFormatoSismo);
  std::string DeltatAg = prefijoDe(kFormatoDeltatAg);
  std::string duracion = prefijoDe(kFormatoDuracion);
  std::string precision = prefijoDe(kFormatoPrecision);
};

const Marcas& marcas() {
  static const Marcas m;
  return m;
}
// Longer than any line espectro writes: the rest of a longer line is not
// kept, only noted, so that memory stays bounded whatever the file holds.
constexpr std::size_t kLargoMaximo = 512;

bool empiezaCon(const std::string& linea, const std::string& prefijo) {
  return linea.compare(0, prefijo.size(), prefijo) == 0;
}

std::string sinBlancosFinales(std::string texto) {
  while (!texto.empty() && (texto.back() == ' ' || texto.back() == '\r')) texto.pop_back();
  return texto;
}

// The number after `prefijo`, when the line begins with it.
bool valorTras(const std::string& linea, const std::string& prefijo, double& valor) {
  const char* inicio = linea.c_str() + prefijo.size();
  char* fin = nullptr;
  valor = numeroDecimal(inicio, &fin);
  return fin != inicio && std::isfinite(valor);
}

// Six finite numbers and nothing else.
bool leerFila(const std::string& linea, FilaEspectro& fila) {
  double* campos[] = {&fila.T, &fila.Sd, &fila.Sv, &fila.Sa, &fila.Psv, &fila.Psa};
  const char* p = linea.c_str();
  for (double* campo : campos) {
    char* fin = nullptr;
    *campo = numeroDecimal(p, &fin);
    if (fin == p || !std::isfinite(*campo) || (*fin != ' ' && *fin != '\0')) return false;
    p = fin;
  }
  while (*p == ' ') ++p;
  return *p == '\0';
}

// Where the reading stands in the file, line after line.
struct Lectura {
  enum class Parte { kAntes, kUnidades, kTabla, kFin };
  Parte parte = Parte::kAntes;
  bool datos = false;  // the data block's closing banner was seen
  bool amortiguamiento = false, ag_max = false;
  bool identificacion = false;
  bool tabla = false;  // the header and units lines were seen
  std::size_t numeroLinea = 0;
  std::string errorDeFila;  // the first damaged row, reported once the file is known
};

void antesDeLaTabla(const std::string& linea, Lectura& l, Resultados& r) {
  const Marcas& m = marcas();
  double valor;
  if (linea == m.cierreDatos) {
    l.datos = true;
  } else if (linea == m.encabezado) {
    l.parte = Lectura::Parte::kUnidades;
  } else if (linea == m.cierre) {
    l.parte = Lectura::Parte::kFin;
  } else if (!l.amortiguamiento && empiezaCon(linea, m.amortiguamiento)) {
    l.amortiguamiento = valorTras(linea, m.amortiguamiento, r.amortiguamiento);
  } else if (!l.ag_max && empiezaCon(linea, m.agMax)) {
    l.ag_max = valorTras(linea, m.agMax, valor);
    r.ag_max = valor;
  } else if (!l.identificacion && empiezaCon(linea, m.sismo)) {
    l.identificacion = true;
    r.identificacion = linea.substr(m.sismo.size());
  } else if (empiezaCon(linea, m.DeltatAg)) {
    if (!valorTras(linea, m.DeltatAg, r.DeltatAg)) r.DeltatAg = 0.0;
  } else if (empiezaCon(linea, m.precision)) {
    if (!valorTras(linea, m.precision, r.precision)) r.precision = 0.0;
  } else if (empiezaCon(linea, m.duracion) && valorTras(linea, m.duracion, valor) &&
             r.DeltatAg > 0.0) {
    // The duration is the samples times the interval, both printed rounded.
    const double muestras = std::round(valor / r.DeltatAg);
    r.muestras =
        muestras > 0.0 && muestras <= kMaxMuestrasSinLimites ? static_cast<int>(muestras) : 0;
  }
}

// Returns false once the file cannot be a results file, whatever follows.
bool enLaTabla(const std::string& linea, bool larga, Lectura& l, Resultados& r,
               std::string& error) {
  if (linea == marcas().cierre) {
    l.parte = Lectura::Parte::kFin;
    return true;
  }
  if (linea.empty() || !l.errorDeFila.empty()) return true;
  // A run that failed after some rows (a response that overflowed) says
  // why in an error line where the next row would be.
  if (linea.compare(0, 5, "Error") == 0) {
    error = "la corrida fallo despues de " + std::to_string(r.filas.size()) +
            " filas y no dejo un espectro: '" + linea.substr(0, 200) + "'";
    return false;
  }
  FilaEspectro fila;
  if (larga || !leerFila(linea, fila)) {
    l.errorDeFila = "la fila " + std::to_string(r.filas.size() + 1) + " de la tabla (linea " +
                    std::to_string(l.numeroLinea) + ") esta danada: '" + linea.substr(0, 80) + "'";
    return true;
  }
  if (r.filas.size() == static_cast<std::size_t>(kMaxPeriodosSinLimites)) {
    error = "la tabla tiene mas de " + std::to_string(kMaxPeriodosSinLimites) +
            " filas: no es un archivo de resultados de espectro";
    return false;
  }
  r.filas.push_back(fila);
  return true;
}

bool concluir(const Lectura& l, Resultados& r, std::string& error) {
  error.clear();
  if (l.parte != Lectura::Parte::kFin || !l.datos) {
    error = "no es un archivo de resultados de espectro";
  } else if (!l.tabla) {
    error = "no tiene tabla: la corrida no calculo el espectro (vea sus lineas 'Error en')";
  } else if (!l.amortiguamiento || !l.ag_max) {
    error = "falta el resumen con el amortiguamiento y ag_max antes de la tabla";
  } else if (!l.errorDeFila.empty()) {
    error = l.errorDeFila;
  } else if (r.filas.empty()) {
    error = "la tabla no tiene filas: la grilla de periodos estaba vacia";
  }
  r.identificacion = sinBlancosFinales(r.identificacion);
  return error.empty();
}

}  // namespace

bool leerResultados(std::FILE* archivo, Resultados& resultados, std::string& error) {
  errno = 0;
  Lectura l;
  std::string cruda;
  bool larga = false;
  while (l.parte != Lectura::Parte::kFin && leerLineaAcotada(archivo, cruda, kLargoMaximo, larga)) {
    ++l.numeroLinea;
    const std::string linea = sinBlancosFinales(cruda);
    switch (l.parte) {
      case Lectura::Parte::kAntes:
        antesDeLaTabla(linea, l, resultados);
        break;
      case Lectura::Parte::kUnidades:  // the units line follows the header
        l.tabla = true;
        l.parte = Lectura::Parte::kTabla;
        break;
      case Lectura::Parte::kTabla:
        if (!enLaTabla(linea, larga, l, resultados, error)) return false;
        break;
      case Lectura::Parte::kFin:
        break;
    }
  }
  if (std::ferror(archivo)) {
    error = std::string("fallo la lectura: ") + std::strerror(errno != 0 ? errno : EIO);
    return false;
  }
  return concluir(l, resultados, error);
}

FilaEspectro filaDePsa(double T, double Psa) {
  const double w = kDosPi / T;
  return {T,   T == 0.0 ? 0.0 : Psa * kGravedad / (w * w), 0.0,
          Psa, T == 0.0 ? 0.0 : Psa * kGravedad / w,       Psa};
}
