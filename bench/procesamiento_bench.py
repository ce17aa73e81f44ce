"""The processing's speed: a network event of 300 components of 65,536
samples processed and written by procesar-registro as one run on the cores,
beside the same chain in numpy, in-process, component after component,
writing nothing; and one component as a whole process. Run by make bench:
  procesamiento_bench.py PROCESAR"""
import os
import subprocess
import sys
import tempfile

import numpy as np

from cronometro import minimo

COMPONENTES, MUESTRAS, DT = 300, 65536, 0.01
ESQUINAS = (0.1, 20.0)


def cadena(a, dt, fhp, flp, orden=4, ahusado=0.05):
    """The chain of procesar-registro in numpy, as one would write it."""
    n = len(a)
    t = np.arange(n) * dt
    a = a - a.mean()
    a = a - np.polyval(np.polyfit(t, a, 1), t)
    tau = ahusado * (n - 1) * dt
    u = np.minimum(t, t[-1] - t)
    a = a * np.where(u < tau, 0.5 * (1 - np.cos(np.pi * u / tau)), 1.0)
    relleno = int(np.ceil(1.5 * orden / fhp / dt))
    largo = n + 2 * relleno
    x = np.zeros(largo)
    x[relleno:relleno + n] = a
    f = np.fft.rfftfreq(largo, dt)
    g = np.where(f > 0, f, 1.0)
    h = np.where(f > 0, 1 / np.sqrt((1 + (fhp / g) ** (2 * orden)) * (1 + (f / flp) ** (2 * orden))),
                 0.0)
    y = np.fft.irfft(np.fft.rfft(x) * h, largo)
    v = np.concatenate([[0.0], np.cumsum((y[1:] + y[:-1]) * dt / 2)])
    d = np.concatenate([[0.0], np.cumsum(v[:-1] * dt + (2 * y[:-1] + y[1:]) * dt * dt / 6)])
    s = np.arange(largo) / (largo - 1)
    c, *_ = np.linalg.lstsq(np.stack([s ** k for k in range(2, 7)], 1), d, rcond=None)
    duracion = (largo - 1) * dt
    return y - sum(c[k - 2] * k * (k - 1) * s ** (k - 2) for k in range(2, 7)) / duracion ** 2


def main():
    procesar = sys.argv[1]
    azar = np.random.default_rng(2012)
    t = np.arange(MUESTRAS) * DT
    with tempfile.TemporaryDirectory() as carpeta:
        registros, carpetas = [], []
        for k in range(COMPONENTES):
            a = azar.normal(0, 50, MUESTRAS) * np.exp(-((t - 200) / 80) ** 2)
            a += azar.normal(0, 0.5, MUESTRAS)
            c = os.path.join(carpeta, "c%03d" % k)
            os.mkdir(c)
            np.savetxt(os.path.join(c, "Aceleracion.dat"), a, fmt="%.6f",
                       header="sintetico %d\n%r" % (k, DT), comments="")
            registros.append(np.loadtxt(os.path.join(c, "Aceleracion.dat"), skiprows=2))
            carpetas.append(c)
        orden = [procesar, "-q", "-f", "--esquinas=%g:%g" % ESQUINAS, "-o",
                 os.path.join(carpeta, "salida")]
        evento, mediana = minimo(lambda: subprocess.run(orden + carpetas, check=True), 3)
        numpy, _ = minimo(lambda: [cadena(a, DT, *ESQUINAS) for a in registros], 1)
        print("procesar-registro, %d componentes de %d muestras, escritas: %.3f s (mediana %.3f); "
              "numpy en el proceso, sin escribir: %.3f s; razon %.3f"
              % (COMPONENTES, MUESTRAS, evento, mediana, numpy, evento / numpy))
        uno, mediana = minimo(lambda: subprocess.run(orden + carpetas[:1], check=True), 10)
        print("procesar-registro, una componente de %d muestras, el proceso entero: %.1f ms "
              "(mediana %.1f)" % (MUESTRAS, uno * 1e3, mediana * 1e3))


if __name__ == "__main__":
    main()
