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
constexpr const char* kRegistro = kArchivoRegistro;
constexpr double kCmPorM = 100.0;
// Below this a record is too weak for an earthquake written in cm/s^2; a
// record in g or in m/s^2 is one or two orders of magnitude smaller.
constexpr double kMinimoPicoCmS2 = 5.0;
// Accelerograms are sampled at 50 to 200 samples a second.
constexpr double kMaximoDeltatAg = 0.1;

std::string dondeLineas(const char* archivo, const Rareza& rareza) {
  if (rareza.lineas == 1) return formato("'%s', linea %d", archivo, rareza.primeraLinea);
  return formato("'%s', linea %d y otras %d", archivo, rareza.primeraLinea, rareza.lineas - 1);
}

void avisarComas(Avisos& avisos, const char* archivo, const Rareza& comas) {
  if (comas.lineas == 0) return;
  std::string conPunto = textoVisible(comas.texto);
  const std::size_t coma = conPunto.find(',');
  if (coma != std::string::npos) conPunto[coma] = '.';
  avisos.push_back(
      formato("%s: '%s' se lee como %g, porque la coma no es un punto decimal; escriba %s.",
              dondeLineas(archivo, comas).c_str(), textoVisible(comas.texto).c_str(), comas.valor,
              conPunto.c_str()));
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
        "'%s', linea %d: la grilla T0=%g DT=%g TF=%g pide %.0f periodos y el limite es %d: se "
        "usan %d periodos de T0 a TF con paso DT=%g en lugar de %g; espectro --sin-limites usa "
        "todos los periodos de la grilla.",
        kDatos, lectura.lineaGrilla, T0, DT, TF, cuenta, kMaxPeriodos, kMaxPeriodos, datos.DT, DT));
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
        kRegistro, linea, corridos));
  } else if (soloUnNumero(id)) {
    avisos.push_back(formato(
        "'%s', linea %d: la identificacion del sismo es solo el numero '%s'; quiza falta, y %s.",
        kRegistro, linea, textoVisible(id).c_str(), corridos));
  } else if ((id[0] == ' ' || id[0] == '\t') && id[std::strspn(id, " \t")] == '%') {
    avisos.push_back(formato(
        "'%s', linea %d: la identificacion del sismo empieza con blancos y luego '%%', y no es "
        "un comentario porque solo cuenta el primer caracter; los valores siguientes pueden "
        "quedar corridos una linea: quite los blancos antes de '%%'.",
        kRegistro, linea));
  }
}

void avisarDeltatAg(Avisos& avisos, const Acelerograma& registro) {
  const int linea = registro.lectura.lineaDeltatAg;
  if (linea == 0 || !std::isfinite(registro.DeltatAg) || registro.DeltatAg < kMaximoDeltatAg) {
    return;
  }
  avisos.push_back(formato(
      "'%s', linea %d: el intervalo entre muestras DeltatAg se leyo de esta linea y vale %g s, "
      "inusual para un acelerograma (suele ser de 0.005 a 0.02 s); revise que esa linea sea el "
      "intervalo y no otra cosa.",
      kRegistro, linea, registro.DeltatAg));
}

void avisarVariosNumeros(Avisos& avisos, const Rareza& varios) {
  if (varios.lineas == 0) return;
  avisos.push_back(formato(
      "%s: hay lineas de muestras con mas de un numero, y de cada linea se lee solo el "
      "primero. Si la primera columna crece de DeltatAg en DeltatAg, es una columna de "
      "tiempos: deje solo las aceleraciones; un registro de varias muestras por linea, como el "
      "cuerpo de un archivo AT2, se convierte con convertir-at2.",
      dondeLineas(kRegistro, varios).c_str()));
}

void avisarMagnitud(Avisos& avisos, const Acelerograma& registro) {
  if (registro.numPuntos == 0) return;
  double mayor = 0.0;
  for (int i = 0; i < registro.numPuntos; ++i) {
    const double a = std::fabs(registro.muestras[i]);
    if (!std::isfinite(a)) return;
    if (a > mayor) mayor = a;
  }
  const double mayorCmS2 = mayor * kCmPorM;
  if (mayorCmS2 >= kMinimoPicoCmS2) return;
  avisos.push_back(formato(
      "'%s': la mayor muestra en valor absoluto es %g cm/s2, muy poco para un sismo: parece un "
      "registro en g o en m/s2. Las muestras deben estar en cm/s2 (convertir-at2 convierte los "
      "registros AT2 en g, cm/s2 o m/s2).",
      kRegistro, mayorCmS2));
}

void avisarCorte(Avisos& avisos, const Acelerograma& registro) {
  if (registro.lineasMuestra <= registro.numPuntos) return;
  avisos.push_back(formato(
      "'%s': el archivo tiene %d lineas de muestras (%.2f s de registro) y solo se usan las "
      "primeras %d (%.2f s): el espectro es el de esa parte del registro. espectro "
      "--sin-limites usa el registro entero.",
      kRegistro, registro.lineasMuestra, registro.lineasMuestra * registro.DeltatAg,
      registro.numPuntos, registro.duracion));
}

}  // namespace

std::vector<std::string> avisosDeLaCorrida(const EstadoCorrida& estado) {
  Avisos avisos;
  const DatosEspectro& datos = estado.datos;
  const Acelerograma& registro = estado.registro;
  const Capacidades cap = capacidadesDe(estado.modo);
  avisarAmortiguamiento(avisos, datos);
  avisarComas(avisos, kDatos, datos.lectura.comas);
  avisarGrilla(avisos, datos, cap);
  avisarPrecision(avisos, datos, cap);
  if (estado.datosUsables && estado.registroUsable) {
    avisarInestabilidad(avisos, datos, registro, cap);
  }
  avisarIdentificacion(avisos, registro);
  avisarDeltatAg(avisos, registro);
  avisarComas(avisos, kRegistro, registro.lectura.comas);
  avisarVariosNumeros(avisos, registro.lectura.variosNumeros);
  if (estado.registroUsable) {
    avisarMagnitud(avisos, registro);
    avisarCorte(avisos, registro);
  }
  return avisos;
}
