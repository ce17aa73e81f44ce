"""The module against the program it shares its engine with: the same
doubles, one damping or several, one record or many, and the responses."""
import contextlib
import csv
import os
import random
import subprocess
import sys
import tempfile
import threading
import time
import warnings

import numpy as np
import pytest

import espectro
from ayuda import ESPECTRO, RAIZ, elcentro, leer_componente, mismos_bits, por_el_programa

COLUMNAS = ["periodo", "Sd", "Sv", "Sa", "Psv", "Psa"]


@contextlib.contextmanager
def sin_avisos_de_registro():
    """Random records are weak or start far from rest: said, not tested here."""
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", RuntimeWarning)
        yield


def test_los_mismos_numeros_que_el_programa_en_el_centro():
    a, dt = elcentro()
    periodos = [0.0] + [0.01 * 1.07 ** k for k in range(111)]
    r = espectro.calcular(a, dt, periodos)
    p = por_el_programa(a, dt, periodos, precision=10)
    for columna in COLUMNAS:
        assert mismos_bits(r[columna], p[columna]), columna
    assert r["precision"] == 10.0 and r["duracion"] == len(a) * dt


def test_los_mismos_numeros_en_registros_al_azar():
    azar = random.Random(20)
    for _ in range(6):
        n = azar.randint(2, 3000)
        dt = azar.choice([0.005, 0.01, 0.02]) * azar.uniform(0.5, 1.5)
        a = [azar.gauss(0, 10 ** azar.uniform(-1, 3)) for _ in range(n)]
        periodos = [azar.uniform(0, 5) for _ in range(azar.randint(1, 70))]
        xi, precision = azar.uniform(0, 0.3), azar.choice([7.5, 10, 20])
        with sin_avisos_de_registro():
            r = espectro.calcular(a, dt, periodos, xi, precision)
        p = por_el_programa(a, dt, periodos, xi, precision)
        for columna in p:
            assert mismos_bits(r[columna], p[columna]), columna


def test_varios_en_paralelo_como_uno_a_uno():
    azar = random.Random(3)
    registros = [([azar.gauss(0, 100) for _ in range(800)], 0.01) for _ in range(9)]
    periodos = np.linspace(0, 3, 31)
    with sin_avisos_de_registro():
        unos = [espectro.calcular(a, dt, periodos) for a, dt in registros]
        for trabajos in [None, 1, 4]:
            varios = espectro.calcular_varios(registros, periodos, trabajos=trabajos)
            for uno, r in zip(unos, varios):
                assert all(mismos_bits(r[c], uno[c]) for c in COLUMNAS + ["t_Sd", "t_Sa"])
        apilados = espectro.calcular_varios(registros, periodos, apilar=True)
    assert apilados["Sd"].shape == (9, 31) and apilados["duracion"].shape == (9,)
    for k, uno in enumerate(unos):
        assert mismos_bits(apilados["Psa"][k], uno["Psa"])


def test_varios_amortiguamientos_como_llamadas_aparte():
    a, dt = elcentro()
    periodos = np.geomspace(0.02, 5, 40)
    xis = [0.0, 0.02, 0.05, 0.1]
    juntos = espectro.calcular(a, dt, periodos, amortiguamiento=xis)
    assert juntos["Sa"].shape == (4, 40) and list(juntos["amortiguamiento"]) == xis
    for k, xi in enumerate(xis):
        solo = espectro.calcular(a, dt, periodos, amortiguamiento=xi)
        for c in COLUMNAS[1:] + ["t_Sd", "t_Sv", "t_Sa"]:
            assert mismos_bits(juntos[c][k], solo[c]), (xi, c)
    apilados = espectro.calcular_varios([(a, dt), (a[:800], dt)], periodos, xis, apilar=True)
    assert apilados["Psa"].shape == (2, 4, 40)
    assert mismos_bits(apilados["Psa"][0], juntos["Psa"])


