#pragma once

// What the run of one folder and the run of a pair share about their files.
#include <cstdio>
#include <string>
#include <vector>

#include "archivos/identidad.h"
#include "programa/ejecucion.h"

// `nombre` in folder `carpeta` ("" for the working directory).
std::string enCarpeta(const std::string& carpeta, const char* nombre);

// Opens input `nombre` of `carpeta` for reading; nullptr with the system's
// reason in `error` when it cannot be. A name that differs only in case is
// the usual reason an input is not found (datos.dat for Datos.dat): when
// one exists, `avisos` gets a line saying so.
std::FILE* abrirEntrada(const std::string& carpeta, const char* nombre,
                        std::vector<std::string>& avisos, int& error);

// The results file keeps the line of a Datos.dat that could not be opened
// as it always was, naming 'datos.dat' in lower case; for standard error,
// `linea` gets the file's real name, its folder and the system's reason
// `causa` (errno) added.
void nombrarDatos(const std::string& carpeta, int causa, std::string& linea);

// Removes the results file `ruta` of an earlier run when a run failed: it
// does not belong to `deQue` (what the failed run left). Returns what the
// user is told, or "" when there was none.
std::string borrarResultadoAnterior(const std::string& ruta, const std::string& deQue);

// Says on `errores`, after "espectro: " and `prefijo`, why the run failed,
// and returns that failure.
ResultadoCarpeta fallo(std::FILE* errores, const char* prefijo, const std::string& razon);
