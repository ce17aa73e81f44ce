/*
 * Checks a period range against the target and the sampling, and builds the request for a match.
 * Each check returns its message, or an empty string when the range will do; pedidoDe() repeats
 * neither.
 */
#include "ajuste/pedido.h"

#include "formato/texto.h"

std::string rangoFueraDelObjetivo(const Objetivo& objetivo, double T1, double T2) {
  const std::string limite = fueraDelLimite(objetivo, T2);
  if (!limite.empty()) return limite;
  if (T1 < objetivo.desde || T2 > objetivo.hasta) {
    return formato(
        "el rango %g:%g s sale de los periodos del objetivo, %g a %g s: un objetivo "
        "no se extrapola",
        T1, T2, objetivo.desde, objetivo.hasta);
  }
  return "";
}

std::string rangoFueraDelRegistro(double T1, double dt) {
  // Equality passes: at dt = 0.01 s, T1 = 0.02 s is accepted.
  if (T1 >= 2.0 * dt) return "";
  return formato(
      "T1 = %g s esta por debajo de 2 dt = %g s: ningun periodo de menos de dos "
      "intervalos entre muestras se ajusta",
      T1, 2.0 * dt);
}

PedidoAjuste pedidoDe(const Objetivo& objetivo, double T1, double T2, double amortiguamiento,
                      Medida medida, int iteraciones) {
  PedidoAjuste p;
  p.periodos = periodosDeAjuste(T1, T2, amortiguamiento);
  // objetivo[i] belongs to periodos[i]; the function itself goes along too, for other periods.
  for (double T : p.periodos) p.objetivo.push_back(objetivo.sa(T));
  p.objetivoEn = objetivo.sa;
  p.amortiguamiento = amortiguamiento;
  p.medida = medida;
  p.iteraciones = iteraciones;
  return p;
}
