#pragma once

// The corners of a record or a pair, from what is known of it: given, from
// its signal-to-noise ratio, or from the magnitude; never a guess.
#include <optional>
#include <string>
#include <vector>

#include "procesamiento/filtro.h"
#include "procesamiento/snr.h"

struct PedidoEsquinas {
  std::optional<Esquinas> dadas;
  bool porSnr = false, porMagnitud = false;   // asked for by name
  double bandaDesde = 0.2, bandaHasta = 5.0;  // Hz, that SNR corners must hold
  // How the caller's user names each way, for the messages: the program's
  // options or the module's arguments.
  const char* nombreDadas = "--esquinas=F1:F2";
  const char* nombreRuido = "--ruido=S";
  const char* nombreMagnitud = "--magnitud=M";
};

// One component, as the corners need it.
struct ComponenteDeEsquinas {
  std::string nombre;
  double dt = 0.0;
  std::size_t muestras = 0;
  std::optional<double> ruido, magnitud;  // s, and the event's
  const EspectrosSnr* snr = nullptr;      // with a noise window
};

// The corners and how they were found ("dadas", "snr", "magnitud"): given
// ones below every component's Nyquist frequency; SNR ones (asked, or the
// default when every component has a noise window) the larger high-pass and
// the smaller low-pass of the components'; else the magnitude's. False
// with the reason in Spanish otherwise.
// Whether corners chosen otherwise than by the SNR leave some frequency
// between them with an SNR below 3 (`minimo`, NaN without a noise window).
bool snrBajo(const std::string& tipo, double minimo);

bool elegirEsquinas(const PedidoEsquinas& p, const std::vector<ComponenteDeEsquinas>& componentes,
                    Esquinas& e, std::string& tipo, std::string& error);
