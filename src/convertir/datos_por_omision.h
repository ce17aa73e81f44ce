#pragma once

#include <cstdio>
#include <string>

// The "Datos.dat" a converter writes beside the accelerogram file it writes
// when that folder holds none, so that espectro runs there at once: 5 %
// damping, the 50 periods from 0 to 4.9 s, precision 5, each commented.
void escribirDatosPorOmision(std::FILE* salida, const char* programa);

// The Datos.dat that belongs beside accelerogram file `destino` when
// espectro reads the two together (`destino` is named Aceleracion.dat) and
// there is none yet (nor anything else of that name); "" otherwise.
std::string datosQueFaltan(const std::string& destino);

// What the user is told once `ruta` has been written.
std::string notaDeDatos(const std::string& ruta);
