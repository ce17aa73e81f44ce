#pragma once

#include <string>
#include <vector>

#include "escalamiento/informe.h"
#include "objetivo/objetivo.h"

// Scales the suite in `e` (its spectra, range, measure and criterion set)
// to `objetivo`: each record's factor and, with a criterion, the common one.
// False with the reason in `error`, naming the folder: a range outside its
// table's periods or the target's, values that are not positive, spectra
// whose periods in the range differ when a criterion needs their mean.
bool escalar(const Objetivo& objetivo, Escalamiento& e, std::string& error);

// Why `criterio` is not a criterion, or "": a fraction of the target above
// 0 and at most 2, the codes' multiples running from 0.8 to 1.3; 90 is a
// percentage, and the message says what was likely meant.
std::string criterioInvalido(double criterio);
