// The kernel with four periods a vector, for processors with AVX2. This
// file alone is built with -mavx2 (never -mfma), and it is called only
// after the processor was asked.
#include "calculo/nucleo_carriles.h"

void integrarCarrilesAVX2(const CargasBloque& b, const LanesGrupo& l) { Kernel<4>::integrar(b, l); }
void integrarCarrilesAVX2ConPuntos(const CargasBloque& b, const LanesGrupo& l) {
  Kernel<4, true>::integrar(b, l);
}
