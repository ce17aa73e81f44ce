"""The Python module's speed: El Centro at the module's default precision,
four dampings at once, a suite of 63 records in one call, the cost of a call
itself, a pair's RotD, the measures with and without the spectrum
intensities and a short record's Fourier spectrum, beside the Python libraries engineers use for the
same spectra. Those are timed in this run when they can be imported; when
not, the figures measured apart on this machine stand in, and the output
says so. Run by make bench with the interpreter the module was built for
(PYTHONPATH at its folder)."""
import os
import statistics
import sys
import time
import warnings

import numpy as np

import espectro

# Measured apart on this machine, for when the libraries cannot be imported:
# a numba-compiled Nigam-Jennings library, 2.9 ms for El Centro's 50
# periods and 0.64 s for the 63 records below; an FFT library of RotD, 0.57
# s on one core for a pair of 16,396 samples and 111 periods.
FIJAS = {"nigam-jennings El Centro": 2.9e-3, "nigam-jennings 63 registros": 0.64,
         "rotd fft un nucleo": 0.57}


def mediana(funcion, veces):
    tiempos = []
    for _ in range(veces):
        inicio = time.perf_counter()
        funcion()
        tiempos.append(time.perf_counter() - inicio)
    return statistics.median(tiempos)


def par(nombre, medida, veces):
    """The library's time for the same case, timed now when it imports, or
    the fixed figure; and which it is."""
    try:
        return mediana(medida, veces), "medida en esta corrida"
    except Exception:  # not installed, or another version's interface
        return FIJAS[nombre], "cifra fija, medida aparte"


def nigam_jennings(a, dt, periodos):
    import eqsig  # a library of numba-compiled Nigam-Jennings spectra
    senal = eqsig.AccSignal(a / 100.0, dt)
    senal.generate_response_spectrum(response_times=periodos[periodos > 0], xi=0.05)


def rotd_fft(h1, h2, dt, periodos):
    import pyrotd  # an FFT library of RotD
    pyrotd.processes = 1
    pyrotd.calc_rotated_spec_accels(dt, h1, h2, 1.0 / periodos, 0.05)


def linea(que, segundos, otra, cifra, como):
    print("%s: %.3f ms / %s (%.3f ms, %s): %.3f" % (que, segundos * 1e3, otra, cifra * 1e3, como,
                                                    segundos / cifra))


def main():
    casos = sys.argv[1]
    a, dt, _ = espectro.leer_registro(os.path.join(casos, "elcentro", "Aceleracion.dat"))
    periodos = np.round(np.arange(50) * 0.1, 10)
    uno = mediana(lambda: espectro.calcular(a, dt, periodos), 100)
    cuatro = mediana(lambda: espectro.calcular(a, dt, periodos, [0.02, 0.05, 0.1, 0.2]), 100)
    nj, como = par("nigam-jennings El Centro", lambda: nigam_jennings(a, dt, periodos), 20)
    linea("espectro.calcular, El Centro, 50 periodos, precision 10", uno, "Nigam-Jennings con numba",
          nj, como)
    print("  cuatro amortiguamientos a la vez: %.3f ms, %.2f veces uno" % (cuatro * 1e3,
                                                                          cuatro / uno))
    azar = np.random.default_rng(1940)
    registros = [(azar.normal(0.0, 150.0, 8000), 0.005) for _ in range(63)]
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", RuntimeWarning)  # random records start far from rest
        suite = mediana(lambda: espectro.calcular_varios(registros, periodos), 5)
    nj63, como = par("nigam-jennings 63 registros",
                     lambda: [nigam_jennings(r, d, periodos) for r, d in registros], 1)
    linea("espectro.calcular_varios, 63 registros de 8000 muestras", suite,
          "Nigam-Jennings con numba", nj63, como)
    pequeno = np.array([0.0, 30.0, -20.0, 10.0, 0.0, -5.0, 0.0, 2.0, 0.0, 0.0])
    llamada = mediana(lambda: espectro.calcular(pequeno, 0.01, 0.5), 3000)
    print("una llamada con 10 muestras y un periodo: %.1f us" % (llamada * 1e6))
    h1, h2 = azar.normal(0.0, 150.0, 16396), azar.normal(0.0, 150.0, 16396)
    log = np.geomspace(0.01, 10, 111)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", RuntimeWarning)
        rotd = mediana(lambda: espectro.rotd(h1, h2, 0.005, log, precision=4), 5)
    fft, como = par("rotd fft un nucleo", lambda: rotd_fft(h1, h2, 0.005, log), 1)
    linea("espectro.rotd, un par de 16396 muestras, 111 periodos, precision 4", rotd,
          "biblioteca FFT en un nucleo", fft, como)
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
