#pragma once

// What a pair of components can get wrong besides what each can, checked
// once both are read.
#include <string>
#include <vector>

#include "dominio/registros.h"
#include "lectura/errores.h"

// The component a record says it is, from what a converter wrote in it
// ("360", "HNE", "S16W", "Up"), or "" when it says none.
std::string componenteDe(const Acelerograma& registro);

// The azimuth of a component's name [degrees from north, 0 to 359]: "360",
// "N00E", "S16W", "NS", "EW", "HNE"; -1 when the name gives none.
int azimutDe(const std::string& componente);

// Whether a component's name or the record's identification says it is
// vertical: UD, Z, UP, VERT and the like.
bool pareceVertical(const std::string& componente, const Acelerograma& registro);

// Checks the pair `h1`, `h2` before it is computed. Intervals that differ
// are an error line of `salida` naming both (false). Otherwise the shorter
// record is taken as at rest after its end: padded with zeros to the
// other's length, as the run of one component takes the last interval; and
// `avisos` gets a line for lengths more than 1 % apart, for one file given
// twice (`mismoArchivo`) or two equal components, for a component that says
// it is vertical, for stated azimuths not 90 degrees apart, and for
// identifications that, their component's name aside, differ (another
// station or another date).
bool prepararPar(Acelerograma& h1, Acelerograma& h2, bool mismoArchivo, ArchivoResultados& salida,
                 std::vector<std::string>& avisos);
