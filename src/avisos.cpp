#include "avisos.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "calculo/constantes.h"
#include "formato/salida_dat.h"
#include "formato/texto.h"

namespace {

using Avisos = std::vector<std::string>;

constexpr const char* kDatos = kArchivoDatos;
// Below this a record is too weak for an earthquake written in cm/s^2; a
// record in g or in m/s^2 is one or two orders of magnitude smaller.
constexpr double kMinimoPicoCmS2 = 5.0;
// Under 0.001 s, as well as from kMaximoDeltatAg up, an interval is another
// value read as the interval.
constexpr double kMinimoDeltatAg = 0.001;
// No earthquake has been recorded much above 4 g: a larger peak is a record
// in other units (mm/s^2 read as cm/s^2).
constexpr double kMaximoPicoG = 4.0;

// Dampings of structures are a few percent; above 30 % is a slip or a
// device, not a structure.
constexpr double kMaximoAmortiguamiento = 0.3;
// A first sample this fraction of the peak or more: the record does not
// start at rest.
constexpr double kFraccionInicial = 0.1;

std::string dondeLineas(const char* archivo, const Rareza& rareza) {
  if (rareza.lineas == 1) return formato("'%s', linea %d", archivo, rareza.primeraLinea);
  return formato("'%s', linea %d y otras %d", archivo, rareza.primeraLinea, rareza.lineas - 1);
}

// A value glued to a character the reading stops at: says how it was read
// and how to write it, `que` replaced by `por`.
void avisarPegado(Avisos& avisos, const char* archivo, const Rareza& pegados, const char* que,
                  char por, const char* porque) {
  if (pegados.lineas == 0) return;
  std::string corregido = textoVisible(pegados.texto);
  const std::size_t donde = corregido.find_first_of(que);
  if (donde != std::string::npos) corregido[donde] = por;
  avisos.push_back(formato(
      "%s: '%s' se lee como %g, porque %s; escriba %s.", dondeLineas(archivo, pegados).c_str(),
      textoVisible(pegados.texto).c_str(), pegados.valor, porque, corregido.c_str()));
}

void avisarPegados(Avisos& avisos, const char* archivo, const Rareza& comas,
                   const Rareza& exponentesD) {
  avisarPegado(avisos, archivo, comas, ",", '.', "la coma no es un punto decimal");
  avisarPegado(avisos, archivo, exponentesD, "dD", 'E',
               "la D de los exponentes de Fortran no se lee como exponente: solo se toma la "
               "mantisa");
}

// What the line reader saw: lines cut into pieces, old Mac line ends.
void avisarLineas(Avisos& avisos, const char* archivo, const RarezasDeLineas& lineas) {
  if (lineas.utf16) {
    avisos.push_back(formato(
        "'%s' parece texto UTF-16 (empieza con su marca o tiene bytes nulos), que no se lee "
        "aqui: sus valores no son los que parecen. Guardelo como UTF-8 o ASCII.",
        archivo));
    return;  // whatever else its lines show comes of this
  }
  if (lineas.retornosSolos) {
    avisos.push_back(formato(
        "'%s': las lineas terminan en un retorno de carro solo (texto de Mac antiguo), que no "
        "es un fin de linea aqui: el archivo se lee como unas pocas lineas largas y sus "
        "valores no son los que parecen. Guardelo con fines de linea LF (o CRLF).",
        archivo));
    return;  // its long lines are this one slip
  }
  const Rareza& largas = lineas.largas;
  if (largas.lineas == 0) return;
  avisos.push_back(formato(
      "%s: la linea tiene mas de 98 caracteres, y lo que pasa de ellos ('%s') se lee como una "
      "linea aparte, que no es un comentario aunque la linea lo fuera: un numero en ella se "
      "toma como el valor siguiente. Parta la linea en lineas de hasta 98 caracteres.",
      dondeLineas(archivo, largas).c_str(), textoVisible(largas.texto).c_str()));
}

void avisarAmortiguamiento(Avisos& avisos, const DatosEspectro& datos) {
  const double xi = datos.amortiguamiento;
  const int linea = datos.lectura.lineaAmortiguamiento;
  if (linea == 0 || !std::isfinite(xi)) return;
  if (xi < 0.0) {
    avisos.push_back(
        formato("'%s', linea %d: el amortiguamiento %g es negativo y hace crecer la respuesta sin "
                "limite; es la fraccion del amortiguamiento critico: un 5 %% se escribe 0.05.",
                kDatos, linea, xi));
  } else if (xi >= 1.0) {
    avisos.push_back(formato(
        "'%s', linea %d: el amortiguamiento %g es 1 o mas (el critico o mas); es la fraccion "
        "del amortiguamiento critico: un 5 %% se escribe 0.05, no 5.",
        kDatos, linea, xi));
  } else if (xi > kMaximoAmortiguamiento) {
    avisos.push_back(formato(
        "'%s', linea %d: el amortiguamiento %g es mas del 30 %% del critico, inusual para una "
        "estructura (suele ser de 0.02 a 0.10); es la fraccion del amortiguamiento critico: un "
        "5 %% se escribe 0.05.",
        kDatos, linea, xi));
  }
}

void avisarGrilla(Avisos& avisos, const DatosEspectro& datos, const Capacidades& cap) {
  const LecturaDatos& lectura = datos.lectura;
  const double T0 = datos.T0, DT = lectura.DTLeido, TF = datos.TF;
  if (datos.periodosDeLista || lectura.lineaGrilla == 0 || !std::isfinite(T0) ||
      !std::isfinite(DT) || !std::isfinite(TF) || DT == 0.0) {
    return;
  }
  const double cuenta = std::ceil(1.0 + (TF - T0) / DT);
  if (!std::isfinite(cuenta)) return;
  if (cuenta > kMaxPeriodos && cap.reespaciar) {
    avisos.push_back(formato(
        "'%s', linea %d: la grilla T0=%g DT=%g TF=%g pide %s periodos y el limite es %d: se "
        "usan %d periodos de T0 a TF con paso DT=%g en lugar de %g; espectro --sin-limites usa "
        "todos los periodos de la grilla.",
        kDatos, lectura.lineaGrilla, T0, DT, TF, legible(cuenta, 0).c_str(), kMaxPeriodos,
        kMaxPeriodos, datos.DT, DT));
  } else if (DT > 0.0 && TF > T0 && DT > TF - T0) {
    avisos.push_back(formato(
        "'%s', linea %d: en la grilla T0=%g DT=%g TF=%g el paso DT es mayor que el tramo de T0 "
        "a TF, y la tabla sale con %s periodos; la linea es T0 DT TF, en ese orden (quiza se "
        "escribio T0 TF DT).",
        kDatos, lectura.lineaGrilla, T0, DT, TF, legible(cuenta, 0).c_str()));
  } else if (DT > T0 && T0 > 0.0 && TF == T0) {
    // "0.05 3.0 0.05": 0.05 to 3 s every 0.05 s, typed in the order T0 TF DT.
    avisos.push_back(formato(
        "'%s', linea %d: la grilla T0=%g DT=%g TF=%g tiene un solo periodo, porque T0 y TF son "
        "iguales; la linea es T0 DT TF, en ese orden: si quiso decir de %g a %g s cada %g s, "
        "escriba '%g %g %g'.",
        kDatos, lectura.lineaGrilla, T0, DT, TF, T0, DT, TF, T0, TF, DT));
  } else if (cuenta <= 0.0) {
    avisos.push_back(formato(
        "'%s', linea %d: la grilla T0=%g DT=%g TF=%g no tiene ningun periodo (%s), y la tabla "
        "sale sin filas; escriba T0, DT y TF en ese orden, con DT positivo y TF mayor que T0.",
        kDatos, lectura.lineaGrilla, T0, DT, TF,
        DT < 0.0 ? "el paso DT es negativo" : "TF es menor que T0"));
  }
}

void avisarPrecision(Avisos& avisos, const DatosEspectro& datos, const Capacidades& cap) {
  const LecturaDatos& lectura = datos.lectura;
  if (lectura.lineaPrecision == 0 || !std::isfinite(lectura.precisionLeida) ||
      lectura.precisionLeida == datos.precision) {
    return;
  }
  avisos.push_back(formato(
      "'%s', linea %d: la precision leida es %g y se usa %g: se admite de 2 a %g (4 es la "
      "usual, 5 para los periodos cortos%s).",
      kDatos, lectura.lineaPrecision, lectura.precisionLeida, datos.precision, cap.precisionMaxima,
      cap.precisionMaxima < kMaxPrecisionSinLimites ? "; con --sin-limites, hasta 50" : ""));
}

// Central differences are stable only while w*h < 2, with h the step the
// integration really takes; past it the rows grow without meaning.
void avisarInestabilidad(Avisos& avisos, const DatosEspectro& datos, const Acelerograma& registro,
                         const Capacidades& cap) {
  int inestables = 0;
  double primero = 0.0;
  for (int i = 0; i < datos.numPeriodos; ++i) {
    const double T = datos.periodos[i];
    if (T == 0.0) continue;
    const double puntos = puntosIntegracion(T, datos.precision, registro);
    if (!(puntos >= 3.0 && puntos <= cap.puntos)) return;
    const double h = pasoIntegracion(registro, static_cast<int>(puntos));
    if ((kDosPi / T) * h >= 2.0 && inestables++ == 0) primero = T;
  }
  if (inestables == 0) return;
  avisos.push_back(formato(
      "'%s': con precision %g la integracion por diferencias centrales es inestable (w*h >= 2) "
      "en %d periodo%s, desde T=%g s (DeltatAg=%g s); sus filas salen como las da el calculo, "
      "pero no son el espectro. Use precision 4.",
      kDatos, datos.precision, inestables, inestables == 1 ? "" : "s", primero, registro.DeltatAg));
}

bool soloBlancos(const char* texto) { return texto[std::strspn(texto, " \t\r\n")] == '\0'; }

bool soloUnNumero(const char* texto) {
  const char* inicio = texto + std::strspn(texto, " \t");
  if (*inicio == '\0' || *inicio == '\n' || *inicio == '\r') return false;
  char* fin = nullptr;
  std::strtod(inicio, &fin);
  return fin != inicio && soloBlancos(fin);
}

void avisarIdentificacion(Avisos& avisos, const Acelerograma& registro) {
  const int linea = registro.lectura.lineaIdentificacion;
  const char* id = registro.identificacion;
  if (linea == 0) return;
  const char* corridos =
      "si es asi, el intervalo y las muestras se leen corridos una linea: la identificacion "
      "es la primera linea que no empieza con '%'";
  if (soloBlancos(id)) {
    avisos.push_back(formato(
        "'%s', linea %d: la linea de identificacion del sismo esta vacia; quiza falta, y %s.",
        registro.archivo.c_str(), linea, corridos));
  } else if (soloUnNumero(id)) {
    avisos.push_back(formato(
        "'%s', linea %d: la identificacion del sismo es solo el numero '%s'; quiza falta, y %s.",
        registro.archivo.c_str(), linea, textoVisible(id).c_str(), corridos));
  } else if ((id[0] == ' ' || id[0] == '\t') && id[std::strspn(id, " \t")] == '%') {
    avisos.push_back(formato(
        "'%s', linea %d: la identificacion del sismo empieza con blancos y luego '%%', y no es "
        "un comentario porque solo cuenta el primer caracter; los valores siguientes pueden "
        "quedar corridos una linea: quite los blancos antes de '%%'.",
        registro.archivo.c_str(), linea));
  }
}

void avisarDeltatAg(Avisos& avisos, const Acelerograma& registro) {
  const int linea = registro.lectura.lineaDeltatAg;
  if (linea == 0 || !std::isfinite(registro.DeltatAg)) return;
  if (registro.DeltatAg > 0.0 && registro.DeltatAg < kMinimoDeltatAg) {
    avisos.push_back(formato(
        "'%s', linea %d: el intervalo entre muestras DeltatAg se leyo de esta linea y vale %g s, "
        "muy corto para un acelerograma (suele ser de 0.005 a 0.02 s): si falta la linea del "
        "intervalo, la primera muestra se toma por el y el registro sale mucho mas corto. "
        "Revise que esa linea sea el intervalo.",
        registro.archivo.c_str(), linea, registro.DeltatAg));
    return;
  }
  if (registro.DeltatAg < kMaximoDeltatAg) return;
  avisos.push_back(formato(
      "'%s', linea %d: el intervalo entre muestras DeltatAg se leyo de esta linea y vale %g s, "
      "inusual para un acelerograma (suele ser de 0.005 a 0.02 s); revise que esa linea sea el "
      "intervalo y no otra cosa.",
      registro.archivo.c_str(), linea, registro.DeltatAg));
}

void avisarVariosNumeros(Avisos& avisos, const char* archivo, const Rareza& varios) {
  if (varios.lineas == 0) return;
  avisos.push_back(formato(
      "%s: hay lineas de muestras con mas de un numero, y de cada linea se lee solo el "
      "primero. Si la primera columna crece de DeltatAg en DeltatAg, es una columna de "
      "tiempos: deje solo las aceleraciones; un registro de varias muestras por linea, como el "
      "cuerpo de un archivo AT2, se convierte con convertir-at2.",
      dondeLineas(archivo, varios).c_str()));
}

// The plain run passes over a line without a number among the samples, as
// it always has; but every sample after it is then taken one interval early.
void avisarSinNumero(Avisos& avisos, const char* archivo, const LecturaRegistro& lectura) {
  const Rareza& r = lectura.sinNumero;
  if (r.lineas == 0 || lectura.sinNumeroRechazado) return;
  const std::string que = r.texto.empty() ? "esta en blanco"
                                          : "no tiene un numero ('" + textoVisible(r.texto) + "')";
  avisos.push_back(formato(
      "%s: la linea %s y se salta, sin contar como muestra: cada muestra que la sigue se toma un "
      "intervalo antes de su tiempo. Escriba el valor que falta, o comente la linea con '%%'; "
      "espectro --sin-limites y --rotd la rechazan.",
      dondeLineas(archivo, r).c_str(), que.c_str()));
}

}  // namespace

