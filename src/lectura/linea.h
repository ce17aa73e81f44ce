#pragma once

#include <cstdio>

// One line of an input file: at most 99 characters and the terminator.
// Longer physical lines arrive in pieces, each piece a line of its own.
constexpr int kLargoLinea = 100;

// Reads the next line (or piece of one) into `linea`, newline kept.
// Returns false when no character was left to read: nothing was read then.
bool leerLinea(std::FILE* archivo, char (&linea)[kLargoLinea]);

// A comment line begins with '%'; only the first character counts.
bool esComentario(const char* linea);
