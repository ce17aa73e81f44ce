#include "convertir/registro.h"

#include <strings.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "archivos/lineas.h"
#include "formato/salida_dat.h"
#include "formato/texto.h"

const char* const kFormatosLeidos =
    "PEER AT2, K-NET y KiK-net ASCII, ESM/ITACA ASCII, COSMOS V1 y V2, CSMIP V1 y V2, GeoNet V1A y "
    "V2A, el archivo estandar de aceleracion 2.0 de Mexico (UNAM, CICESE), RENADIC v1";

namespace {

// Longer than any line of a record file: the rest of a longer one is
// dropped, so that a file of no known format cannot take the memory.
constexpr std::size_t kLargoMaximo = 4096;

// The values of one component, field after field, from its first line to
// the first line that holds no number (the end of its block) or the end
// of the file.
class LectorBloque {
 public:
  LectorBloque(std::FILE* archivo, const BloqueDeValores& b) : archivo_(archivo), b_(b) {
    if (std::fseek(archivo, b.inicio, SEEK_SET) != 0) error_ = std::strerror(errno);
  }

  // The next value of the component; false at the end of the block, or on
  // an error (error() tells).
  bool siguiente(std::string& token) {
    while (error_.empty()) {
      if (pos_ < campos_.size()) {
        const std::size_t k = indice_++;
        token = campos_[pos_++];
        if (static_cast<int>(k % static_cast<std::size_t>(b_.columnas)) == b_.columna) return true;
        continue;
      }
      if (fin_ || !leerFila()) return false;
    }
    return false;
  }
  const std::string& error() const { return error_; }

 private:
  // Splits the next line into fields; false when it holds no number.
  bool leerFila() {
    std::string linea;
    if (!leerLineaDe(archivo_, linea)) {
      if (std::ferror(archivo_)) error_ = "fallo la lectura del archivo";
      fin_ = true;
      return false;
    }
    campos_.clear();
    pos_ = 0;
    if (b_.ancho > 0) {
      for (std::size_t i = 0; i < linea.size(); i += static_cast<std::size_t>(b_.ancho)) {
        const std::string campo = asciiLimpio(linea.substr(i, static_cast<std::size_t>(b_.ancho)));
        if (campo.empty() && linea.find_first_not_of(' ', i) == std::string::npos) break;
        campos_.push_back(campo);
      }
    } else {
      const char* p = linea.c_str();
      while (*p) {
        while (*p == ' ' || *p == '\t') ++p;
        const char* q = p;
        while (*q && *q != ' ' && *q != '\t') ++q;
        if (q > p) campos_.emplace_back(p, q);
        p = q;
      }
    }
    if (campos_.empty() || decimalDe(campos_[0]).empty()) {
      fin_ = true;
      return false;
    }
    return true;
  }

  std::FILE* archivo_;
  BloqueDeValores b_;
  std::vector<std::string> campos_;
  std::size_t pos_ = 0, indice_ = 0;
  bool fin_ = false;
  std::string error_;
};

// The mean of the values of a component, for the networks that prescribe
// removing it; counts are integers, summed exactly.
bool mediaDe(std::FILE* archivo, const Componente& c, double& media, std::string& error) {
  LectorBloque valores(archivo, c.valores);
  std::string token;
  long double suma = 0;
  long n = 0;
  while ((c.npts < 0 || n < c.npts) && valores.siguiente(token)) {
    char* fin = nullptr;
    suma += std::strtold(token.c_str(), &fin);
    ++n;
  }
  if (!valores.error().empty()) {
    error = valores.error();
    return false;
  }
  media = n > 0 ? static_cast<double>(suma / n) : 0.0;
  return true;
}

std::string identificacionDe(const Componente& c) {
  std::string id = asciiLimpio(c.estacion + " " + c.nombre + " " + c.fecha);
  if (id.size() > 98) id.resize(98);
  if (!id.empty() && id[0] == '%') id[0] = ' ';
  return id;
}

void comentario(std::FILE* salida, const std::string& texto) {
  escribirComentario(salida, asciiLimpio(texto));
}

// One value, from its decimal text, as a line of the accelerogram file,
// and its magnitude.
std::string convertido(const Componente& c, const std::string& decimal, double media,
                       double& magnitud) {
  if (c.escala > 0.0) {
    const double v = (std::strtod(decimal.c_str(), nullptr) - media) * c.escala;
    magnitud = std::fabs(v);
    return formato("%.10g", v);
  }
  Decimal valor;
  leerDecimal(decimal, valor);
  const std::string t = texto(multiplicar(valor, c.factor));
  magnitud = std::fabs(std::strtod(t.c_str(), nullptr));
  return t;
}

}  // namespace

