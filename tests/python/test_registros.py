"""espectro.leer_registro: every format convertir-registro reads, the
project's own accelerogram files, and the errors open() would raise."""
import os
import tempfile
import warnings

import pytest

import espectro
from ayuda import CASOS, RAIZ, REGISTROS, leer_componente

AT2 = ("PEER NGA STRONG MOTION DATABASE RECORD\nSISMO, ESTACION, 090\n"
       "ACCELERATION TIME SERIES IN UNITS OF G\nNPTS=    4, DT=   .0200 SEC\n"
       "  .2312E-02 -.2462E-01  .2593E-02  .1000E+00\n")


def test_un_at2():
    with tempfile.TemporaryDirectory() as carpeta:
        at2 = os.path.join(carpeta, "r.AT2")
        with open(at2, "w") as f:
            f.write(AT2)
        a, dt, ident = espectro.leer_registro(at2)
        assert a.tolist() == [2.26729748, -24.1439723, 2.542864345, 98.0665]
        assert dt == 0.02 and ident == "SISMO, ESTACION, 090"
        # The mean, 0.02007125 g, taken off each value in decimal before the factor.
        a, _, _ = espectro.leer_registro(at2, quitar_media=True)
        assert a.tolist() == [-17.41587490125, -43.82714468125, -17.14030803625, 78.38332761875]
        # Its one component, by number or name; any other is refused.
        for pedida in (1, "1", "090"):
            assert espectro.leer_registro(at2, pedida)[0].tolist()[0] == 2.26729748
        with pytest.raises(ValueError, match=r"no tiene la componente 'X'; tiene 1 \(090\)"):
            espectro.leer_registro(at2, "X")
        cortado = os.path.join(carpeta, "c.AT2")
        with open(cortado, "w") as f:
            f.write(AT2.replace(" .1000E+00", ""))
        with pytest.raises(ValueError, match="NPTS"):
            espectro.leer_registro(cortado)


def test_las_componentes_de_un_archivo_de_varias():
    v2 = os.path.join(REGISTROS, "CE89146.V2")
    with pytest.raises(ValueError, match="3 componentes"):
        espectro.leer_registro(v2)
    with pytest.raises(ValueError, match="no tiene la componente"):
        espectro.leer_registro(v2, "EW")
    a, dt, ident = espectro.leer_registro(v2, "Up")
    assert len(a) == 12000 and dt == 0.005 and "Up" in ident
    with pytest.raises(ValueError, match="no tiene la componente 'N'"):
        espectro.leer_registro(os.path.join(REGISTROS, "0111a.smc"), "N")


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
def test_cada_red(archivo, componente, dt, n, primera):
    a, paso, _ = espectro.leer_registro(os.path.join(REGISTROS, archivo), componente)
    assert (paso, len(a), a[0]) == (dt, n, primera)


def test_los_archivos_de_aceleraciones_del_proyecto():
    for ejemplo in ("elcentro-1940-ns/Aceleracion.dat", "willow-creek-2012-par/H1.dat"):
        ruta = os.path.join(RAIZ, "examples", ejemplo)
        with warnings.catch_warnings():
            warnings.simplefilter("error")
            a, dt, ident = espectro.leer_registro(ruta)
        esperado, paso = leer_componente(ruta)
        assert dt == paso and a.tolist() == esperado.tolist() and ident
    # The program's warnings of such a file, as RuntimeWarnings naming it.
    with tempfile.TemporaryDirectory() as carpeta:
        ruta = os.path.join(carpeta, "Aceleracion.dat")
        with open(ruta, "w") as f:
            f.write("Prueba\n0.01\n" + "0.001\n-0.002\n" * 50)
        with pytest.warns(RuntimeWarning, match="Aceleracion.dat'?: la mayor muestra"):
            espectro.leer_registro(ruta)
    with pytest.raises(ValueError, match="formato conocido.*ni un archivo de aceleraciones"):
        espectro.leer_registro(os.path.join(CASOS, "elcentro", "Datos.dat"))


def test_el_broadband_platform_por_sus_columnas():
    """A .bbp of the SCEC Broadband Platform: each column as the file writes
    it, read apart here, at the interval of its times."""
    ruta = os.path.join(REGISTROS, "2001-SCE.acc.bbp")
    with open(ruta) as f:
        filas = [linea.split() for linea in f if not linea.startswith(("#", "%"))]
    for k, nombre in enumerate(["N-S", "E-W", "U-D"], start=1):
        a, dt, ident = espectro.leer_registro(ruta, componente=nombre)
        assert dt == 0.025 and nombre in ident
        assert a.tolist() == [float(fila[k]) for fila in filas]
    with pytest.raises(ValueError, match=r"3 componentes: 1 \(N-S\), 2 \(E-W\), 3 \(U-D\)"):
        espectro.leer_registro(ruta)
    with tempfile.TemporaryDirectory() as carpeta:
        velocidades = os.path.join(carpeta, "s.vel.bbp")
        with open(velocidades, "w") as f:
            f.write(open(ruta).read().replace("(cm/s/s)", "(cm/s)"))
        with pytest.raises(ValueError, match="historia de velocidades"):
            espectro.leer_registro(velocidades, componente="N-S")


def test_lo_que_no_es_un_registro_no_se_lee_como_uno():
    """Any file read as the program's own form gave samples: a binary, a
    table of several columns, a network's spectra. Refused instead."""
    with tempfile.TemporaryDirectory() as carpeta:
        columnas = os.path.join(carpeta, "tabla.txt")
        with open(columnas, "w") as f:
            f.write("Tabla\n0.01\n" + "1.0 2.0\n" * 20)
        intervalo = os.path.join(carpeta, "fecha.txt")
        with open(intervalo, "w") as f:
            f.write("Sismo\n2012 02 13\n" + "1.0\n" * 20)
        for ruta in ["/bin/true", os.path.join(REGISTROS, "CE89146.V3"), columnas, intervalo]:
            with pytest.raises(ValueError, match="formato conocido"):
                espectro.leer_registro(ruta)


def test_una_ruta_como_pathlib():
    import pathlib
    ruta = pathlib.Path(RAIZ) / "examples" / "elcentro-1940-ns" / "Aceleracion.dat"
    assert espectro.leer_registro(ruta)[1] == 0.02
    with pytest.raises(TypeError):
        espectro.leer_registro(5)


def test_los_errores_de_open():
    with pytest.raises(FileNotFoundError):
        espectro.leer_registro("/no/existe/r.AT2")
    with pytest.raises(IsADirectoryError):
        espectro.leer_registro(CASOS)
