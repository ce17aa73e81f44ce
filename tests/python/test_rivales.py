"""make bench-rivales' table: a peer that cannot run here is a row that says
so, with no time of its own and no ratio; one that ran has both."""
import csv
import io
import os
import sys
import tempfile

# Nothing compiled left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))

from rivales import Medicion, Par  # noqa: E402
from rivales_tabla import CABECERA, Fila, escribir_csv, imprimir  # noqa: E402


def test_un_par_ausente_no_da_razon():
    with tempfile.TemporaryDirectory() as pares:
        # A peer whose own dependency is not installed, and one not there at all.
        os.makedirs(os.path.join(pares, "gmspy", "gmspy"))
        with open(os.path.join(pares, "gmspy", "gmspy", "__init__.py"), "w") as f:
            f.write("import dependencia_que_no_hay\n")
        sin_dependencia = Par(pares, "gmspy", "gmspy")
        ausente = Par(pares, "pyrotd", "pyrotd")
    assert "dependencia_que_no_hay" in sin_dependencia.falta
    assert "no esta" in ausente.falta
    m = Medicion("", 1)
    m.trabajo("espectro elastico", "El Centro", lambda: None, lambda: None,
              [("gmspy elas_resp_spec", sin_dependencia, None, "no calculada"),
               ("pyrotd calc_rotated_spec_accels", ausente, None, "no calculada")])
    m.filas.append(Fila("ajuste", "El Centro", 0.04, "REQPY REQPY_single", "medido",
                        par_s=0.25))
    texto, tabla = io.StringIO(), io.StringIO()
    escribir_csv(m.filas, tabla)
    imprimir(m.filas, texto)
    filas = list(csv.DictReader(io.StringIO(tabla.getvalue())))
    assert tabla.getvalue().splitlines()[0] == ",".join(CABECERA)
    # Each peer timed as a whole process and through the module: four rows, none timed.
    assert len(filas) == 5
    for f in filas[:4]:
        assert f["par"].startswith("sin par: ")
        assert f["par_s"] == "" and f["razon"] == ""
        assert float(f["espectro_s"]) >= 0.0
    assert "dependencia_que_no_hay" in filas[0]["par"]
    assert filas[4]["par"] == "REQPY REQPY_single"
    assert filas[4]["par_s"] == "0.25" and filas[4]["razon"] == "0.16"
    assert texto.getvalue().count("sin par: ") >= 4
    assert "no calculada" not in texto.getvalue()
