"""espectro.ductilidad: the same doubles as `espectro --ductilidad
--sin-limites`, its shapes, and its refusals."""
import csv
import os
import subprocess
import tempfile

import numpy as np
import pytest

import espectro
from ayuda import ESPECTRO, elcentro, mismos_bits

COLUMNAS = ["periodo", "mu", "cy", "uy", "um", "ry", "psa_elastica", "iteraciones"]


def por_el_programa(aceleracion, dt, periodos, mu, amortiguamiento, alfa, precision):
    with tempfile.TemporaryDirectory() as carpeta:
        with open(os.path.join(carpeta, "Aceleracion.dat"), "w") as f:
            f.write("Prueba\n%r\n" % dt)
            f.writelines("%r\n" % float(a) for a in aceleracion)
        with open(os.path.join(carpeta, "Datos.dat"), "w") as f:
            f.write("%r\n0 0.1 1\n%r\n" % (amortiguamiento, precision))
        with open(os.path.join(carpeta, "periodos.txt"), "w") as f:
            f.writelines("%r\n" % float(t) for t in periodos)
        subprocess.run([ESPECTRO, "-q", "--sin-limites", "--periodos=periodos.txt", "--csv",
                        "--ductilidad=" + ",".join("%r" % m for m in mu),
                        "--endurecimiento=%r" % alfa], cwd=carpeta, check=True)
        with open(os.path.join(carpeta, "salida_inelastica.csv")) as f:
            filas = list(csv.reader(f))
    assert filas[0] == COLUMNAS
    return filas[1:]


@pytest.mark.parametrize("alfa, amortiguamiento, precision", [(0.0, 0.05, 10), (0.03, 0.02, 4)])
def test_como_el_programa(alfa, amortiguamiento, precision):
    a, dt = elcentro()
    periodos = [0.0, 0.07, 0.5, 1.3, 4.0]
    mu = [2.0, 1.0, 5.5]
    r = espectro.ductilidad(a, dt, periodos, mu, amortiguamiento=amortiguamiento,
                            endurecimiento=alfa, precision=precision, trabajos=3)
    assert sorted(r) == sorted(COLUMNAS)
    filas = por_el_programa(a, dt, periodos, mu, amortiguamiento, alfa, precision)
    for k, columna in enumerate(COLUMNAS):
        # The program's rows: period by period, then the ductilities.
        del_programa = np.array([float(f[k]) for f in filas]).reshape(len(periodos), len(mu)).T
        if columna == "iteraciones":
            assert r[columna].dtype == np.int64
            assert np.array_equal(r[columna], del_programa.astype(np.int64))
        else:
            assert mismos_bits(r[columna], del_programa), columna


def test_un_periodo_y_una_ductilidad():
    a, dt = elcentro()
    r = espectro.ductilidad(a, dt, 0.5, 4)
    assert r["cy"].shape == (1, 1)
    assert r["mu"][0, 0] == 4.0 and r["periodo"][0, 0] == 0.5
    assert 0 < r["cy"][0, 0] < r["psa_elastica"][0, 0]


@pytest.mark.parametrize("argumentos, error, mensaje", [
    (dict(mu=0.5), ValueError, "mu debe ser de 1 a 1000000"),
    (dict(mu=[2, float("nan")]), ValueError, "mu debe ser de 1 a 1000000"),
    (dict(mu=[2, float("inf")]), ValueError, "mu debe ser de 1 a 1000000, y es inf"),
    (dict(mu=[2, 1e9]), ValueError, "mu debe ser de 1 a 1000000, y es 1e"),
    (dict(mu=[]), ValueError, "mu no tiene ningun valor"),
    (dict(mu="2"), TypeError, "mu"),
    (dict(mu=2, endurecimiento=1.0), ValueError, r"endurecimiento debe estar en \[0, 1\)"),
    (dict(mu=2, endurecimiento=-0.01), ValueError, r"endurecimiento debe estar en \[0, 1\)"),
    (dict(mu=2, endurecimiento=float("nan")), ValueError, r"endurecimiento debe estar en \[0, 1\)"),
    (dict(mu=2, amortiguamiento=[0.02, 0.05]), TypeError, "amortiguamiento debe ser un numero"),
    (dict(mu=2, periodos=[-1.0]), ValueError, "periodo"),
    (dict(mu=2, aceleracion=[0.0, float("nan"), 1.0]), ValueError, "no es un numero finito"),
])
def test_lo_que_rechaza(argumentos, error, mensaje):
    a, dt = elcentro()
    llamada = dict(aceleracion=a, dt=dt, periodos=[0.5])
    llamada.update(argumentos)
    with pytest.raises(error, match=mensaje):
        espectro.ductilidad(**llamada)