void escribirComentario(std::FILE* salida, const std::string& texto) {
  // "% " and the line end take the rest of the reader's line.
  const std::size_t ancho = kLargoLinea - 4;
  std::size_t i = 0;
  do {
    std::fprintf(salida, "%% %s\n", texto.substr(i, ancho).c_str());
    i += ancho;
  } while (i < texto.size());
}

bool leerLineaDe(std::FILE* archivo, std::string& linea) {
  bool larga = false;
  return leerLineaAcotada(archivo, linea, kLargoMaximo, larga);
}

std::string asciiLimpio(const std::string& texto) {
  // Latin-1 0xC0..0xFF without their accents; what has no plain letter, '?'.
  static const char* const kLatin1 =
      "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
  std::string limpio;
  for (char ch : texto) {
    const unsigned char u = static_cast<unsigned char>(ch);
    if (ch == '\t') {
      limpio += ' ';
    } else if (u >= 0x20 && u < 0x7f) {
      limpio += ch;
    } else if (u >= 0xC0) {
      limpio += kLatin1[u - 0xC0];
    } else {
      limpio += '?';
    }
  }
  const std::size_t a = limpio.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return limpio.substr(a, limpio.find_last_not_of(' ') + 1 - a);
}

std::string decimalDe(const std::string& texto) {
  std::string t = asciiLimpio(texto);
  // Fortran writes D for the exponent, and some files a bare sign before it.
  for (char& ch : t) {
    if (ch == 'D' || ch == 'd') ch = 'E';
  }
  Decimal d;
  return leerDecimal(t, d) ? t : "";
}

bool leerLineasDeTexto(std::FILE* archivo, const std::string& primera, int n,
                       std::vector<std::string>& lineas) {
  lineas = {primera};
  std::string linea;
  for (int k = 1; k < n; ++k) {
    if (!leerLineaDe(archivo, linea)) return false;
    lineas.push_back(linea);
  }
  return true;
}

std::string palabraTras(const std::string& linea, const std::string& clave, int palabras) {
  const std::size_t donde = linea.find(clave);
  if (donde == std::string::npos) return "";
  std::istringstream resto(linea.substr(donde + clave.size()));
  std::string resultado, palabra;
  for (int k = 0; k < palabras && resto >> palabra; ++k) resultado += (k ? " " : "") + palabra;
  return resultado;
}

void saltarHasta(std::FILE* archivo, const char* marca) {
  std::string linea;
  const std::size_t largo = std::strlen(marca);
  while (leerLineaDe(archivo, linea) && linea.compare(0, largo, marca) != 0) {
  }
}

std::string intervaloDeFrecuencia(long hz) {
  if (hz <= 0) return "";
  long potencia = 1;
  for (int k = 0; k <= 9; ++k, potencia *= 10) {
    if (potencia % hz == 0) {
      Decimal d;
      leerDecimal(std::to_string(potencia / hz) + "E-" + std::to_string(k), d);
      return texto(d);
    }
  }
  return formato("%.17g", 1.0 / static_cast<double>(hz));
}

double resolucionDe(const std::string& texto) {
  const std::size_t punto = texto.find('.');
  if (punto == std::string::npos) return 1.0;
  std::size_t cifras = 0;
  while (punto + 1 + cifras < texto.size() &&
         std::isdigit(static_cast<unsigned char>(texto[punto + 1 + cifras]))) {
    ++cifras;
  }
  return std::pow(10.0, -static_cast<double>(cifras));
}

