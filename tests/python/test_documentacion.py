"""What the module says of itself holds: its docstrings' examples, the
README's Python section run as written, the types beside the module, and
its version."""
import ast
import doctest
import os
import re
import subprocess
import sys

import espectro
from ayuda import ESPECTRO, RAIZ


def test_los_ejemplos_de_la_documentacion():
    fallos, pruebas = doctest.testmod(espectro)
    assert pruebas >= 20 and fallos == 0


def test_la_seccion_python_del_readme_corre_tal_como_esta():
    with open(os.path.join(RAIZ, "README.md"), encoding="utf-8") as f:
        texto = f.read()
    seccion = texto[texto.index("## From Python"):]
    seccion = seccion[:seccion.index("\n## ", 1)]
    bloques = re.findall(r"```python\n(.*?)```", seccion, re.S)
    assert bloques
    for bloque in bloques:
        salida = subprocess.run([sys.executable, "-W", "error", "-c", bloque], cwd=RAIZ,
                                capture_output=True, text=True, env=dict(os.environ))
        assert salida.returncode == 0, salida.stderr


def parametros_del_modulo(funcion):
    """The names of the parameters pybind11 gives the signature line."""
    primera = funcion.__doc__.splitlines()[0]
    dentro = primera[primera.index("(") + 1:primera.rindex(")")]
    nombres, profundidad, actual = [], 0, ""
    for letra in dentro + ",":
        profundidad += {"(": 1, "[": 1, ")": -1, "]": -1}.get(letra, 0)
        if letra == "," and profundidad == 0:
            nombres.append(actual.split(":")[0].strip())
            actual = ""
        else:
            actual += letra
    return nombres


def test_los_tipos_junto_al_modulo_son_los_suyos():
    stub = os.path.join(os.path.dirname(espectro.__file__), "espectro.pyi")
    with open(stub) as f:
        arbol = ast.parse(f.read())
    funciones = {n.name: [a.arg for a in n.args.args + n.args.kwonlyargs]
                 for n in arbol.body if isinstance(n, ast.FunctionDef)}
    publicas = sorted(n for n in dir(espectro) if not n.startswith("_"))
    assert sorted(funciones) == publicas
    for nombre in publicas:
        assert funciones[nombre] == parametros_del_modulo(getattr(espectro, nombre)), nombre


def test_la_version_es_la_del_programa():
    salida = subprocess.run([ESPECTRO, "--version"], capture_output=True, text=True, check=True)
    assert salida.stdout.split()[-1] == espectro.__version__
