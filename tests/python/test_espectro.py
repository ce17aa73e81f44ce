"""The module espectro against the program it shares its engine with."""
import csv
import doctest
import math
import os
import random
import subprocess
import tempfile
import threading
import time

import numpy as np
import pytest

import espectro

ESPECTRO = os.environ["ESPECTRO_EXE"]
CASOS = os.environ["CASOS_DIR"]


def por_el_programa(aceleracion, dt, periodos, amortiguamiento=0.05, precision=4):
    """The columns of salida.csv of `espectro --sin-limites` on the same numbers."""
    with tempfile.TemporaryDirectory() as carpeta:
        with open(os.path.join(carpeta, "Aceleracion.dat"), "w") as f:
            f.write("Prueba\n%r\n" % dt)
            f.writelines("%r\n" % float(a) for a in aceleracion)
        with open(os.path.join(carpeta, "Datos.dat"), "w") as f:
            f.write("%r\n0 0.1 1\n%r\n" % (amortiguamiento, precision))
        with open(os.path.join(carpeta, "periodos.txt"), "w") as f:
            f.writelines("%r\n" % float(t) for t in periodos)
        subprocess.run([ESPECTRO, "-q", "--sin-limites", "--periodos=periodos.txt", "--csv"],
                       cwd=carpeta, check=True, stderr=subprocess.DEVNULL)
        with open(os.path.join(carpeta, "salida.csv")) as f:
            filas = list(csv.reader(f))[1:]
    return {nombre: np.array([float(fila[k]) for fila in filas])
            for k, nombre in enumerate(["periodo", "Sd", "Sv", "Sa", "Psv", "Psa"])}


def elcentro():
    muestras, dt, valores = [], None, 0
    with open(os.path.join(CASOS, "elcentro", "Aceleracion.dat")) as f:
        for linea in f:
            if linea.startswith("%"):
                continue
            valores += 1
            if valores == 2:
                dt = float(linea)
            elif valores > 2:
                muestras.append(float(linea))
    return np.array(muestras), dt


def mismos_bits(a, b):
    return a.dtype == np.float64 and np.array_equal(a.view(np.int64), b.view(np.int64))


def test_los_mismos_numeros_que_el_programa_en_el_centro():
    a, dt = elcentro()
    periodos = [0.0] + [0.01 * 1.07 ** k for k in range(111)]
    r = espectro.calcular(a, dt, periodos)
    p = por_el_programa(a, dt, periodos)
    for columna in ["periodo", "Sd", "Sv", "Sa", "Psv", "Psa"]:
        assert mismos_bits(r[columna], p[columna]), columna


def test_los_mismos_numeros_en_registros_al_azar():
    azar = random.Random(20)
    for _ in range(6):
        n = azar.randint(2, 3000)
        dt = azar.choice([0.005, 0.01, 0.02]) * azar.uniform(0.5, 1.5)
        a = [azar.gauss(0, 10 ** azar.uniform(-1, 3)) for _ in range(n)]
        periodos = [azar.uniform(0, 5) for _ in range(azar.randint(1, 70))]
        xi, precision = azar.uniform(0, 0.3), azar.choice([2, 4, 7.5, 20])
        r = espectro.calcular(a, dt, periodos, xi, precision)
        p = por_el_programa(a, dt, periodos, xi, precision)
        for columna in p:
            assert mismos_bits(r[columna], p[columna]), columna


def test_varios_en_paralelo_como_uno_a_uno():
    azar = random.Random(3)
    registros = [([azar.gauss(0, 100) for _ in range(800)], 0.01) for _ in range(9)]
    periodos = np.linspace(0, 3, 31)
    for trabajos in [0, 1, 4]:
        varios = espectro.calcular_varios(registros, periodos, trabajos=trabajos)
        for (a, dt), r in zip(registros, varios):
            uno = espectro.calcular(a, dt, periodos)
            assert all(mismos_bits(r[c], uno[c]) for c in uno)


def test_la_precision_se_acota_como_en_la_corrida():
    a, dt = elcentro()
    for pedida, usada in [(1, 2), (60, 50), (7.5, 7.5)]:
        r = espectro.calcular(a, dt, [0.5], precision=pedida)
        u = espectro.calcular(a, dt, [0.5], precision=usada)
        assert mismos_bits(r["Sa"], u["Sa"])
    assert not mismos_bits(espectro.calcular(a, dt, [0.5], precision=2)["Sa"],
                           espectro.calcular(a, dt, [0.5], precision=50)["Sa"])


