"""Ctrl-C stops a long call within a fraction of a second, with
KeyboardInterrupt, and leaves no thread of the engine running."""
import os
import signal
import subprocess
import sys
import time

import pytest

PROGRAMA = """
import os, sys, time
import numpy as np
import espectro

def hilos():
    return len(os.listdir("/proc/self/task"))

def registro(n):
    return np.sin(np.arange(n) * 0.01) * 100

def llamar(n):
    a = registro(n)
    LLAMADA

# The work is sized here, on this machine as it is now: the record grows
# until the whole call takes a fifth of a second, then one VECES times as
# long is interrupted.
antes = hilos()
n = 1000
while True:
    inicio = time.perf_counter()
    llamar(n)
    entera = time.perf_counter() - inicio
    if entera >= 0.2:
        break
    n *= 2
print("empieza %.6f" % entera, flush=True)
inicio = time.perf_counter()
try:
    llamar(VECES * n)
    print("terminado sin interrumpir", flush=True)
except KeyboardInterrupt:
    segundos = time.perf_counter() - inicio
    # The engine's threads have stopped; the idle ones end soon after.
    espera = time.perf_counter()
    while hilos() > antes and time.perf_counter() - espera < 30:
        time.sleep(0.01)
    print("interrumpido %.6f %.6f %d" % (entera, segundos, hilos() - antes), flush=True)
"""

# Each scales with the length of its record (tiny periods at precision 50,
# and a history of 25 points a sample), and is interrupted in one so many
# times as long: a history only eight, as its memory grows with it.
LLAMADAS = [
    ("espectro.calcular(a, 0.005, np.linspace(1e-4, 2e-4, 200), precision=50)", 64),
    ("espectro.calcular_varios([(a, 0.005)] * 40, np.linspace(1e-4, 2e-4, 8), precision=50)", 64),
    ("espectro.rotd(a, a[::-1], 0.005, np.linspace(1e-4, 2e-4, 100), precision=50)", 64),
    ("espectro.respuesta(a, 0.005, 1.0, precision=25)", 8),
]


@pytest.mark.parametrize("llamada, veces", LLAMADAS)
def test_ctrl_c_interrumpe_una_llamada_larga(llamada, veces):
    programa = PROGRAMA.replace("LLAMADA", llamada).replace("VECES", str(veces))
    proceso = subprocess.Popen([sys.executable, "-c", programa], stdout=subprocess.PIPE, text=True,
                               env=dict(os.environ))
    try:
        empieza, entera = proceso.stdout.readline().split()
        assert empieza == "empieza"
        # Ctrl-C a little into a call that would take `veces` times as long.
        time.sleep(float(entera))
        proceso.send_signal(signal.SIGINT)
        salida, _ = proceso.communicate(timeout=300)
    finally:
        proceso.kill()
        proceso.wait()
    assert proceso.returncode == 0
    assert salida.startswith("interrumpido"), salida
    _, entera, segundos, hilos = salida.split()
    assert int(hilos) == 0
    # Ended before half of what the call itself would take, as measured in
    # the same process: the signal stopped it, whatever the machine's speed.
    assert float(segundos) < veces / 2 * float(entera)


MEMORIA = """
import resource
import numpy as np
import espectro

a = np.sin(np.arange(400000) * 0.01) * 100
antes = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
r = espectro.respuesta(a, 0.005, 1.0, precision=25)
despues = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
print(despues - antes, sum(r[k].nbytes for k in "tuva") // 1024)
"""


def test_una_historia_larga_no_se_copia():
    # A copy would double the memory of 10 million points, and be made with
    # the GIL held, beyond the reach of Ctrl-C.
    salida = subprocess.run([sys.executable, "-c", MEMORIA], capture_output=True, text=True,
                            check=True, timeout=300).stdout
    crecio, historias = map(int, salida.split())
    assert crecio < 1.5 * historias
