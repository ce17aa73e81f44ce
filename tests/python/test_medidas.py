"""espectro.medidas, fourier and historias: the same doubles as
medidas-registro's tables, and their refusals."""
import csv
import os
import shutil
import subprocess
import tempfile

import numpy as np
import pytest

import espectro
from ayuda import CASOS, ESPECTRO, elcentro, mismos_bits

MEDIDAS = os.path.join(os.path.dirname(ESPECTRO), "medidas-registro")


def test_como_el_programa():
    a, dt = elcentro()
    with tempfile.TemporaryDirectory() as carpeta:
        shutil.copytree(os.path.join(CASOS, "elcentro"), os.path.join(carpeta, "ec"))
        subprocess.run([MEDIDAS, "-q", "--fourier", "--historias", "ec"], cwd=carpeta, check=True)
        with open(os.path.join(carpeta, "medidas.csv")) as f:
            fila = list(csv.DictReader(f))[0]
        with open(os.path.join(carpeta, "ec", "fourier.csv")) as f:
            fourier = list(csv.DictReader(f))
        with open(os.path.join(carpeta, "ec", "historias.csv")) as f:
            historias = list(csv.DictReader(f))
    m = espectro.medidas(a, dt)
    claves = list(fila)[5:]
    assert sorted(m) == sorted(claves)
    for clave in claves:
        assert m[clave] == float(fila[clave]), clave
    f = espectro.fourier(a, dt)
    for columna in ("frecuencia", "amplitud", "amplitud_suavizada"):
        assert mismos_bits(f[columna], np.array([float(x[columna]) for x in fourier])), columna
    h = espectro.historias(a, dt)
    for columna in ("t", "a", "v", "d", "husid"):
        assert mismos_bits(h[columna], np.array([float(x[columna]) for x in historias])), columna


@pytest.mark.parametrize("funcion", [espectro.medidas, espectro.fourier, espectro.historias])
@pytest.mark.parametrize("aceleracion, dt, mensaje", [
    ([], 0.01, "al menos 2 muestras"),
    ([1.0, float("nan"), 2.0], 0.01, "la muestra 1 de aceleracion no es un numero finito"),
    ([1.0, 2.0], 0.0, "dt debe ser un numero positivo"),
])
def test_lo_que_no_es_un_registro(funcion, aceleracion, dt, mensaje):
    with pytest.raises(ValueError, match=mensaje):
        funcion(aceleracion, dt)


def test_un_registro_de_ceros():
    for funcion in (espectro.medidas, espectro.fourier, espectro.historias):
        with pytest.raises(ValueError, match="todas sus muestras son cero"):
            funcion([0.0, 0.0, 0.0], 0.01)
    with pytest.raises(ValueError, match="umbral debe ser un numero positivo"):
        espectro.medidas([0.0, 100.0, 0.0], 0.01, umbral=0)


def test_sin_espectrales_las_demas_medidas_son_las_mismas():
    a, dt = elcentro()
    completas = espectro.medidas(a, dt)
    rapidas = espectro.medidas(a, dt, espectrales=False)
    for clave in ("si_housner", "asi", "tp"):
        assert np.isnan(rapidas[clave]), clave
    for clave in set(completas) - {"si_housner", "asi", "tp"}:
        assert rapidas[clave] == completas[clave], clave


@pytest.mark.parametrize("funcion", [espectro.medidas, espectro.fourier, espectro.historias])
def test_un_registro_en_g_o_lejos_del_reposo_se_avisa(funcion):
    a, dt = elcentro()
    for registro, razon in ((a / 980.665, "parece un registro en g"),
                            (a + 50.0, "no en reposo")):
        with pytest.warns(RuntimeWarning, match=razon) as avisos:
            funcion(registro, dt)
        # The warning names the caller's line, not the package's.
        assert avisos[0].filename == __file__


def test_un_suavizado_fuera_de_su_intervalo():
    a, dt = elcentro()
    for b in (0.0, 1000.5, 1e9):
        with pytest.raises(ValueError, match="suavizado debe ser mayor que 0 y hasta 1000"):
            espectro.fourier(a, dt, suavizado=b)


def test_un_registro_cuyos_cuadrados_desbordan_lo_dice():
    for funcion in (espectro.medidas, espectro.historias):
        with pytest.raises(ValueError, match="la integral de sus cuadrados desborda"):
            with pytest.warns(RuntimeWarning):
                funcion([0.0, 1e300, -1e300, 0.0], 0.01)
