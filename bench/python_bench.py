"""The Python module's speed: El Centro at the module's default precision,
four dampings at once, a suite of 63 records in one call, the cost of a call
itself, a pair's RotD, the measures with and without the spectrum
intensities and a short record's Fourier spectrum. The same jobs beside the
Python libraries engineers use for them are rivales.py's. Run by make bench
with the interpreter the module was built for (PYTHONPATH at its folder)."""
import os
import statistics
import sys
import time
import warnings

import numpy as np

import espectro


def mediana(funcion, veces):
    tiempos = []
    for _ in range(veces):
        inicio = time.perf_counter()
        funcion()
        tiempos.append(time.perf_counter() - inicio)
    return statistics.median(tiempos)


def main():
    casos = sys.argv[1]
    a, dt, _ = espectro.leer_registro(os.path.join(casos, "elcentro", "Aceleracion.dat"))
    periodos = np.round(np.arange(50) * 0.1, 10)
    uno = mediana(lambda: espectro.calcular(a, dt, periodos), 100)
    cuatro = mediana(lambda: espectro.calcular(a, dt, periodos, [0.02, 0.05, 0.1, 0.2]), 100)
    print("espectro.calcular, El Centro, 50 periodos, precision 10: %.3f ms" % (uno * 1e3))
    print("  cuatro amortiguamientos a la vez: %.3f ms, %.2f veces uno" % (cuatro * 1e3,
                                                                          cuatro / uno))
    azar = np.random.default_rng(1940)
    registros = [(azar.normal(0.0, 150.0, 8000), 0.005) for _ in range(63)]
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", RuntimeWarning)  # random records start far from rest
        suite = mediana(lambda: espectro.calcular_varios(registros, periodos), 5)
    print("espectro.calcular_varios, 63 registros de 8000 muestras: %.3f ms" % (suite * 1e3))
    pequeno = np.array([0.0, 30.0, -20.0, 10.0, 0.0, -5.0, 0.0, 2.0, 0.0, 0.0])
    llamada = mediana(lambda: espectro.calcular(pequeno, 0.01, 0.5), 3000)
    print("una llamada con 10 muestras y un periodo: %.1f us" % (llamada * 1e6))
    h1, h2 = azar.normal(0.0, 150.0, 16396), azar.normal(0.0, 150.0, 16396)
    log = np.geomspace(0.01, 10, 111)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", RuntimeWarning)
        rotd = mediana(lambda: espectro.rotd(h1, h2, 0.005, log, precision=4), 5)
    print("espectro.rotd, un par de 16396 muestras, 111 periodos, precision 4: %.3f ms" %
          (rotd * 1e3))
    # The measures without the spectrum intensities, against the whole call.
    completas = mediana(lambda: espectro.medidas(a, dt), 20)
    rapidas = mediana(lambda: espectro.medidas(a, dt, espectrales=False), 20)
    print("espectro.medidas, El Centro: %.2f ms; sin espectrales %.2f ms, %.2f de la llamada "
          "entera" % (completas * 1e3, rapidas * 1e3, rapidas / completas))
    corto = azar.normal(0.0, 150.0, 4095)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", RuntimeWarning)
        fourier = mediana(lambda: espectro.fourier(corto, 0.01), 20)
    print("espectro.fourier, 4095 muestras: %.2f ms" % (fourier * 1e3))


if __name__ == "__main__":
    main()
