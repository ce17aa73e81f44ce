#pragma once

// The file format of "salida.csv" (espectro --csv): the table of the
// results file with every value as the double computed, for Python's csv
// module, pandas and spreadsheets: a point as the decimal mark, commas
// between the fields, a header naming each column and its unit.
constexpr const char* kArchivoCsv = "salida.csv";
constexpr const char* kEncabezadoCsv = "Periodo [s],Sd [m],Sv [m/s],Sa [g],Psv [m/s],Psa [g]\n";
// Seventeen significant digits read back as the same double.
constexpr const char* kFormatoFilaCsv = "%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n";
