"""espectro.procesar: the same doubles as procesar-registro on a network's
uncorrected volume, and its refusals."""
import csv
import os
import subprocess
import tempfile
import warnings

import numpy as np
import pytest

import espectro
from ayuda import ESPECTRO, REGISTROS, leer_componente, mismos_bits

PROGRAMAS = os.path.dirname(ESPECTRO)


def test_como_el_programa():
    with tempfile.TemporaryDirectory() as carpeta:
        wc = os.path.join(carpeta, "wc")
        os.mkdir(wc)
        subprocess.run([os.path.join(PROGRAMAS, "convertir-registro"), "-c", "1",
                        os.path.join(REGISTROS, "CE89146.V1"), os.path.join(wc, "Aceleracion.dat")],
                       check=True, stderr=subprocess.DEVNULL)
        # The instrument and the 25 s of pre-event from the V1's header.
        subprocess.run([os.path.join(PROGRAMAS, "procesar-registro"), "-q", "--esquinas=0.3:40",
                        "-o", "proc", "wc"], cwd=carpeta, check=True)
        a, dt = leer_componente(os.path.join(wc, "Aceleracion.dat"))
        procesado, _ = leer_componente(os.path.join(carpeta, "proc", "wc", "Aceleracion.dat"))
        with open(os.path.join(carpeta, "proc", "wc", "snr.csv")) as f:
            snr = np.array([[float(x) for x in fila] for fila in list(csv.reader(f))[1:]])
        with open(os.path.join(carpeta, "proc", "procesamiento.csv")) as f:
            fila = list(csv.DictReader(f))[0]
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", RuntimeWarning)  # uncorrected: far from rest
        r = espectro.procesar(a, dt, esquinas=(0.3, 40), ruido=25, instrumento=(0.0108814, 0.67))
    assert mismos_bits(r["a"], procesado)
    for k, nombre in enumerate(["frecuencia", "ruido", "senal", "snr"]):
        assert mismos_bits(r[nombre], snr[:, k]), nombre
    assert r["relleno"] == float(fila["relleno"]) == 20.0
    assert (r["f_paso_alto"], r["f_paso_bajo"], r["esquinas"]) == (0.3, 40.0, "dadas")
    assert r["banderas"] == []


@pytest.mark.parametrize("argumentos, mensaje", [
    ({"esquinas": (40, 0.3)}, "0 < f1 < f2"),
    ({"esquinas": "otras"}, "'snr', 'magnitud' o None"),
    ({"esquinas": (0.3, 60)}, "Nyquist, 50 Hz"),
    ({"esquinas": (0.3, 20), "orden": 9}, "orden: un entero de 1 a 8"),
    ({"esquinas": (0.3, 20), "ahusado": 0.7}, "ahusado"),
    ({"esquinas": (0.3, 20), "instrumento": (0.0, 0.6)}, "instrumento"),
    ({"ruido": -1.0}, "ruido"),
    ({"ruido": 30.0}, "no tiene senal despues de los 30 s"),
    ({"magnitud": 11}, "magnitud"),
    ({"esquinas": "snr"}, "ruido=S"),
    ({"esquinas": "magnitud"}, "no hay de donde tomar las esquinas"),
    ({}, "no hay de donde tomar las esquinas"),
])
def test_lo_que_no_se_puede_procesar(argumentos, mensaje):
    a = 100 * np.sin(0.3 * np.arange(2000))
    with pytest.raises(ValueError, match=mensaje.replace("(", r"\(").replace(")", r"\)")):
        espectro.procesar(a, 0.01, **argumentos)


def test_las_esquinas_de_la_magnitud_y_las_banderas():
    a = 100 * np.sin(0.3 * np.arange(2000))
    r = espectro.procesar(a, 0.01, magnitud=6.0, recortar=True)
    # M >= 5.5: 0.1 Hz and 40 Hz, at most 0.75 of the 50 Hz of Nyquist.
    assert (r["f_paso_alto"], r["f_paso_bajo"], r["esquinas"]) == (0.1, 37.5, "magnitud")
    assert len(r["a"]) == 2000 and r["relleno"] == 0.0
    # 19.99 s are shorter than 2 / 0.1 Hz; and cut after an acausal filter, a
    # record no longer ends at rest (Boore 2005).
    assert r["banderas"] == ["velocidad_final", "desplazamiento_final", "corto", "recortado"]
    assert "frecuencia" not in r


def test_un_registro_recortado_por_el_instrumento():
    # A sine of 100 cm/s2 that the instrument clipped at 60: runs of samples
    # at the record's largest |a|, the mark of a saturated accelerograph.
    a = np.clip(100 * np.sin(0.3 * np.arange(4000)), -60, 60)
    r = espectro.procesar(a, 0.01, esquinas=(0.2, 20))
    assert "saturado" in r["banderas"]
    assert "saturado" not in espectro.procesar(100 * np.sin(0.3 * np.arange(4000)), 0.01,
                                               esquinas=(0.2, 20))["banderas"]