std::string razonDeLaMagnitud(double mayor, bool convertido) {
  const double mayorCmS2 = mayor * kCmPorM;
  if (mayorCmS2 < kMinimoPicoCmS2 && !convertido) {
    return formato(
        "la mayor muestra en valor absoluto es %g cm/s2, muy poco para un sismo: parece un "
        "registro en g o en m/s2. Las muestras deben estar en cm/s2 (convertir-at2 convierte los "
        "registros AT2 en g, cm/s2 o m/s2).",
        mayorCmS2);
  }
  if (mayor / kGravedad > kMaximoPicoG) {
    return formato(
        "la mayor muestra en valor absoluto es %g cm/s2 (%s g), mas de lo que se ha "
        "registrado en un sismo (unos 4 g): parece un registro en otras unidades, como mm/s2 "
        "(divida por 10). Las muestras deben estar en cm/s2.",
        mayorCmS2, legible(mayor / kGravedad, 1).c_str());
  }
  return "";
}

std::string razonDelInicio(double primera, double mayor) {
  if (!(mayor > 0.0) || std::fabs(primera) < kFraccionInicial * mayor) return "";
  return formato(
      "el registro empieza en %g cm/s2, el %.0f %% de su mayor muestra, y no en reposo: la "
      "integracion parte del reposo, y ese comienzo obra como un escalon aplicado en el "
      "instante 0 que cambia las ordenadas (vea Accuracy en el README). Quite la linea base "
      "(reste la media) o empiece el registro donde la aceleracion es casi cero.",
      primera * kCmPorM, 100.0 * std::fabs(primera) / mayor);
}

