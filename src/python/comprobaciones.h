#pragma once

// What the module checks of a record and its periods before it computes,
// so that a spectrum is right or refused, never silently wrong.
#include <string>
#include <vector>

#include "dominio/registros.h"

// The record as the accelerogram reader leaves it: samples [cm/s^2] in m/s^2,
// the value after the last one 0.0, the interval [0, n * dt]. ValueError
// for fewer than 2 samples, too many, a sample or a dt not finite.
Acelerograma registroDe(const std::vector<double>& cmS2, double dt);

// Refuses (ValueError) a period that needs more integration points than a
// run takes, or where central differences are unstable (w*h >= 2), naming
// the smallest precision that is stable there; warns (RuntimeWarning) of
// the first where w*h > 1, fewer than 2*pi points a cycle, naming the
// precision that brings it to 1.
void verificarIntegracion(const DatosEspectro& datos, const Acelerograma& registro);

// The warnings the program gives of a record, of this one: a largest sample
// too small or too large for cm/s^2, a start far from rest. Each a
// RuntimeWarning after `quien` ("aceleracion", "registro 3").
void avisarDelRegistro(const Acelerograma& registro, const std::string& quien);

// `texto` as a RuntimeWarning (an exception where warnings are errors).
void avisar(const std::string& texto);
