"""How the benches time a call: the minimum and the median of some runs."""
import statistics
import time


def minimo(funcion, veces):
    tiempos = []
    for _ in range(veces):
        inicio = time.perf_counter()
        funcion()
        tiempos.append(time.perf_counter() - inicio)
    return min(tiempos), statistics.median(tiempos)
