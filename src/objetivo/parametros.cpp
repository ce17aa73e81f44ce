#include "objetivo/parametros.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "formato/texto.h"

bool Parametros::positivo(const char* clave, double& valor, std::string& error) {
  if (valores_.count(clave) == 0) {
    error = std::string("al espectro '") + codigo_ + "' le falta el parametro " + clave;
    return false;
  }
  return positivoOpcional(clave, valor, error);
}

bool Parametros::positivoOpcional(const char* clave, double& valor, std::string& error) {
  const auto donde = valores_.find(clave);
  if (donde == valores_.end()) return true;
  tomadas_.push_back(clave);
  char* fin = nullptr;
  const double v = numeroDecimal(donde->second.c_str(), &fin);
  if (donde->second.empty() || *fin != '\0' || !(v > 0.0) || !std::isfinite(v)) {
    error = std::string("el parametro ") + clave + " del espectro '" + codigo_ +
            "' debe ser un numero positivo, y es '" + donde->second + "'";
    return false;
  }
  valor = v;
  return true;
}

bool Parametros::marca(const char* clave) {
  if (valores_.count(clave) == 0) return false;
  tomadas_.push_back(clave);
  return true;
}

bool Parametros::sinSobrantes(std::string& error) const {
  for (const auto& [clave, valor] : valores_) {
    if (std::find(tomadas_.begin(), tomadas_.end(), clave) == tomadas_.end()) {
      error = std::string("el espectro '") + codigo_ + "' no tiene el parametro '" + clave + "'";
      return false;
    }
  }
  return true;
}
