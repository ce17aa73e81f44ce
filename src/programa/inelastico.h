#pragma once

// The constant-ductility spectrum of a folder's run (espectro
// --ductilidad), after its elastic spectrum.
#include <string>
#include <vector>

#include "corrida.h"
#include "programa/ejecucion.h"

// The files it writes in `carpeta`: the table, and with --csv its CSV.
std::vector<std::string> archivosInelasticos(const std::string& carpeta,
                                             const AjustesCorrida& ajustes);

// Computes the spectrum of the elastic run `estado` and writes its files,
// both replaced together. Returns "" or why it could not write them, in
// which case what an earlier run left there is removed (its line goes to
// `avisos`). Periods whose search missed the tolerance are named in `avisos`.
std::string escribirInelastico(const std::string& carpeta, const EstadoCorrida& estado,
                               const AjustesCorrida& ajustes, std::vector<std::string>& avisos);

// What an earlier run left: removed when the elastic run failed (it does
// not belong to the new results), a warning when the run did not ask for it.
void resultadosInelasticosAnteriores(const std::string& carpeta, const AjustesCorrida& ajustes,
                                     bool calculado, std::vector<std::string>& avisos);
