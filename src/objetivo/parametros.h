#pragma once

// What the readers of the codes' spectra share to take their parameters.
#include <map>
#include <string>
#include <vector>

// Why a ground acceleration `valor` given in g as `clave` of spectrum
// `codigo` is unlikely (1 g or more, which no code's map gives: most likely
// m/s^2, cm/s^2 or a percentage written for g), or "".
std::string aceleracionImprobable(const char* codigo, const char* clave, double valor);

// The keys are looked up in any case ("SDS", "sds"); messages name them as
// the code writes them, or as the user did.
class Parametros {
 public:
  Parametros(const char* codigo, std::map<std::string, std::string> valores)
      : codigo_(codigo), valores_(std::move(valores)) {}

  // The positive number `clave` gives, required; false with `error` naming
  // it when missing or not a positive finite number.
  bool positivo(const char* clave, double& valor, std::string& error);
  // The same, optional: `valor` kept when absent.
  bool positivoOpcional(const char* clave, double& valor, std::string& error);
  // Any finite number `clave` gives (a signed epsilon), required.
  bool real(const char* clave, double& valor, std::string& error);
  // The text `clave` gives, as given, required and not empty (a file's name).
  bool texto(const char* clave, std::string& valor, std::string& error);
  // A fraction in [0, 1) (a damping ratio), optional: `valor` kept when
  // absent; a percentage (5 for 5 %) is refused, saying so.
  bool fraccionOpcional(const char* clave, double& valor, std::string& error);
  // One of `permitidos` (in any case), required; `valor` gets it as listed.
  // False with `error` naming the key and what is allowed.
  bool uno(const char* clave, const std::vector<const char*>& permitidos, std::string& valor,
           std::string& error);
  // The text given for `clave`, in capitals, without taking it; "" when
  // absent: for the values a code refuses with a reason of its own.
  std::string dado(const char* clave) const;
  // Whether the key alone is there ("mce").
  bool marca(const char* clave);
  // After the readers took theirs: false with `error` naming a key left.
  bool sinSobrantes(std::string& error) const;

 private:
  // The value of `clave`, noted as taken; nullptr when absent.
  const std::string* tomar(const char* clave);

  const char* codigo_;
  std::map<std::string, std::string> valores_;
  std::vector<std::string> tomadas_;
};
