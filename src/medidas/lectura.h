#pragma once

// The records of a folder as the measures and the record's picture read
// them: as espectro --sin-limites reads them, every sample and the same
// checks, the warnings handed back.
#include <string>
#include <vector>

#include "archivos/identidad.h"
#include "dominio/registros.h"

// The record files of `carpeta`: its Aceleracion.dat, or a pair's H1.dat
// and H2.dat; none when it has neither.
std::vector<std::string> componentesDe(const std::string& carpeta);

// The name of a folder's file of `base` for component `componente` of
// `total`: fourier.csv beside a record alone, fourier_H1.csv and
// fourier_H2.csv beside a pair.
std::string nombrePorComponente(const char* base, const std::string& componente, std::size_t total);

// Reads `ruta`, the messages naming it `nombre`. False with the first
// error line in `error`; `avisos` gets the reader's warnings either way.
bool leerRegistroCompleto(const std::string& ruta, const std::string& nombre,
                          Acelerograma& registro, std::vector<std::string>& avisos,
                          std::string& error);
