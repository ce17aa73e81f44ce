"""Accurate by default, never silently wrong: the default precision against
the exact solution, unstable periods refused, inaccurate ones warned of, and
the program's warnings of a record as RuntimeWarnings."""
import os
import subprocess
import sys
import warnings

import numpy as np
import pytest

import espectro
import exacto
from ayuda import elcentro


def test_la_precision_de_omision_da_el_espectro_exacto_a_medio_por_ciento():
    a, dt = elcentro()
    periodos = np.geomspace(0.05, 5, 25)
    _, _, sa, psa = exacto.exacto(a, dt, periodos)
    r = espectro.calcular(a, dt, periodos)
    assert r["precision"] == 10.0
    assert np.max(np.abs(r["Psa"] / psa - 1)) < 0.005
    assert np.max(np.abs(r["Sa"] / sa - 1)) < 0.005
    # The old default was 4: 2.9 % off at 2.5 dt.
    cuatro = espectro.calcular(a, dt, periodos, precision=4)
    assert np.max(np.abs(cuatro["Psa"] / psa - 1)) > 0.02


def test_un_periodo_inestable_es_un_error_que_dice_que_precision_basta():
    a, dt = elcentro()
    with pytest.raises(ValueError, match=r"con precision 2 la integracion por diferencias "
                       r"centrales es inestable en T=0.02 s \(w\*h = 3.14[0-9] >= 2\).*"
                       r"use precision 4 o mas"):
        espectro.calcular(a, dt, [1.0, dt], precision=2)


def test_pocos_puntos_por_ciclo_es_un_runtimewarning():
    a, dt = elcentro()
    with pytest.warns(RuntimeWarning, match=r"con precision 3, en T=0.021 s la integracion "
                      r"toma menos de 2\*pi puntos por ciclo del oscilador \(w\*h = 1.99[0-9] > 1\)"
                      r".*Use precision 6 o mas \(w\*h <= 1 ahi\)"):
        r = espectro.calcular(a, dt, [2.0, 1.05 * dt, 0.03], precision=3)
    assert r["Psa"].shape == (3,)
    # Under -W error it stops the call, as warnings do.
    programa = ("import espectro, warnings\nwarnings.simplefilter('error')\n"
                "espectro.calcular([0.0, 50.0, -30.0, 10.0] * 100, 0.02, [0.021], precision=3)\n")
    salida = subprocess.run([sys.executable, "-c", programa], capture_output=True, text=True,
                            env=dict(os.environ))
    assert salida.returncode != 0 and "RuntimeWarning" in salida.stderr


@pytest.mark.parametrize("muestras, razon", [
    ([0.0, 0.002, -0.003, 0.001] * 50, "muy poco para un sismo: parece un registro en g"),
    ([120.0, 80.0, -300.0, 10.0] * 50, "el registro empieza en 120 cm/s2, el 40 % de su mayor"),
    ([0.0, 5e4, -3e4, 0.0] * 50, "mas de lo que se ha registrado en un sismo"),
])
def test_los_avisos_del_programa_de_un_registro(muestras, razon):
    with pytest.warns(RuntimeWarning, match="aceleracion: .*" + razon):
        espectro.calcular(muestras, 0.01, [0.5])
    with pytest.warns(RuntimeWarning, match="registro 1: .*" + razon):
        espectro.calcular_varios([([0.0, 100.0, -50.0, 0.0] * 50, 0.01), (muestras, 0.01)], [0.5])


def test_sin_avisos_en_un_registro_real():
    a, dt = elcentro()
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        espectro.calcular(a, dt, np.linspace(0, 5, 51))
