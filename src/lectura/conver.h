#pragma once

// Scanner states left in `estado`.
constexpr int kSinNumero = 0;
constexpr int kNumeroLeido = -1;

// Finds the next number of `linea` from index `posicion` and returns its value
// as atof reads its text; the text runs to the next blank, tab or end of line,
// so units or commas glued to a number are read with it and ignored.
// On success `estado` is kNumeroLeido and `posicion` is just past the
// character that ended the number. With no number left, returns 0.0 with
// `estado` kSinNumero and `posicion` unchanged. A comment line returns 0.0
// and touches neither.
double conver(const char* linea, int& posicion, int& estado);

// The value atof gives the text at `texto`, the same double. Plain decimals
// of at most 15 significant digits and 22 decimals, the usual samples, are
// read directly as m / 10^k: both exact doubles, so the one IEEE division
// rounds the exact decimal value correctly, as atof does. Anything else
// (exponents, hexadecimal, words, longer digits) goes to the C library.
double valorDeTexto(const char* texto);

// conver, and when a number was read, the index where its text begins in
// `inicio` (its text runs from there to just before `posicion`).
double conver(const char* linea, int& posicion, int& estado, int& inicio);
