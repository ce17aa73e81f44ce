"""Ctrl-C stops a long call within a fraction of a second, with
KeyboardInterrupt, and leaves no thread of the engine running."""
import os
import signal
import subprocess
import sys
import time

import pytest

PROGRAMA = """
import os, time
import numpy as np
import espectro

def hilos():
    return len(os.listdir("/proc/self/task"))

a = np.sin(np.arange(200000) * 0.01) * 100
antes = hilos()
print("empieza", flush=True)
inicio = time.perf_counter()
try:
    LLAMADA
    print("terminado sin interrumpir", flush=True)
except KeyboardInterrupt:
    segundos = time.perf_counter() - inicio
    # The engine's threads have stopped; the idle ones end within a tenth of a second.
    espera = time.perf_counter()
    while hilos() > antes and time.perf_counter() - espera < 1.0:
        time.sleep(0.01)
    print("interrumpido %.3f %d" % (segundos, hilos() - antes), flush=True)
"""

# Each would take many seconds: tiny periods at precision 50 over 1000 s of record.
LLAMADAS = [
    "espectro.calcular(a, 0.005, np.linspace(1e-4, 2e-4, 200), precision=50)",
    "espectro.calcular_varios([(a, 0.005)] * 40, np.linspace(1e-4, 2e-4, 8), precision=50)",
    "espectro.rotd(a, a[::-1], 0.005, np.linspace(1e-4, 2e-4, 100), precision=50)",
    # One history of 25 million points, some seconds and 800 MB.
    "espectro.respuesta(a[:20000], 0.005, 1e-4, precision=25)",
]


@pytest.mark.parametrize("llamada", LLAMADAS)
def test_ctrl_c_interrumpe_una_llamada_larga(llamada):
    proceso = subprocess.Popen([sys.executable, "-c", PROGRAMA.replace("LLAMADA", llamada)],
                               stdout=subprocess.PIPE, text=True, env=dict(os.environ))
    try:
        assert proceso.stdout.readline() == "empieza\n"
        time.sleep(0.5)
        enviada = time.perf_counter()
        proceso.send_signal(signal.SIGINT)
        salida, _ = proceso.communicate(timeout=10)
        fin = time.perf_counter()
    finally:
        proceso.kill()
        proceso.wait()
    assert salida.startswith("interrumpido"), salida
    _, segundos, hilos = salida.split()
    assert fin - enviada < 1.5  # the interpreter's exit included
    assert int(hilos) == 0
    assert 0.4 < float(segundos) < 1.5
