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

// The value atof gives the text at `texto`, the same double. Decimals of at
// most 15 significant digits whose power of ten, with the exponent if any,
// is within 10^-22 and 10^22, the usual samples, are read directly as
// m / 10^k or m * 10^k: both exact doubles, so the one IEEE operation
// rounds the exact decimal value correctly, as atof does. Anything else
// (hexadecimal, words, longer digits, larger powers) goes to the C library.
double valorDeTexto(const char* texto);

// conver, and when a number was read, the index where its text begins in
// `inicio` (its text runs from there to just before `posicion`).
double conver(const char* linea, int& posicion, int& estado, int& inicio);
