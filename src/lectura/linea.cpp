#include "lectura/linea.h"

#include <cerrno>
#include <cstring>

namespace {

constexpr unsigned char kMarcaDeOrden[3] = {0xEF, 0xBB, 0xBF};

}  // namespace

// A failed read is remembered and ends the file for good: a stream may
// succeed again after an error, and a line read past a lost piece of the
// file would be taken for the file's own.
int LectorLineas::delArchivo() {
  if (terminado_) return EOF;
  errno = 0;
  // One reader a stream: the unlocked read spares a lock per character.
  const int c = getc_unlocked(archivo_);
  if (c == EOF) {
    terminado_ = true;
    if (std::ferror(archivo_)) error_ = errno != 0 ? errno : EIO;
  }
  return c;
}

void LectorLineas::saltarMarcaDeOrden() {
  empezado_ = true;
  for (unsigned char esperado : kMarcaDeOrden) {
    const int c = delArchivo();
    if (c == EOF) return;
    pendientes_[numPendientes_++] = static_cast<unsigned char>(c);
    if (c != esperado) return;
  }
  numPendientes_ = 0;  // the whole mark: dropped
}

// A piece that continues the line before is the rest of a long line, read
// as a line of its own; a return inside a piece ends no line here.
void LectorLineas::anotarRarezas(const char* linea, int largo, bool continua) {
  if (continua && ultimaLarga_ != numero_) {
    ultimaLarga_ = numero_;
    std::string resto(linea, static_cast<std::size_t>(largo));
    while (!resto.empty() && (resto.back() == '\n' || resto.back() == '\r')) resto.pop_back();
    rarezas_->largas.anotar(numero_, resto.substr(0, 40), 0.0);
  }
  const unsigned char* u = reinterpret_cast<const unsigned char*>(linea);
  const bool marca16 = numero_ == 1 && !continua && largo >= 2 &&
                       ((u[0] == 0xFF && u[1] == 0xFE) || (u[0] == 0xFE && u[1] == 0xFF));
  if (marca16) rarezas_->utf16 = true;
  // One walk for both, the line being a dozen characters as a rule.
  for (int i = 0; i < largo; ++i) {
    if (linea[i] == '\0') rarezas_->utf16 = true;
    if (linea[i] == '\r' && i + 1 < largo && linea[i + 1] != '\n') rarezas_->retornosSolos = true;
  }
}

bool LectorLineas::leer(char (&linea)[kLargoLinea]) {
  if (!empezado_) saltarMarcaDeOrden();
  int largo = 0;
  // Whether the line holds a character the oddities are made of: NUL, a
  // return, the bytes of a UTF-16 mark. Most lines hold none, and are not
  // walked again.
  bool rara = false;
  while (numPendientes_ > 0 && largo < kLargoLinea - 1) {
    const unsigned char c = pendientes_[primeroPendiente_++];
    --numPendientes_;
    linea[largo++] = static_cast<char>(c);
    rara = true;
    if (c == '\n') break;
  }
  // The stream's own characters, read without a call or errno per
  // character: a record is tens of thousands of lines.
  if (!terminado_ && (largo == 0 || linea[largo - 1] != '\n')) {
    errno = 0;
    while (largo < kLargoLinea - 1) {
      const int c = getc_unlocked(archivo_);
      if (c == EOF) {
        terminado_ = true;
        if (std::ferror(archivo_)) error_ = errno != 0 ? errno : EIO;
        break;
      }
      linea[largo++] = static_cast<char>(c);
      if (c == '\n') break;
      rara = rara || c == '\0' || c == '\r' || c >= 0xFE;
    }
  }
  if (rara && rechazarNulos_ && std::memchr(linea, '\0', static_cast<std::size_t>(largo)) != nullptr) {
    terminado_ = true;
    error_ = kErrorNulo;
    if (enInicioDeLinea_) ++numero_;
  }
  if (largo == 0 || error_ != 0) return false;
  linea[largo] = '\0';
  const bool continua = !enInicioDeLinea_;
  if (enInicioDeLinea_) ++numero_;
  enInicioDeLinea_ = linea[largo - 1] == '\n';
  if (rarezas_ != nullptr && (rara || continua)) anotarRarezas(linea, largo, continua);
  return true;
}

bool esComentario(const char* linea) { return linea[0] == '%'; }
