#pragma once

#include <cstdio>

// The reading loop shared by both input files: reads lines until one that is
// not a comment holds at least `cuantos` numbers (at most 3), and stores its
// first `cuantos` numbers in `valores`; the rest of that line is ignored.
// Lines with fewer numbers are passed over. Returns false, with `valores`
// untouched, when the file ends first.
bool leerValores(std::FILE* archivo, double* valores, int cuantos);
