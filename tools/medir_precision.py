"""The accuracy table of the Python module's docstrings, measured again:
the worst error of Psa, Sa and Sv over 0.05 to 5 s against the exact
solution of the piecewise-linear record (tests/python/exacto.py), on eight
real records the repository ships, at each damping and precision.

    PYTHONPATH=build/python /usr/bin/python3 tools/medir_precision.py

It takes a few minutes: the exact solution is stepped in numpy."""
import os
import sys

import numpy as np

RAIZ = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(RAIZ, "tests", "python"))
import espectro  # noqa: E402
import exacto  # noqa: E402

REGISTROS = os.path.join(RAIZ, "tests", "casos", "registros")
PAR = os.path.join(RAIZ, "examples", "willow-creek-2012-par")
FUENTES = [
    (os.path.join(RAIZ, "tests", "casos", "elcentro", "Aceleracion.dat"), None),
    (os.path.join(PAR, "H1.dat"), None),
    (os.path.join(PAR, "H2.dat"), None),
    (os.path.join(REGISTROS, "AOM0011801241951.NS"), None),
    (os.path.join(REGISTROS, "AOM0011801241951.EW"), None),
    (os.path.join(REGISTROS, "0111a.smc"), None),
    (os.path.join(REGISTROS, "20180212_211557_WPWS_20.V2A"), "S74E"),
    (os.path.join(REGISTROS, "20180212_211557_WPWS_20.V2A"), "S16W"),
]
AMORTIGUAMIENTOS = [0.0, 0.02, 0.05, 0.10, 0.20]
PRECISIONES = [4, 5, 10, 20]
PERIODOS = np.geomspace(0.05, 5, 25)


def peor(calculado, exacto_):
    error = calculado / exacto_ - 1
    return error[np.argmax(np.abs(error))]


def main():
    registros = [espectro.leer_registro(ruta, componente=c)[:2] for ruta, c in FUENTES]
    tabla = {}
    for xi in AMORTIGUAMIENTOS:
        peores = {(p, m): 0.0 for p in PRECISIONES for m in ("Psa", "Sa", "Sv")}
        for a, dt in registros:
            _, sv, sa, psa = exacto.exacto(a, dt, PERIODOS, xi=xi)
            for p in PRECISIONES:
                r = espectro.calcular(a, dt, PERIODOS, amortiguamiento=xi, precision=p)
                for m, e in (("Psa", psa), ("Sa", sa), ("Sv", sv)):
                    w = peor(r[m], e)
                    if abs(w) > abs(peores[(p, m)]):
                        peores[(p, m)] = w
        tabla[xi] = peores
        print("amortiguamiento %g hecho" % xi, file=sys.stderr, flush=True)
    for m in ("Psa", "Sa", "Sv"):
        print(m)
        print("precision  " + "  ".join("%6s" % ("%g %%" % (100 * xi)) for xi in AMORTIGUAMIENTOS))
        for p in PRECISIONES:
            print("%-9d  " % p + "  ".join("%+5.1f %%" % (100 * tabla[xi][(p, m)])
                                           for xi in AMORTIGUAMIENTOS))


if __name__ == "__main__":
    main()
