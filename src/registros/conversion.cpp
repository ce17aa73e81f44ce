#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "formato/salida_dat.h"
#include "formato/texto.h"
#include "registros/encabezados.h"
#include "registros/registro.h"

namespace {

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

// The mean of a component's values in the file's own decimals, for
// --quitar-media.
bool mediaDecimalDe(std::FILE* archivo, const Componente& c, Decimal& media, std::string& error) {
  LectorBloque valores(archivo, c.valores);
  std::string token;
  MediaDecimal suma;
  for (long n = 0; (c.npts < 0 || n < c.npts) && valores.siguiente(token); ++n) {
    Decimal v;
    if (!leerDecimal(decimalDe(token), v)) break;  // the conversion says which
    suma.anotar(v);
  }
  if (!valores.error().empty()) {
    error = valores.error();
    return false;
  }
  media = suma.media();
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
                       const Decimal* menos, double& magnitud) {
  if (c.escala > 0.0) {
    const double v = (std::strtod(decimal.c_str(), nullptr) - media) * c.escala;
    magnitud = std::fabs(v);
    return formato("%.10g", v);
  }
  Decimal valor;
  leerDecimal(decimal, valor);
  if (menos != nullptr) valor = sumar(valor, *menos);
  const std::string t = texto(multiplicar(valor, c.factor));
  magnitud = std::fabs(std::strtod(t.c_str(), nullptr));
  return t;
}

}  // namespace

bool convertirComponente(std::FILE* archivo, const std::string& origen,
                         const RegistroLeido& registro, const Componente& c, std::FILE* salida,
                         ResultadoConversion& resultado, std::string& error) {
  resultado = ResultadoConversion();
  if (c.restarMedia && !mediaDe(archivo, c, resultado.media, error)) return false;
  // Asked of a record whose network prescribes it, the mean is removed once.
  const bool quitar = c.quitarMedia && !c.restarMedia;
  Decimal media;
  if (quitar && !mediaDecimalDe(archivo, c, media, error)) return false;
  resultado.mediaQuitada = quitar ? texto(media) : "";
  const Decimal menos = opuesto(media);
  comentario(salida,
             "Convertido por convertir-registro del registro " + registro.formato + ": " + origen);
  comentario(salida,
             std::string(kMarcaDeComponente + 2) + c.nombre +
                 (c.npts >= 0 ? ", " + std::to_string(c.npts) + " valores declarados" : ""));
  if (c.periodoInstrumento > 0.0 && c.amortiguamientoInstrumento >= 0.0) {
    comentario(salida, formato("%s%.9g%s%.9g", kMarcaDeInstrumento + 2, c.periodoInstrumento,
                               kMarcaDeAmortiguamiento, c.amortiguamientoInstrumento));
  }
  if (c.preevento > 0.0)
    comentario(salida, formato("%s%.9g s", kMarcaDePreevento + 2, c.preevento));
  if (!c.tipoMagnitud.empty()) {
    comentario(salida,
               formato("%s%.9g %s", kMarcaDeMagnitud + 2, c.magnitud, c.tipoMagnitud.c_str()));
  }
  if (c.restarMedia) {
    comentario(salida, formato("Se resto la media del registro, %.10g cuentas, como pide la red",
                               resultado.media));
  }
  if (quitar) {
    comentario(salida, "Media restada por --quitar-media: " + resultado.mediaQuitada +
                           " (unidades del archivo), " + texto(multiplicar(media, c.factor)) +
                           " cm/s^2");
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
    std::fprintf(
        salida, "%s\n",
        convertido(c, decimal, resultado.media, quitar ? &menos : nullptr, magnitud).c_str());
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
