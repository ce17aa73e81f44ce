"""What the module's tests share: the program to compare with, the records
the repository ships, and a bit-for-bit comparison."""
import csv
import os
import subprocess
import tempfile

import numpy as np

ESPECTRO = os.environ["ESPECTRO_EXE"]
CASOS = os.environ["CASOS_DIR"]
RAIZ = os.path.abspath(os.path.join(CASOS, "..", ".."))
REGISTROS = os.path.join(CASOS, "registros")


def por_el_programa(aceleracion, dt, periodos, amortiguamiento=0.05, precision=10):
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


def leer_componente(ruta):
    """An accelerogram file of espectro's form, read apart from the module."""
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


def elcentro():
    return leer_componente(os.path.join(CASOS, "elcentro", "Aceleracion.dat"))


def mismos_bits(a, b):
    a, b = np.asarray(a), np.asarray(b)
    return a.dtype == np.float64 and a.shape == b.shape and np.array_equal(
        a.view(np.int64), b.view(np.int64))