def test_la_respuesta_da_los_picos_del_espectro():
    a, dt = elcentro()
    for T, xi in [(0.01, 0.05), (0.3, 0.0), (1.0, 0.05), (4.0, 0.2)]:
        r = espectro.respuesta(a, dt, T, xi)
        e = espectro.calcular(a, dt, [T], xi)
        for historia, pico, tiempo in [("u", "Sd", "t_Sd"), ("v", "Sv", "t_Sv"), ("a", "Sa", "t_Sa")]:
            k = int(np.argmax(np.abs(r[historia])))
            assert mismos_bits(np.abs(r[historia][k]), e[pico][0]), (T, historia)
            assert r["t"][k] == e[tiempo][0], (T, historia)
        assert r["t"][0] == 0.0 and len(r["t"]) == len(r["u"])


def test_el_gil_se_suelta_mientras_calcula():
    # The call is sized here until it lasts forty of the interpreter's switch
    # intervals (a fifth of a second); while it computes, another thread
    # must go on running: with the GIL held it would stand still.
    a = np.sin(np.arange(400000) * 0.01) * 100
    periodos = 4
    while True:
        inicio = time.perf_counter()
        espectro.calcular(a, 0.005, np.linspace(0.05, 5, periodos), precision=8)
        if time.perf_counter() - inicio >= 40 * sys.getswitchinterval():
            break
        periodos *= 2
    marcas = []
    parar = threading.Event()

    def marcar():
        while not parar.is_set():
            marcas.append(time.perf_counter())
            time.sleep(0.001)

    hilo = threading.Thread(target=marcar)
    hilo.start()
    while not marcas:
        time.sleep(0.001)
    inicio = time.perf_counter()
    espectro.calcular(a, 0.005, np.linspace(0.05, 5, periodos), precision=8)
    fin = time.perf_counter()
    parar.set()
    hilo.join()
    # With the GIL held the other thread could not take a single mark
    # while the call ran; released, it takes one every millisecond or so.
    durante = [m for m in marcas if inicio < m < fin]
    assert len(durante) >= 10


PAR = os.path.join(RAIZ, "examples", "willow-creek-2012-par")


def test_rotd_los_mismos_numeros_que_el_programa():
    h1, dt = leer_componente(os.path.join(PAR, "H1.dat"))
    h2, _ = leer_componente(os.path.join(PAR, "H2.dat"))
    periodos = [0.0] + [0.01 * 1.15 ** k for k in range(50)]
    with tempfile.TemporaryDirectory() as carpeta:
        for nombre in ("H1.dat", "H2.dat"):
            with open(os.path.join(PAR, nombre)) as origen, \
                    open(os.path.join(carpeta, nombre), "w") as copia:
                copia.write(origen.read())
        with open(os.path.join(carpeta, "Datos.dat"), "w") as f:
            f.write("0.05\n0 0.1 1\n10\n")
        with open(os.path.join(carpeta, "periodos.txt"), "w") as f:
            f.writelines("%r\n" % t for t in periodos)
        subprocess.run([ESPECTRO, "--rotd", "-q", "--sin-limites", "--periodos=periodos.txt",
                        "--csv", "--percentiles=16,84"], cwd=carpeta, check=True)
        with open(os.path.join(carpeta, "salida_rotd.csv")) as f:
            filas = list(csv.reader(f))
    r = espectro.rotd(h1, h2, dt, periodos, percentiles=[0, 16, 50, 84, 100])
    assert list(r) == filas[0]
    for k, nombre in enumerate(filas[0]):
        columna = np.array([float(fila[k]) for fila in filas[1:]])
        if nombre == "angulo_rotd100":
            assert np.array_equal(r[nombre], columna.astype(np.int64))
        else:
            assert mismos_bits(r[nombre], columna), nombre


def test_rotd_varios_como_uno_a_uno():
    h1, dt = leer_componente(os.path.join(PAR, "H1.dat"))
    h2, _ = leer_componente(os.path.join(PAR, "H2.dat"))
    periodos = [0.05, 0.3, 1.0, 3.0]
    pares = [(h1, h2, dt), (h2, h1[:5000], dt), (0.5 * h1, h2, dt)]
    juntos = espectro.rotd_varios(pares, periodos, trabajos=3)
    for par, r in zip(pares, juntos):
        solo = espectro.rotd(*par, periodos)
        for nombre in solo:
            assert np.array_equal(solo[nombre], r[nombre]), nombre
    with pytest.raises(ValueError, match="percentiles"):
        espectro.rotd(h1, h2, dt, periodos, percentiles=[101])
