#pragma once

// What the readers of the codes' spectra share to take their parameters.
#include <map>
#include <string>
#include <vector>

class Parametros {
 public:
  Parametros(const char* codigo, std::map<std::string, std::string> valores)
      : codigo_(codigo), valores_(std::move(valores)) {}

  // The positive number `clave` gives, required; false with `error` naming
  // it when missing or not a positive finite number.
  bool positivo(const char* clave, double& valor, std::string& error);
  // The same, optional: `valor` kept when absent.
  bool positivoOpcional(const char* clave, double& valor, std::string& error);
  // Whether the key alone is there ("mce").
  bool marca(const char* clave);
  // After the readers took theirs: false with `error` naming a key left.
  bool sinSobrantes(std::string& error) const;

 private:
  const char* codigo_;
  std::map<std::string, std::string> valores_;
  std::vector<std::string> tomadas_;
};
