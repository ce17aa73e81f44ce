#include "objetivo/parametros.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "calculo/constantes.h"
#include "dominio/registros.h"
#include "formato/texto.h"

std::string aceleracionImprobable(const char* codigo, const char* clave, double valor) {
  // The largest design ground accelerations of the codes' maps are half a g.
  constexpr double kMaximaProbable = 1.0;
  constexpr double kPorCiento = 100.0;
  if (valor < kMaximaProbable) return "";
  const std::string dado =
      formato("'%s': %s=%g g pasa de %g g, mas que el mapa de cualquier norma; %s va en g", codigo,
              clave, valor, kMaximaProbable, clave);
  if (valor <= kMaximaProbable * kGravedad)
    return dado + formato(": si esta en m/s2, en g es %.4g", valor / kGravedad);
  return dado + formato(": si esta en cm/s2, en g es %.4g; si es un porcentaje de g, %.4g",
                        valor / (kGravedad * kCmPorM), valor / kPorCiento);
}

const std::string* Parametros::tomar(const char* clave) {
  for (const auto& [nombre, valor] : valores_) {
    if (strcasecmp(nombre.c_str(), clave) != 0) continue;
    tomadas_.push_back(nombre);
    return &valor;
  }
  return nullptr;
}

bool Parametros::positivo(const char* clave, double& valor, std::string& error) {
  const std::size_t antes = tomadas_.size();
  const bool hay = tomar(clave) != nullptr;
  tomadas_.resize(antes);
  if (!hay) {
    error = std::string("al espectro '") + codigo_ + "' le falta el parametro " + clave;
    return false;
  }
  return positivoOpcional(clave, valor, error);
}

bool Parametros::positivoOpcional(const char* clave, double& valor, std::string& error) {
  const std::string* texto = tomar(clave);
  if (texto == nullptr) return true;
  char* fin = nullptr;
  const double v = numeroDecimal(texto->c_str(), &fin);
  if (texto->empty() || *fin != '\0' || !(v > 0.0) || !std::isfinite(v)) {
    error = std::string("el parametro ") + clave + " del espectro '" + codigo_ +
            "' debe ser un numero positivo, y es '" + *texto + "'";
    return false;
  }
  valor = v;
  return true;
}

bool Parametros::real(const char* clave, double& valor, std::string& error) {
  const std::string* texto = tomar(clave);
  if (texto == nullptr) {
    error = std::string("al espectro '") + codigo_ + "' le falta el parametro " + clave;
    return false;
  }
  char* fin = nullptr;
  const double v = numeroDecimal(texto->c_str(), &fin);
  if (texto->empty() || *fin != '\0' || !std::isfinite(v)) {
    error = std::string("el parametro ") + clave + " del espectro '" + codigo_ +
            "' debe ser un numero, y es '" + *texto + "'";
    return false;
  }
  valor = v;
  return true;
}

bool Parametros::texto(const char* clave, std::string& valor, std::string& error) {
  const std::string* dado = tomar(clave);
  if (dado == nullptr || dado->empty()) {
    error = std::string("al espectro '") + codigo_ + "' le falta el parametro " + clave;
    return false;
  }
  valor = *dado;
  return true;
}

bool Parametros::fraccionOpcional(const char* clave, double& valor, std::string& error) {
  const std::string* texto = tomar(clave);
  if (texto == nullptr) return true;
  char* fin = nullptr;
  const double v = numeroDecimal(texto->c_str(), &fin);
  if (texto->empty() || *fin != '\0' || !(v >= 0.0 && v < 1.0)) {
    error = std::string("el parametro ") + clave + " del espectro '" + codigo_ +
            "' es una fraccion del amortiguamiento critico, de 0 a menos de 1 (0.05 es un 5 %), "
            "y es '" + *texto + "'";
    return false;
  }
  valor = v;
  return true;
}

bool Parametros::uno(const char* clave, const std::vector<const char*>& permitidos,
                     std::string& valor, std::string& error) {
  const std::string* texto = tomar(clave);
  std::string lista;
  for (const char* p : permitidos) {
    if (texto != nullptr && strcasecmp(texto->c_str(), p) == 0) {
      valor = p;
      return true;
    }
    lista += std::string(lista.empty() ? "" : ", ") + p;
  }
  error = texto == nullptr
              ? std::string("al espectro '") + codigo_ + "' le falta el parametro " + clave +
                    " (" + lista + ")"
              : std::string("el parametro ") + clave + " del espectro '" + codigo_ +
                    "' es uno de " + lista + ", y es '" + *texto + "'";
  return false;
}

std::string Parametros::dado(const char* clave) const {
  for (const auto& [nombre, valor] : valores_) {
    if (strcasecmp(nombre.c_str(), clave) != 0) continue;
    std::string grande = valor;
    for (char& c : grande) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return grande;
  }
  return "";
}

bool Parametros::marca(const char* clave) { return tomar(clave) != nullptr; }

bool Parametros::sinSobrantes(std::string& error) const {
  for (const auto& [clave, valor] : valores_) {
    if (std::find(tomadas_.begin(), tomadas_.end(), clave) == tomadas_.end()) {
      error = std::string("el espectro '") + codigo_ + "' no tiene el parametro '" + clave + "'";
      return false;
    }
  }
  return true;
}
