"""espectro_objetivo and escalar: the same doubles as escalar-registros."""
import csv
import os
import subprocess
import tempfile

import numpy as np
import pytest

import espectro
from ayuda import ESPECTRO, mismos_bits

ESCALAR = os.path.join(os.path.dirname(ESPECTRO), "escalar-registros")
FORMA = "asce7:SDS=1.0,SD1=0.6,TL=8"


def test_el_objetivo_como_el_programa():
    with tempfile.TemporaryDirectory() as carpeta:
        subprocess.run([ESCALAR, "--objetivo=" + FORMA, "--tabla", "--periodos=0.01:10:37"],
                       cwd=carpeta, check=True)
        with open(os.path.join(carpeta, "objetivo.csv")) as f:
            filas = list(csv.reader(f))[1:]
    periodos = np.array([float(fila[0]) for fila in filas])
    assert mismos_bits(espectro.espectro_objetivo(FORMA, periodos),
                       np.array([float(fila[1]) for fila in filas]))
    with pytest.raises(ValueError, match="le falta el parametro TL"):
        espectro.espectro_objetivo("asce7:SDS=1,SD1=0.6", [1.0])


def test_los_factores_como_el_programa():
    azar = np.random.default_rng(27)
    periodos = np.geomspace(0.05, 5, 40)
    espectros = [np.exp(azar.normal(-1.0, 0.4, periodos.size)) for _ in range(4)]
    with tempfile.TemporaryDirectory() as carpeta:
        nombres = []
        for k, e in enumerate(espectros):
            nombre = "r%d" % k
            os.mkdir(os.path.join(carpeta, nombre))
            with open(os.path.join(carpeta, nombre, "salida.csv"), "w") as f:
                f.write("Periodo [s],Sd [m],Sv [m/s],Sa [g],Psv [m/s],Psa [g]\n")
                f.writelines("%r,0,0,%r,0,%r\n" % (t, s, s) for t, s in zip(periodos, e))
            nombres.append(nombre)
        subprocess.run([ESCALAR, "--objetivo=" + FORMA, "--rango=0.2:3", "--criterio=0.9"]
                       + nombres, cwd=carpeta, check=True, capture_output=True)
        with open(os.path.join(carpeta, "escalamiento.csv")) as f:
            filas = list(csv.DictReader(f))
    r = espectro.escalar(espectros, periodos, FORMA, (0.2, 3.0), criterio=0.9)
    for columna in ["factor_registro", "factor", "ecm", "razon_min", "periodo_razon_min",
                    "razon_max", "periodo_razon_max"]:
        assert mismos_bits(r[columna], np.array([float(f[columna]) for f in filas])), columna
    assert r["factor_comun"] >= 1.0 and r["periodo_criterio"] is not None
    assert espectro.escalar(espectros, periodos, FORMA, (0.2, 3.0))["periodo_criterio"] is None
