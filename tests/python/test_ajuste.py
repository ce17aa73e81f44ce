"""espectro.ajustar and ajustar_par: the same doubles as ajustar-registro's
files, and their refusals."""
import csv
import os
import shutil
import subprocess
import tempfile

import numpy as np
import pytest

import espectro
from ayuda import CASOS, ESPECTRO, RAIZ, REGISTROS, elcentro, leer_componente, mismos_bits

AJUSTAR = os.path.join(os.path.dirname(ESPECTRO), "ajustar-registro")
ASCE7 = "asce7:SDS=1,SD1=0.6,TL=8"


def por_el_programa(archivos, argumentos):
    """The matched files and ajuste.csv of ajustar-registro on copies of `archivos`."""
    with tempfile.TemporaryDirectory() as carpeta:
        os.mkdir(os.path.join(carpeta, "r"))
        for origen, nombre in archivos:
            shutil.copy(origen, os.path.join(carpeta, "r", nombre))
        subprocess.run([AJUSTAR, "--objetivo=" + ASCE7] + argumentos + ["r"], cwd=carpeta,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        salida = {}
        for nombre in os.listdir(os.path.join(carpeta, "r")):
            if nombre.endswith("_ajustada.dat"):
                salida[nombre] = leer_componente(os.path.join(carpeta, "r", nombre))[0]
        with open(os.path.join(carpeta, "r", "ajuste.csv")) as f:
            filas = list(csv.DictReader(f))
        salida["csv"] = {k: np.array([float(x[k]) for x in filas]) for k in filas[0]}
    return salida


def test_como_el_programa():
    a, dt = elcentro()
    r = espectro.ajustar(a, dt, ASCE7, (0.05, 6.0))
    p = por_el_programa([(os.path.join(CASOS, "elcentro", "Aceleracion.dat"), "Aceleracion.dat")],
                        ["--rango=0.05:6"])
    assert mismos_bits(r["a"], p["Aceleracion_ajustada.dat"])
    for clave in ("periodo", "objetivo", "original", "ajustado"):
        assert mismos_bits(r[clave], p["csv"][clave]), clave
    assert r["desajuste_maximo"] < 0.1 and r["desajuste_medio"] < 0.02


def test_un_par_como_el_programa():
    par = os.path.join(RAIZ, "examples", "willow-creek-2012-par")
    h1, dt = leer_componente(os.path.join(par, "H1.dat"))
    h2, _ = leer_componente(os.path.join(par, "H2.dat"))
    r = espectro.ajustar_par(h1, h2, dt, ASCE7, (0.2, 2.0), medida="rotd50", iteraciones=4)
    p = por_el_programa([(os.path.join(par, "H1.dat"), "H1.dat"),
                         (os.path.join(par, "H2.dat"), "H2.dat")],
                        ["--rango=0.2:2", "--medida=rotd50", "--iteraciones=4"])
    assert mismos_bits(r["h1"], p["H1_ajustada.dat"])
    assert mismos_bits(r["h2"], p["H2_ajustada.dat"])
    assert mismos_bits(r["ajustado"], p["csv"]["ajustado"])


@pytest.mark.parametrize("argumentos, error, mensaje", [
    (dict(rango=(0.01, 6.0)), ValueError, "por debajo de 2 dt"),
    (dict(rango=(0.05, 6.0), objetivo="ec8:ag=0.3,suelo=B,tipo=1"), ValueError, "3.2.2.2"),
    (dict(rango=(0.05, 6.0), objetivo=([0.1, 1.0], [0.5, 0.4])), ValueError, "no se extrapola"),
    (dict(rango=(3.0, 1.0)), ValueError, "0 < T1 < T2"),
    (dict(rango=1.0), TypeError, "rango debe ser un par"),
    (dict(objetivo="asce7:SDS=1"), ValueError, "le falta el parametro"),
    (dict(objetivo=3), TypeError, "objetivo debe ser"),
    (dict(amortiguamiento=0.0), ValueError, "amortiguamiento debe ser mayor que 0"),
    (dict(iteraciones=0), ValueError, "iteraciones debe ser un entero"),
    (dict(aceleracion=[0.0, float("nan"), 1.0]), ValueError, "no es un numero finito"),
    (dict(aceleracion=np.zeros(500)), ValueError, "'aceleracion' es constante"),
])
def test_lo_que_rechaza(argumentos, error, mensaje):
    a, dt = elcentro()
    llamada = dict(aceleracion=a, dt=dt, objetivo=ASCE7, rango=(0.05, 4.0))
    llamada.update(argumentos)
    with pytest.raises(error, match=mensaje):
        espectro.ajustar(**llamada)


def test_una_medida_que_no_es_de_un_par():
    a, dt = elcentro()
    with pytest.raises(ValueError, match="medida debe ser"):
        espectro.ajustar_par(a, a, dt, ASCE7, (0.1, 2.0), medida="psa")


def test_un_ajuste_que_ya_no_es_su_semilla_se_avisa():
    """Pomona 2018 (CSMIP 23837, 360: 2.4 s of strong motion) reaches the bounds, and keeps
    little of itself."""
    a, dt, _ = espectro.leer_registro(os.path.join(REGISTROS, "CE23837.V1"), "360")
    with pytest.warns(RuntimeWarning, match="'a' ajustado se parece poco a su semilla: "
                                            "correlacion 0.5") as avisos:
        r = espectro.ajustar(a, dt, ASCE7, (0.05, 6.0))
    assert r["desajuste_maximo"] <= 0.10 and r["desajuste_medio"] <= 0.02
    assert all(x.filename == __file__ for x in avisos)


def test_un_objetivo_de_norma_a_otro_amortiguamiento_se_avisa():
    a, dt = elcentro()
    with pytest.warns(RuntimeWarning, match="es un espectro de 5 % de amortiguamiento, y el ajuste "
                                            "es a 2 %") as avisos:
        espectro.ajustar(a, dt, ASCE7, (0.1, 2.0), amortiguamiento=0.02, iteraciones=1)
    assert avisos[0].filename == __file__
