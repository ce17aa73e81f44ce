"""The selection's speed: a library of the NGA-West2 flatfile's size (21,540
rows, built from the extract's 300, each repeated with its own RSN and
EQID), 30 records to ASCE 7-16 over 0.1-3 s, at most 2 of an earthquake:
seleccionar-registros as a whole process beside a whole Python process
doing the same search with numpy's vector operations, pandas reading the
file. Run by make bench:
  seleccion_bench.py SELECCIONAR EXTRACTO"""
import csv
import os
import subprocess
import sys
import tempfile

from cronometro import minimo

FILAS = 21540

# The same search in numpy, as a whole process: the first set of the best
# alone (at most 2 of an earthquake), then whole passes of single swaps.
BUSQUEDA = r'''
import sys
import numpy as np
import pandas as pd
t = pd.read_csv(sys.argv[1], encoding="latin-1", low_memory=False)
columnas = [c for c in t.columns if c.startswith("T") and c.endswith("S")]
T = np.array([float(c[1:-1]) for c in columnas])
dentro = (T >= 0.1) & (T <= 3.0)
sa = t[[c for c, d in zip(columnas, dentro) if d]].to_numpy(float)
T = T[dentro]
TS, T0 = 0.6, 0.12
obj = np.log(np.where(T < T0, 0.4 + 0.6 * T / T0, np.where(T <= TS, 1.0, np.where(T <= 8, 0.6 / T, 4.8 / T**2))))
valido = np.all(sa > 0, axis=1)
r = np.log(np.where(sa > 0, sa, 1.0)) - obj
lns = -r.mean(axis=1)
valido &= np.abs(lns) <= np.log(4.0)
x = np.log(np.where(sa > 0, sa, 1.0)) + lns[:, None]
propio = ((r + lns[:, None]) ** 2).sum(axis=1)
sismo = t["EQID"].to_numpy()
cand = np.flatnonzero(valido)
orden = cand[np.argsort(propio[cand], kind="stable")]
n, K = 30, 2
conjunto, cuenta = [], {}
for i in orden:
    if len(conjunto) == n:
        break
    if cuenta.get(sismo[i], 0) < K:
        conjunto.append(i)
        cuenta[sismo[i]] = cuenta.get(sismo[i], 0) + 1
def error(sx):
    return (((sx / n) - obj) ** 2).sum(axis=-1)
sx = x[conjunto].sum(axis=0)
actual = error(sx)
for pasada in range(50):
    cambio = False
    for j in range(n):
        fuera = conjunto[j]
        fuera_ = np.zeros(len(t), bool)
        fuera_[conjunto] = True
        ok = valido & ~fuera_
        mismo = sismo == sismo[fuera]
        ocupado = np.array([cuenta.get(s, 0) for s in sismo])
        ok &= np.where(mismo, ocupado - 1, ocupado) < K
        e = error(sx - x[fuera] + x)
        e = np.where(ok, e, np.inf)
        c = int(np.argmin(e))
        if e[c] < actual:
            conjunto[j] = c
            cuenta[sismo[fuera]] -= 1
            cuenta[sismo[c]] = cuenta.get(sismo[c], 0) + 1
            sx = x[conjunto].sum(axis=0)
            actual = error(sx)
            cambio = True
    if not cambio:
        break
print(len(conjunto), actual)
'''


def main():
    seleccionar, extracto = os.path.abspath(sys.argv[1]), sys.argv[2]
    with open(extracto, encoding="latin-1") as f:
        filas = list(csv.reader(f))
    cabecera, datos = filas[0], filas[1:]
    rsn, eqid = cabecera.index("Record Sequence Number"), cabecera.index("EQID")
    with tempfile.TemporaryDirectory() as carpeta:
        grande = os.path.join(carpeta, "flatfile.csv")
        with open(grande, "w", newline="", encoding="latin-1") as f:
            w = csv.writer(f)
            w.writerow(cabecera)
            for k in range(FILAS):
                fila = list(datos[k % len(datos)])
                fila[rsn] = str(k + 1)
                fila[eqid] = str(int(float(fila[eqid])) + 10000 * (k // len(datos)))
                w.writerow(fila)
        orden = [seleccionar, "--objetivo=asce7:SDS=1,SD1=0.6,TL=8", "--rango=0.1:3", "-n", "30",
                 grande]
        programa, mediana = minimo(
            lambda: subprocess.run(orden, cwd=carpeta, check=True, stdout=subprocess.DEVNULL), 5)
        numpy, _ = minimo(lambda: subprocess.run([sys.executable, "-c", BUSQUEDA, grande],
                                                 check=True, stdout=subprocess.DEVNULL), 3)
    print("seleccionar-registros, 30 de %d filas, el proceso entero: %.3f s (mediana %.3f); "
          "numpy y pandas en un proceso de Python: %.3f s; razon %.3f"
          % (FILAS, programa, mediana, numpy, programa / numpy))


if __name__ == "__main__":
    main()
