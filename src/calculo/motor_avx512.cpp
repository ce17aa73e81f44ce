// The kernel with eight periods a vector, for processors with AVX-512F.
// This file alone is built with -mavx512f (never -mfma), and it is called
// only after the processor was asked.
#include "calculo/nucleo_carriles.h"

void integrarCarrilesAVX512(const CargasBloque& b, const LanesGrupo& l) {
  Kernel<8>::integrar(b, l);
}
void integrarCarrilesAVX512ConPuntos(const CargasBloque& b, const LanesGrupo& l) {
  Kernel<8, true>::integrar(b, l);
}
