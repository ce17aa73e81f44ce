#pragma once

#include <string>

// A decimal number held exactly: (-1 if negativo) * digitos * 10^exponente.
// Converting a record's units in decimal keeps every digit of the source and
// gives the very text an engineer would type for the converted value.
struct Decimal {
  bool negativo = false;
  std::string digitos = "0";  // no leading zeros
  int exponente = 0;
};

// Reads a whole token in E or F notation ("-.2462E-01", "0.1", "5"): an
// optional sign, digits with an optional point, an optional exponent, and
// nothing else. Returns false for anything else, hexadecimal and words
// included, for more than 30 significant digits, and for a value a double
// cannot hold (overflow or underflow).
bool leerDecimal(const std::string& token, Decimal& numero);

// The exact product.
Decimal multiplicar(const Decimal& a, const Decimal& b);

// The exact sum.
Decimal sumar(const Decimal& a, const Decimal& b);

// `a` / `divisor` rounded to a multiple of 10^`exponente`, halves away from
// zero. Precondition: divisor > 0.
Decimal dividir(const Decimal& a, long divisor, int exponente);

// The same value with the other sign.
Decimal opuesto(Decimal numero);

// The mean of a record's values for --quitar-media: their sum exact, the
// mean kept to three more decimals than the finest value has, so that every
// value less it is an exact decimal again.
class MediaDecimal {
 public:
  void anotar(const Decimal& valor);
  Decimal media() const;  // 0 of no value

 private:
  Decimal suma_;
  int exponente_ = 0;  // of the finest value
  long n_ = 0;
};

// The shortest exact text: plain notation ("2.26729748", "-0.00980665"),
// or scientific ("1.5e-30") when plain would be long. Under 80 characters
// for products of two values from leerDecimal, so it fits on a line of the
// accelerogram file.
std::string texto(const Decimal& numero);
