#pragma once

#include <string>
#include <vector>

#include "corrida.h"

// The warnings of a finished run: each value read that is probably not what
// the user meant (a damping in percent, a decimal comma, a time column, a
// record in g, a cut record, a clamped precision, an unstable period...),
// one plain-ASCII line each, naming the file, the value as read, why it is
// suspicious and what to do. Each kind is said once, with the first line and
// how many lines where it repeats. The results file is never touched: these
// are for the console.
std::vector<std::string> avisosDeLaCorrida(const EstadoCorrida& estado);

// The same in parts, for a run of several records: those of "Datos.dat",
// those of a record (naming its file), and those of the two together
// (periods unstable or too short for the record's interval).
std::vector<std::string> avisosDeLosDatos(const DatosEspectro& datos, const ModoCorrida& modo);
std::vector<std::string> avisosDelRegistro(const Acelerograma& registro, bool usable);
// The reasons of two warnings of a record, without where it came from (the
// Python module says them of an array): its largest sample `mayor` [m/s^2]
// too small or too large for cm/s^2 ("" when neither, or when `convertido`
// by a converter that knew its units), and a first sample `primera` [m/s^2]
// far from rest ("" when near it).
std::string razonDeLaMagnitud(double mayor, bool convertido);
// The largest absolute sample [m/s^2] those take; negative when one is not
// finite.
double mayorMuestra(const Acelerograma& registro);
std::string razonDelInicio(double primera, double mayor);

std::vector<std::string> avisosDelCalculo(const DatosEspectro& datos, const Acelerograma& registro,
                                          const ModoCorrida& modo);