double mayorMuestra(const Acelerograma& registro) {
  double mayor = 0.0;
  for (int i = 0; i < registro.numPuntos; ++i) {
    const double a = std::fabs(registro.muestras[i]);
    if (!std::isfinite(a)) return -1.0;
    if (a > mayor) mayor = a;
  }
  return mayor;
}

namespace {

void avisarMagnitud(Avisos& avisos, const char* archivo, double mayor, bool convertido) {
  const std::string razon = razonDeLaMagnitud(mayor, convertido);
  if (!razon.empty()) avisos.push_back(formato("'%s': %s", archivo, razon.c_str()));
}

// The integration starts from rest: a record whose first sample is far from
// zero behaves as if a step of that size were applied at time 0.
void avisarInicio(Avisos& avisos, const Acelerograma& registro, double mayor) {
  const std::string razon = razonDelInicio(registro.muestras[0], mayor);
  if (razon.empty()) return;
  avisos.push_back(formato("'%s', linea %d: %s", registro.archivo.c_str(),
                           registro.lectura.lineaPrimeraMuestra, razon.c_str()));
}

// At or below the sample interval the step is T/precision, whatever the
// record: omega*h = 2*pi/precision, and a precision under 5 leaves Sa high.
void avisarPeriodosCortos(Avisos& avisos, const DatosEspectro& datos,
                          const Acelerograma& registro) {
  const double wh = kDosPi / datos.precision;
  if (!(datos.precision < kMaxPrecision) || wh >= 2.0) return;  // unstable: said already
  if (!(registro.DeltatAg < kMaximoDeltatAg)) return;           // no interval: said already
  int cortos = 0;
  double primero = 0.0;
  for (int i = 0; i < datos.numPeriodos; ++i) {
    const double T = datos.periodos[i];
    if (T > 0.0 && T <= registro.DeltatAg && cortos++ == 0) primero = T;
  }
  if (cortos == 0) return;
  avisos.push_back(formato(
      "'%s': con precision %g, %d periodo%s de hasta DeltatAg=%g s (desde T=%g s) se integra%s "
      "con w*h = 2*pi/precision = %.2f, y Sa sale alto (un 15 %% a T = DeltatAg en El Centro "
      "con precision 4, un 0.7 %% con 5). Use precision 5, o --sin-limites con 10 o 20.",
      kDatos, datos.precision, cortos, cortos == 1 ? "" : "s", registro.DeltatAg, primero,
      cortos == 1 ? "" : "n", wh));
}

void avisarCorte(Avisos& avisos, const Acelerograma& registro) {
  if (registro.lineasMuestra <= registro.numPuntos) return;
  avisos.push_back(formato(
      "'%s': el archivo tiene %d lineas de muestras (%s s de registro) y solo se usan las "
      "primeras %d (%s s): el espectro es el de esa parte del registro. espectro "
      "--sin-limites usa el registro entero.",
      registro.archivo.c_str(), registro.lineasMuestra,
      legible(registro.lineasMuestra * registro.DeltatAg, 2).c_str(), registro.numPuntos,
      legible(registro.duracion, 2).c_str()));
}

}  // namespace

