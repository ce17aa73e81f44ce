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


def test_los_periodos_en_cualquier_orden_y_repetidos():
    """As calcular returns them: decreasing (1/f of increasing frequencies),
    a period twice. The same factors as on the increasing grid, each once."""
    azar = np.random.default_rng(31)
    periodos = np.geomspace(0.05, 5, 40)
    espectros = [np.exp(azar.normal(-1.0, 0.4, periodos.size)) for _ in range(3)]
    r = espectro.escalar(espectros, periodos, FORMA, (0.2, 3.0), criterio=0.9)
    revuelto = np.concatenate([periodos[::-1], periodos[10:12]])
    otros = [np.concatenate([e[::-1], e[10:12]]) for e in espectros]
    s = espectro.escalar(otros, revuelto, FORMA, (0.2, 3.0), criterio=0.9)
    for columna in ["factor_registro", "factor", "razon_min", "periodo_razon_min"]:
        assert mismos_bits(s[columna], r[columna]), columna
    with pytest.raises(ValueError, match="espectro 0: el periodo 0.05 s esta dos veces"):
        espectro.escalar([[0.5, 0.6, 0.7]], [0.05, 0.05, 1.0], FORMA, (0.04, 1.0))


@pytest.mark.parametrize("criterio, razon", [
    (90, r"y no un porcentaje: ¿0.9\?"), (0, r"mas de 0 y hasta 2"), (-1, r"mas de 0 y hasta 2")])
def test_un_criterio_fuera_de_rango(criterio, razon):
    with pytest.raises(ValueError, match=razon):
        espectro.escalar([[0.5, 0.6]], [0.5, 1.0], FORMA, (0.5, 1.0), criterio=criterio)


@pytest.mark.parametrize("forma, periodo, sa", [
    ("ec8:tipo=1,suelo=B,ag=0.3", 1.0, 0.45),
    ("nch433:zona=3,suelo=D", 0.75, 1.32),
    ("e030:zona=4,suelo=S1", 1.0, 0.45),
    ("nsr10:Aa=0.25,Av=0.2,suelo=D", 1.0, 0.48),
])
def test_las_formas_de_las_normas(forma, periodo, sa):
    assert espectro.espectro_objetivo(forma, [periodo])[0] == pytest.approx(sa, rel=1e-12)


def test_un_valor_improbable_del_objetivo_se_avisa():
    with pytest.warns(RuntimeWarning, match="objetivo: 'ec8': ag=2.94 g pasa de 1 g") as avisos:
        sa = espectro.espectro_objetivo("ec8:ag=2.94,suelo=B,tipo=1", [0.5])
    assert avisos[0].filename == __file__
    assert sa[0] == pytest.approx(2.94 * 1.2 * 2.5)


def test_el_espectro_condicional_y_su_sigma():
    with tempfile.TemporaryDirectory() as carpeta:
        modelo = os.path.join(carpeta, "modelo.csv")
        with open(modelo, "w") as f:
            f.write("periodo,mediana,sigma\n0.1,0.5,0.6\n1.0,0.2,0.7\n3.0,0.05,0.8\n")
        forma = "cms:archivo=%s,tstar=1,epsilon=2" % modelo
        # The values worked apart in the program's test of the same model.
        sa, sigma = espectro.espectro_objetivo(forma, [0.3, 1.0, 2.0], sigma=True)
        np.testing.assert_allclose(sa, [0.6787900021617493, 0.811039993368935,
                                        0.26159768797347366], rtol=1e-13)
        np.testing.assert_allclose(sigma, [0.5306234867958026, 0.0, 0.5055847061652545],
                                   rtol=1e-13, atol=1e-15)
        assert mismos_bits(espectro.espectro_objetivo(forma, [0.3, 1.0, 2.0]), sa)
    with pytest.raises(ValueError, match="no tiene sigma"):
        espectro.espectro_objetivo("asce7:SDS=1,SD1=0.6,TL=8", [1.0], sigma=True)