std::string listaDeComponentes(const RegistroLeido& r) {
  std::string lista;
  for (std::size_t k = 0; k < r.componentes.size(); ++k) {
    lista +=
        (k ? ", " : "") + std::to_string(k + 1) + " (" + asciiLimpio(r.componentes[k].nombre) + ")";
  }
  return lista;
}

int componentePedida(const RegistroLeido& r, const std::string& pedida) {
  char* fin = nullptr;
  const long n = std::strtol(pedida.c_str(), &fin, 10);
  if (*fin == '\0' && n >= 1 && n <= static_cast<long>(r.componentes.size())) {
    return static_cast<int>(n - 1);
  }
  for (std::size_t k = 0; k < r.componentes.size(); ++k) {
    if (strcasecmp(r.componentes[k].nombre.c_str(), pedida.c_str()) == 0) {
      return static_cast<int>(k);
    }
  }
  return -1;
}

bool leerRegistro(std::FILE* archivo, RegistroLeido& registro, std::string& error) {
  using Lector = bool (*)(std::FILE*, RegistroLeido&, std::string&);
  for (Lector leer :
       {leerKnet, leerEsm, leerCosmos, leerCsmip, leerGeonet, leerMexicano, leerRenadic}) {
    registro = RegistroLeido();
    error.clear();
    std::rewind(archivo);
    if (leer(archivo, registro, error)) return true;
    if (!error.empty()) return false;
  }
  error = std::string("no es un registro de un formato conocido (se leen ") + kFormatosLeidos + ")";
  return false;
}

bool convertirComponente(std::FILE* archivo, const std::string& origen,
                         const RegistroLeido& registro, const Componente& c, std::FILE* salida,
                         ResultadoConversion& resultado, std::string& error) {
  resultado = ResultadoConversion();
  if (c.restarMedia && !mediaDe(archivo, c, resultado.media, error)) return false;
  comentario(salida,
             "Convertido por convertir-registro del registro " + registro.formato + ": " + origen);
  comentario(salida,
             std::string(kMarcaDeComponente + 2) + c.nombre +
                 (c.npts >= 0 ? ", " + std::to_string(c.npts) + " valores declarados" : ""));
  if (c.restarMedia) {
    comentario(salida, formato("Se resto la media del registro, %.10g cuentas, como pide la red",
                               resultado.media));
  }
  comentario(salida, "Identificacion, intervalo entre muestras [s], muestras [cm/s^2]:");
  std::fprintf(salida, "%s\n%s\n", identificacionDe(c).c_str(), c.textoDt.c_str());
  LectorBloque valores(archivo, c.valores);
  std::string token;
  while (valores.siguiente(token)) {
    const std::string decimal = decimalDe(token);
    if (decimal.empty()) {
      error = formato("el valor '%s' de la componente %s no es un numero",
                      asciiLimpio(token.substr(0, 40)).c_str(), c.nombre.c_str());
      return false;
    }
    if (c.npts >= 0 && resultado.valores == c.npts) {
      if (c.valores.terminaEnCuenta) break;
      ++resultado.sobrantes;
      continue;
    }
    double magnitud = 0.0;
    std::fprintf(salida, "%s\n", convertido(c, decimal, resultado.media, magnitud).c_str());
    if (magnitud > resultado.picoCmS2) resultado.picoCmS2 = magnitud;
    ++resultado.valores;
  }
  if (!valores.error().empty()) {
    error = valores.error();
    return false;
  }
  if (c.npts >= 0 && resultado.valores < c.npts) {
    error = formato(
        "la componente %s tiene %ld valores y el encabezado declara %ld: el archivo "
        "parece cortado",
        c.nombre.c_str(), resultado.valores, c.npts);
    return false;
  }
  if (resultado.valores < 2) {
    error = "la componente " + c.nombre + " no tiene valores";
    return false;
  }
  return true;
}