std::vector<std::string> avisosDeLosDatos(const DatosEspectro& datos, const ModoCorrida& modo) {
  Avisos avisos;
  const Capacidades cap = capacidadesDe(modo);
  avisarLineas(avisos, kDatos, datos.lectura.lineas);
  avisarAmortiguamiento(avisos, datos);
  avisarPegados(avisos, kDatos, datos.lectura.comas, datos.lectura.exponentesD);
  avisarGrilla(avisos, datos, cap);
  avisarPrecision(avisos, datos, cap);
  return avisos;
}

std::vector<std::string> avisosDelCalculo(const DatosEspectro& datos, const Acelerograma& registro,
                                          const ModoCorrida& modo) {
  Avisos avisos;
  avisarInestabilidad(avisos, datos, registro, capacidadesDe(modo));
  avisarPeriodosCortos(avisos, datos, registro);
  return avisos;
}

std::vector<std::string> avisosDelRegistro(const Acelerograma& registro, bool usable) {
  Avisos avisos;
  const char* archivo = registro.archivo.c_str();
  avisarLineas(avisos, archivo, registro.lectura.lineas);
  avisarIdentificacion(avisos, registro);
  avisarDeltatAg(avisos, registro);
  avisarPegados(avisos, archivo, registro.lectura.comas, registro.lectura.exponentesD);
  avisarVariosNumeros(avisos, archivo, registro.lectura.variosNumeros);
  avisarSinNumero(avisos, archivo, registro.lectura);
  if (usable) {
    const double mayor = mayorMuestra(registro);
    if (mayor >= 0.0) {
      avisarMagnitud(avisos, archivo, mayor, registro.lectura.convertido);
      avisarInicio(avisos, registro, mayor);
    }
    avisarCorte(avisos, registro);
  }
  return avisos;
}

std::vector<std::string> avisosDeLaCorrida(const EstadoCorrida& estado) {
  Avisos avisos = avisosDeLosDatos(estado.datos, estado.modo);
  auto agregar = [&](const Avisos& otros) {
    avisos.insert(avisos.end(), otros.begin(), otros.end());
  };
  if (estado.datosUsables && estado.registroUsable) {
    agregar(avisosDelCalculo(estado.datos, estado.registro, estado.modo));
  }
  agregar(avisosDelRegistro(estado.registro, estado.registroUsable));
  return avisos;
}
