#pragma once

#include <cstdio>
#include <string>

// Runs the spectrum of folder `carpeta` ("" for the working directory): its
// "Datos.dat" and "Aceleracion.dat", its own "salida.dat", which replaces
// the previous one only once complete. Progress lines go to `consola`
// (nullptr: none); the warnings, each error line of the results file and a
// last line saying why the run failed go to `errores`, each beginning
// "espectro: ". Returns the exit status: 0 when the spectrum was computed
// and written, 1 otherwise.
int correrEnCarpeta(const std::string& carpeta, std::FILE* consola, std::FILE* errores);
