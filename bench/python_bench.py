"""The Python module's speed: El Centro, a suite of 63 records in one call,
and the cost of a call itself. Run by make bench with the interpreter the
module was built for (PYTHONPATH at its folder)."""
import os
import statistics
import sys
import time

import numpy as np

import espectro

# A numba-compiled Nigam-Jennings library, measured apart on this machine
# (it cannot be installed here): 2.9 ms for El Centro's 50 periods, 0.64 s
# for the 63 records below.
NUMBA_ELCENTRO_S = 2.9e-3
NUMBA_SUITE_S = 0.64
# An FFT library of RotD, measured apart likewise: 0.57 s on one core for a
# pair of 16,396 samples and 111 periods.
FFT_ROTD_UN_NUCLEO_S = 0.57


def mediana(funcion, veces):
    tiempos = []
    for _ in range(veces):
        inicio = time.perf_counter()
        funcion()
        tiempos.append(time.perf_counter() - inicio)
    return statistics.median(tiempos)


def elcentro(casos):
    valores = [linea for linea in open(os.path.join(casos, "elcentro", "Aceleracion.dat"))
               if not linea.startswith("%")]
    return np.array([float(v) for v in valores[2:]]), float(valores[1])


def main():
    casos = sys.argv[1]
    a, dt = elcentro(casos)
    periodos = np.round(np.arange(50) * 0.1, 10)
    t1 = mediana(lambda: espectro.calcular(a, dt, periodos), 50)
    azar = np.random.default_rng(1940)
    registros = [(azar.normal(0.0, 150.0, 8000), 0.005) for _ in range(63)]
    t2 = mediana(lambda: espectro.calcular_varios(registros, periodos), 5)
    pequeno = np.zeros(10)
    t3 = mediana(lambda: espectro.calcular(pequeno, 0.01, [0.5]), 2000)
    print("espectro.calcular, El Centro, 50 periodos, precision 4: %.3f ms" % (t1 * 1e3))
    print("  / Nigam-Jennings con numba (%.1f ms): %.3f" % (NUMBA_ELCENTRO_S * 1e3,
                                                         t1 / NUMBA_ELCENTRO_S))
    print("espectro.calcular_varios, 63 registros de 8000 muestras: %.1f ms" % (t2 * 1e3))
    print("  / Nigam-Jennings con numba (%.2f s): %.3f" % (NUMBA_SUITE_S, t2 / NUMBA_SUITE_S))
    print("una llamada con 10 muestras y un periodo: %.1f us" % (t3 * 1e6))
    h1, h2 = azar.normal(0.0, 150.0, 16396), azar.normal(0.0, 150.0, 16396)
    log = np.geomspace(0.01, 10, 111)
    t4 = mediana(lambda: espectro.rotd(h1, h2, 0.005, log), 5)
    print("espectro.rotd, un par de 16396 muestras, 111 periodos, precision 4: %.1f ms" % (t4 * 1e3))
    print("  / biblioteca FFT en un nucleo (%.2f s, cifra fija): %.3f" % (FFT_ROTD_UN_NUCLEO_S,
                                                                       t4 / FFT_ROTD_UN_NUCLEO_S))


if __name__ == "__main__":
    main()
