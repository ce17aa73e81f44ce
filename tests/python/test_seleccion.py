"""espectro.seleccionar: the same set and the same doubles as
seleccionar-registros, from the flatfile's path or from a DataFrame of it."""
import csv
import os
import subprocess
import tempfile

import numpy as np
import pytest

import espectro
from ayuda import CASOS, ESPECTRO

pd = pytest.importorskip("pandas")

FLATFILE = os.path.join(CASOS, "nga-west2", "flatfile-extracto.csv")
SELECCIONAR = os.path.join(os.path.dirname(ESPECTRO), "seleccionar-registros")
ASCE7 = "asce7:SDS=1,SD1=0.6,TL=8"


def test_como_el_programa():
    with tempfile.TemporaryDirectory() as carpeta:
        subprocess.run([SELECCIONAR, "--objetivo=" + ASCE7, "--rango=0.1:3", "-n", "8",
                        "--magnitud=6:7.5", "--vs30=180:760", FLATFILE], cwd=carpeta, check=True,
                       stdout=subprocess.DEVNULL)
        with open(os.path.join(carpeta, "seleccion.csv")) as f:
            filas = list(csv.DictReader(f))
    t = espectro.seleccionar(FLATFILE, ASCE7, (0.1, 3), 8,
                             filtros={"magnitud": (6, 7.5), "vs30": (180, 760)})
    assert list(t.columns) == ["orden", "registro", "sismo", "magnitud", "distancia", "vs30",
                               "factor", "desajuste"]
    assert list(t["registro"]) == [f["registro"] for f in filas]
    assert list(t["sismo"]) == [f["sismo"] for f in filas]
    for columna in ("factor", "desajuste"):
        assert list(t[columna]) == [float(f[columna]) for f in filas]
    assert t["magnitud"].between(6, 7.5).all() and t["vs30"].between(180, 760).all()
    assert t.attrs["desajuste"] > 0
    # The flatfile as a DataFrame: the same set, the same doubles.
    d = espectro.seleccionar(pd.read_csv(FLATFILE, encoding="latin-1"), ASCE7, (0.1, 3), 8,
                             filtros={"magnitud": (6, 7.5), "vs30": (180, 760)})
    pd.testing.assert_frame_equal(d, t)
    assert d.attrs["desajuste"] == t.attrs["desajuste"]


@pytest.mark.parametrize("argumentos, mensaje", [
    ({"n": 400}, "candidatos y se piden 400"),
    ({"n": 5, "filtros": {"suelo": (1, 2)}}, "no es un filtro"),
    ({"n": 5, "peso_sigma": 1.0}, "no tiene dispersion"),
    ({"n": 0}, "n: un entero de 1 a 1000"),
])
def test_lo_que_no_se_puede_elegir(argumentos, mensaje):
    with pytest.raises(ValueError, match=mensaje):
        espectro.seleccionar(FLATFILE, ASCE7, (0.1, 3), **argumentos)