@pytest.mark.parametrize("argumentos, mensaje", [
    (([1.0, float("nan")], 0.01, [0.5]), "muestra 1"),
    (([1.0, float("inf")], 0.01, [0.5]), "muestra 1"),
    (([1.0, 2.0], 0.0, [0.5]), "dt"),
    (([1.0, 2.0], -0.01, [0.5]), "dt"),
    (([1.0, 2.0], float("nan"), [0.5]), "dt"),
    (([1.0, 2.0], "x", [0.5]), "dt debe ser un numero"),
    (([1.0, 2.0], 0.01, [0.5], "mucho"), "amortiguamiento debe ser un numero"),
    (([], 0.01, [0.5]), "al menos 2 muestras"),
    (([1.0, 2.0], 0.01, [-0.5]), "periodos"),
    (([1.0, 2.0], 0.01, [float("nan")]), "periodos"),
    (([1.0, 2.0], 0.01, [0.5], 1.0), "amortiguamiento"),
    (([1.0, 2.0], 0.01, [0.5], -0.1), "amortiguamiento"),
    ((np.zeros((3, 2)), 0.01, [0.5]), "una dimension"),
    ((["a", "b"], 0.01, [0.5]), "secuencia de numeros"),
    (([1.0, 2.0], 0.01, [1e-12]), "demasiado corto"),
    # Unstable: precision 2 below the sample interval grows without bound.
    (([50.0, -50.0] * 100, 0.02, [0.01], 0.05, 2), "excede el rango"),
])
def test_cada_entrada_mala_es_un_valueerror(argumentos, mensaje):
    with pytest.raises(ValueError, match=mensaje):
        espectro.calcular(*argumentos)


def test_varios_rechazan_como_uno():
    with pytest.raises(ValueError, match="par"):
        espectro.calcular_varios([[1.0, 2.0, 3.0]], [0.5])
    with pytest.raises(ValueError, match="dt"):
        espectro.calcular_varios([([1.0, 2.0], "x")], [0.5])


def test_el_gil_se_suelta_mientras_calcula():
    a = np.sin(np.arange(400000) * 0.01) * 100
    vueltas = [0]
    parar = threading.Event()

    def contar():
        while not parar.is_set():
            vueltas[0] += 1

    hilo = threading.Thread(target=contar)
    hilo.start()
    time.sleep(0.05)
    antes = vueltas[0]
    inicio = time.perf_counter()
    espectro.calcular(a, 0.005, np.linspace(0.05, 5, 60), precision=8)
    duracion = time.perf_counter() - inicio
    durante = vueltas[0] - antes
    parar.set()
    hilo.join()
    assert duracion > 0.05
    assert durante > 1000  # the thread ran while the engine did


def test_leer_registro():
    with tempfile.TemporaryDirectory() as carpeta:
        at2 = os.path.join(carpeta, "r.AT2")
        with open(at2, "w") as f:
            f.write("PEER NGA STRONG MOTION DATABASE RECORD\nSISMO, ESTACION, 090\n"
                    "ACCELERATION TIME SERIES IN UNITS OF G\nNPTS=    4, DT=   .0200 SEC\n"
                    "  .2312E-02 -.2462E-01  .2593E-02  .1000E+00\n")
        a, dt, ident = espectro.leer_registro(at2)
        assert a.tolist() == [2.26729748, -24.1439723, 2.542864345, 98.0665]
        assert dt == 0.02 and ident == "SISMO, ESTACION, 090"
        # The mean, 0.02007125 g, taken off each value in decimal before the factor.
        a, _, _ = espectro.leer_registro(at2, quitar_media=True)
        assert a.tolist() == [-17.41587490125, -43.82714468125, -17.14030803625, 78.38332761875]
        cortado = os.path.join(carpeta, "c.AT2")
        with open(cortado, "w") as f:
            f.write(open(at2).read().replace(" .1000E+00", ""))
        with pytest.raises(ValueError, match="NPTS"):
            espectro.leer_registro(cortado)
    v2 = os.path.join(CASOS, "registros", "CE89146.V2")
    with pytest.raises(ValueError, match="3 componentes"):
        espectro.leer_registro(v2)
    with pytest.raises(ValueError, match="no tiene la componente"):
        espectro.leer_registro(v2, "EW")
    a, dt, ident = espectro.leer_registro(v2, "Up")
    assert len(a) == 12000 and dt == 0.005 and "Up" in ident
    with pytest.raises(ValueError, match="formato conocido"):
        espectro.leer_registro(os.path.join(CASOS, "elcentro", "Datos.dat"))


# The networks convertir-registro reads, through the same readers: the
# interval, the count and the first value as each file states them.
@pytest.mark.parametrize("archivo, componente, dt, n, primera", [
    ("0111a.smc", None, 0.005, 6001, 1.5057),
    ("5520-1.V1", "T", 0.005, 15616, -0.49939972859),
    ("20170720223109_0921.txt", "E-W", 0.01, 28683, -0.000191),
    ("1-EAS.dat", "U", 0.02, 6000, 0.0),
    ("017m30bt.s0a", None, 0.02, 1887, -1.133),
    ("CE23837.V1C", "90", 0.005, 13400, -0.016671305),
])
def test_leer_registro_de_cada_red(archivo, componente, dt, n, primera):
    a, paso, _ = espectro.leer_registro(os.path.join(CASOS, "registros", archivo), componente)
    assert (paso, len(a), a[0]) == (dt, n, primera)


def test_los_ejemplos_de_la_documentacion():
    fallos, pruebas = doctest.testmod(espectro)
    assert pruebas >= 3 and fallos == 0


def leer_componente(ruta):
    muestras, dt, valores = [], None, 0
    with open(ruta) as f:
        for linea in f:
            if linea.startswith("%"):
                continue
            valores += 1
            if valores == 2:
                dt = float(linea)
            elif valores > 2:
                muestras.append(float(linea))
    return np.array(muestras), dt


PAR = os.path.join(os.path.dirname(CASOS), "..", "examples", "willow-creek-2012-par")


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
            f.write("0.05\n0 0.1 1\n4\n")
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
