#include "lectura/acelerograma.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "formato/salida_dat.h"
#include "formato/texto.h"
#include "lectura/bloque.h"
#include "lectura/errores.h"
#include "lectura/valores.h"

namespace {

// Two samples give an interval of three sample times, enough integration
// points for the velocity formulas at any period and precision.
constexpr int kMinMuestras = 2;

bool empiezaCon(const char* linea, const char* marca) {
  return std::strncmp(linea, marca, std::strlen(marca)) == 0;
}

// The comment lines a converter wrote of the network's header; a value
// that is not a positive number (a damping not below 1) is none.
void leerMetadato(const char* linea, LecturaRegistro& l) {
  char* fin = nullptr;
  if (empiezaCon(linea, kMarcaDeInstrumento)) {
    const double T = numeroDecimal(linea + std::strlen(kMarcaDeInstrumento), &fin);
    if (!empiezaCon(fin, kMarcaDeAmortiguamiento)) return;
    const double z = numeroDecimal(fin + std::strlen(kMarcaDeAmortiguamiento), &fin);
    if (T > 0.0 && std::isfinite(T) && z >= 0.0 && z < 1.0) {
      l.periodoInstrumento = T;
      l.amortiguamientoInstrumento = z;
    }
  } else if (empiezaCon(linea, kMarcaDePreevento)) {
    const double s = numeroDecimal(linea + std::strlen(kMarcaDePreevento), &fin);
    if (s > 0.0 && std::isfinite(s)) l.preevento = s;
  } else if (empiezaCon(linea, kMarcaDeRelleno)) {
    const double s = numeroDecimal(linea + std::strlen(kMarcaDeRelleno), &fin);
    if (s > 0.0 && std::isfinite(s)) l.relleno = s;
  } else if (empiezaCon(linea, kMarcaDeMagnitud)) {
    const double m = numeroDecimal(linea + std::strlen(kMarcaDeMagnitud), &fin);
    if (fin != linea + std::strlen(kMarcaDeMagnitud) && std::isfinite(m)) {
      l.conMagnitud = true;
      l.magnitud = m;
    }
  }
}

// The identification is the first line that is not a comment, whatever it
// holds; it is never scanned for numbers.
// The converters of this project say so in the first comment line; a weak
// record they wrote is weak, not in other units.
bool leerIdentificacion(LectorLineas& lector, Acelerograma& registro) {
  char linea[kLargoLinea];
  while (lector.leer(linea)) {
    if (esComentario(linea)) {
      if (std::strncmp(linea, kMarcaDeConversion, std::strlen(kMarcaDeConversion)) == 0) {
        registro.lectura.convertido = true;
      } else if (std::strncmp(linea, kMarcaDeComponente, std::strlen(kMarcaDeComponente)) == 0) {
        const char* nombre = linea + std::strlen(kMarcaDeComponente);
        registro.lectura.componente.assign(nombre, std::strcspn(nombre, ", \r\n"));
      } else {
        leerMetadato(linea, registro.lectura);
      }
      continue;
    }
    std::memcpy(registro.identificacion, linea, sizeof linea);
    registro.lectura.lineaIdentificacion = lector.numeroLinea();
    return true;
  }
  return false;
}

// Reads the next sample, noting what its line held besides it and, when
// `anotarSaltadas`, the lines without a number passed over on the way: all
// of them before a sample, and those with text after the last (a missing
// last sample); blank lines at the end shift nothing.
bool leerMuestra(LectorLineas& lector, LecturaRegistro& lectura, double& valor,
                 bool anotarSaltadas = true) {
  LineaDeValores linea;
  LineasSinNumero saltadas;
  const bool leida = leerValores(lector, &valor, 1, linea, anotarSaltadas ? &saltadas : nullptr);
  lectura.sinNumero.sumar(saltadas.conTexto);
  if (leida) lectura.sinNumero.sumar(saltadas.enBlanco);
  if (!leida) return false;
  if (lectura.lineaPrimeraMuestra == 0) lectura.lineaPrimeraMuestra = linea.numero;
  anotarPegados(lectura.comas, lectura.exponentesD, linea);
  if (linea.masNumeros) lectura.variosNumeros.anotar(linea.numero, "", valor);
  return true;
}

// Echoes the sample interval when it is a number, and says whether the
// record can be integrated with it.
bool intervaloUsable(ArchivoResultados& salida, const char* archivo, double DeltatAg) {
  if (!verificarFinito(salida, archivo, "DeltatAg", DeltatAg)) return false;
  std::fprintf(salida.archivo, kFormatoDeltatAg, DeltatAg);
  if (!(DeltatAg > 0.0)) {
    escribirError(salida, archivo, "DeltatAg vale %g s; debe ser mayor que cero.", DeltatAg);
    return false;
  }
  return true;
}

void avisarExcesoDeMuestras(ArchivoResultados& salida, int lineasMuestra) {
  std::fputs(kRayaExceso, salida.archivo);
  std::fprintf(salida.archivo, kFormatoExceso, lineasMuestra);
  std::fputs(kAlmacenamiento, salida.archivo);
  std::fputs(kRayaExceso, salida.archivo);
}

// Past the room it was given, the record grows as it is read; geometric
// growth keeps the copies to about one record in all.
void guardarMuestra(Acelerograma& registro, double valor) {
  if (static_cast<std::size_t>(registro.numPuntos) + 1 >= registro.muestras.size()) {
    registro.muestras.push_back(0.0);
  }
  registro.muestras[static_cast<std::size_t>(registro.numPuntos++)] = valor;
}

void avisarNoFinitas(ArchivoResultados& salida, const char* archivo, int primeraMala, int malas) {
  if (malas == 1) {
    escribirError(salida, archivo, "la muestra %d no es un numero finito.", primeraMala);
  } else if (malas > 1) {
    escribirError(salida, archivo,
                  "la muestra %d no es un numero finito (%d muestras en total no lo son).",
                  primeraMala, malas);
  }
}

// Where samples must line up, a line among them without one is an error:
// the samples after it would each be taken one interval early.
void rechazarSinNumero(ArchivoResultados& salida, const Acelerograma& registro) {
  const Rareza& r = registro.lectura.sinNumero;
  const std::string otras = r.lineas == 2  ? " (y una linea mas)"
                            : r.lineas > 2 ? formato(" (y otras %d lineas)", r.lineas - 1)
                                           : "";
  const std::string que = r.texto.empty() ? "esta en blanco"
                                          : "no es una muestra ('" + textoVisible(r.texto) + "')";
  escribirError(salida, registro.archivo.c_str(),
                "la linea %d %s%s: entre las muestras, cada linea que no es un comentario debe "
                "ser un numero, y una que falta haria tomar cada muestra siguiente un intervalo "
                "antes de su tiempo. Escriba el valor, o comente la linea con '%%'.",
                r.primeraLinea, que.c_str(), otras.c_str());
}

// A record longer than the capacity is cut there, saying so in the file, or
// refused when the run is to use every sample.
bool caben(ArchivoResultados& salida, const Acelerograma& registro, const Capacidades& cap) {
  if (registro.lineasMuestra <= cap.muestras) return true;
  if (cap.cortar) {
    avisarExcesoDeMuestras(salida, registro.lineasMuestra);
    return true;
  }
  escribirError(salida, registro.archivo.c_str(),
                "el archivo tiene %d lineas de muestras y el limite es %d (%d MB de memoria); "
                "divida el registro.",
                registro.lineasMuestra, cap.muestras,
                static_cast<int>(static_cast<double>(cap.muestras) * sizeof(double) / 1e6));
  return false;
}

// Stores up to the capacity of samples and goes on counting the sample lines
// past them, so that the user learns the record was cut.
bool leerMuestras(LectorLineas& lector, ArchivoResultados& salida, Acelerograma& registro,
                  const Capacidades& cap) {
  int primeraMala = 0;
  int malas = 0;
  double valor;
  while (registro.numPuntos < cap.muestras && leerMuestra(lector, registro.lectura, valor)) {
    guardarMuestra(registro, valor / kCmPorM);
    if (registro.lectura.comoSeLeyeron != nullptr) registro.lectura.comoSeLeyeron->push_back(valor);
    if (!std::isfinite(valor) && malas++ == 0) primeraMala = registro.numPuntos;
  }
  registro.muestras[static_cast<std::size_t>(registro.numPuntos)] = 0.0;
  registro.lineasMuestra = registro.numPuntos;
  if (registro.numPuntos == cap.muestras) {
    while (registro.lineasMuestra < INT_MAX && leerMuestra(lector, registro.lectura, valor, false)) {
      ++registro.lineasMuestra;
    }
  }
  avisarNoFinitas(salida, registro.archivo.c_str(), primeraMala, malas);
  if (!lecturaCompleta(salida, registro.archivo.c_str(), lector)) return false;
  if (cap.estricto && registro.lectura.sinNumero.lineas > 0) {
    registro.lectura.sinNumeroRechazado = true;
    rechazarSinNumero(salida, registro);
    return false;
  }
  if (!caben(salida, registro, cap)) return false;
  if (registro.numPuntos < kMinMuestras) {
    escribirError(salida, registro.archivo.c_str(),
                  "se leyeron %d muestras; se necesitan al menos %d para integrar.",
                  registro.numPuntos, kMinMuestras);
    return false;
  }
  return malas == 0;
}

bool escribirDuracion(ArchivoResultados& salida, Acelerograma& registro) {
  registro.duracion = static_cast<double>(registro.numPuntos) * registro.DeltatAg;
  registro.intervalo.inicio = 0.0;
  registro.intervalo.fin = registro.duracion;
  if (!std::isfinite(registro.duracion)) {
    escribirError(salida, registro.archivo.c_str(),
                  "la duracion del registro, %d muestras de %g s, no es un numero finito.",
                  registro.numPuntos, registro.DeltatAg);
    return false;
  }
  std::fprintf(salida.archivo, kFormatoDuracion, registro.duracion, registro.DeltatAg);
  std::fprintf(salida.archivo, kFormatoIntervalo, registro.intervalo.inicio,
               registro.intervalo.fin);
  return true;
}

bool leerRegistro(LectorLineas& lector, ArchivoResultados& salida, Acelerograma& registro,
                  const Capacidades& cap) {
  if (!leerIdentificacion(lector, registro)) {
    return faltaValor(salida, registro.archivo.c_str(), lector, "de la linea de identificacion del sismo");
  }
  std::fprintf(salida.archivo, kFormatoIdentificacion, registro.identificacion);
  double DeltatAg;
  LineaDeValores linea;
  if (!leerValores(lector, &DeltatAg, 1, linea)) {
    return faltaValor(salida, registro.archivo.c_str(), lector, "del intervalo entre muestras DeltatAg");
  }
  registro.DeltatAg = DeltatAg;
  registro.lectura.lineaDeltatAg = linea.numero;
  registro.lectura.otrosNumerosConDeltatAg = linea.masNumeros;
  anotarPegados(registro.lectura.comas, registro.lectura.exponentesD, linea);
  bool usable = intervaloUsable(salida, registro.archivo.c_str(), DeltatAg);
  usable = leerMuestras(lector, salida, registro, cap) && usable;
  if (lector.error() != 0) return false;  // the duration of a part is no duration
  if (std::isfinite(DeltatAg)) usable = escribirDuracion(salida, registro) && usable;
  return usable;
}

}  // namespace

bool leerAcelerograma(std::FILE* archivo, ArchivoResultados& salida, Acelerograma& registro,
                      const Capacidades& capacidades) {
  const TextosBloque textos = {kSinRegistro, kLeyendoRegistro, kCierreRegistro};
  return leerBloque(archivo, salida, textos, [&] {
    LectorLineas lector(archivo, &registro.lectura.lineas);
    if (capacidades.estricto) lector.rechazarNulos();
    return leerRegistro(lector, salida, registro, capacidades);
  });
}

bool leerAcelerograma(std::FILE* archivo, ArchivoResultados& salida, Acelerograma& registro,
                      const ModoCorrida& modo) {
  return leerAcelerograma(archivo, salida, registro, capacidadesDe(modo));
}
