#include "calculo/cargas.h"

#include <algorithm>
#include <thread>

#include "calculo/interrupcion.h"
#include "calculo/respuesta.h"

std::vector<GrupoDePeriodos> gruposPorPuntos(const DatosEspectro& datos,
                                             const Acelerograma& registro) {
  std::vector<std::pair<int, int>> porPuntos;  // (N, index)
  for (int i = 0; i < datos.numPeriodos; ++i) {
    const double T = datos.periodos[i];
    if (T == 0.0) continue;
    porPuntos.emplace_back(static_cast<int>(puntosIntegracion(T, datos.precision, registro)), i);
  }
  std::stable_sort(porPuntos.begin(), porPuntos.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<GrupoDePeriodos> grupos;
  for (const auto& [N, i] : porPuntos) {
    if (grupos.empty() || grupos.back().N != N) grupos.push_back({N, {}});
    grupos.back().indices.push_back(i);
  }
  return grupos;
}

CargasEnBloques::CargasEnBloques(const Acelerograma& registro, int N, double h,
                                 const CargasFormadas* formadas)
    : registro_(registro),
      formadas_(formadas),
      q_(formadas != nullptr ? 0 : static_cast<std::size_t>(std::min(N, kPuntosBloque))),
      ti_(registro.intervalo.inicio),
      carga_(2.0 * (h * h)),
      h_(h) {
  const double ag0 = laAceleracion(registro.muestras.data(), registro.numPuntos, ti_,
                                   registro.DeltatAg, buscador_);
  bloque_.q = q_.data();
  bloque_.desde = bloque_.hasta = 1;
  bloque_.N = N;
  bloque_.dosH = 2.0 * h;
  bloque_.uPrevio = ((h * h) * ag0) / 2.0;
}

const CargasBloque* CargasEnBloques::siguiente() {
  if (bloque_.hasta == bloque_.N) return nullptr;
  comprobarInterrupcion();
  bloque_.desde = bloque_.hasta;
  bloque_.hasta = std::min(bloque_.N, bloque_.desde + kPuntosBloque);
  if (formadas_ != nullptr) {
    // The block may still be being formed by another thread.
    while (formadas_->formadas.load(std::memory_order_acquire) < bloque_.hasta - 1) {
      comprobarInterrupcion();
      std::this_thread::yield();
    }
    bloque_.q = formadas_->q.data() + (bloque_.desde - 1);
    return &bloque_;
  }
  const double* a = registro_.muestras.data();
  for (int i = bloque_.desde; i < bloque_.hasta; ++i) {
    ti_ = ti_ + h_;
    q_[static_cast<std::size_t>(i - bloque_.desde)] =
        carga_ * laAceleracion(a, registro_.numPuntos, ti_, registro_.DeltatAg, buscador_);
  }
  return &bloque_;
}

void formarCargas(const Acelerograma& registro, int N, double h, CargasFormadas& formadas) {
  CargasEnBloques cargas(registro, N, h);
  while (const CargasBloque* b = cargas.siguiente()) {
    std::copy(b->q, b->q + (b->hasta - b->desde), formadas.q.begin() + (b->desde - 1));
    formadas.formadas.store(b->hasta - 1, std::memory_order_release);
  }
}
