"""What the module says of itself holds: its docstrings' examples, the
README's Python section run as written, the types beside the module, and
its version."""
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


def parametros_documentados(funcion):
    """The names the docstring's Parameters section gives, in order
    ("amortiguamiento, precision : optional" gives two)."""
    texto = funcion.__doc__
    seccion = texto[texto.index("Parameters\n----------\n"):].split("\n\n")[0]
    nombres = []
    for linea in seccion.splitlines()[2:]:
        if linea and not linea.startswith(" ") and " : " in linea:
            nombres += [n.strip() for n in linea.split(" : ")[0].split(",")]
    return nombres


def test_cada_funcion_tiene_su_firma_y_la_documenta():
    """help() and inspect show the parameters with their types; the
    docstring documents exactly those, in that order."""
    import inspect
    publicas = sorted(n for n in dir(espectro) if not n.startswith("_") and
                      inspect.isfunction(getattr(espectro, n)))
    assert publicas == sorted(espectro.__all__)
    for nombre in espectro.__all__:
        funcion = getattr(espectro, nombre)
        firma = inspect.signature(funcion)
        assert firma.return_annotation is not inspect.Signature.empty, nombre
        for parametro in firma.parameters.values():
            assert parametro.annotation not in (inspect.Parameter.empty, "object"), (nombre, parametro)
        assert list(firma.parameters) == parametros_documentados(funcion), nombre
    assert "trabajos: 'Optional[int]' = None" in str(inspect.signature(espectro.rotd))
    assert os.path.exists(os.path.join(os.path.dirname(espectro.__file__), "py.typed"))


def test_dir_muestra_las_funciones_y_no_los_nombres_de_tipos():
    import typing
    nombres = set(dir(espectro))
    assert set(espectro.__all__) <= nombres
    assert not {"Dict", "List", "Optional", "Union", "Sequence", "Tuple", "Reales",
                "Numero"} & nombres
    assert typing.get_type_hints(espectro.calcular)["trabajos"] == typing.Optional[int]


def test_la_version_es_la_del_programa():
    salida = subprocess.run([ESPECTRO, "--version"], capture_output=True, text=True, check=True)
    assert salida.stdout.split()[-1] == espectro.__version__
