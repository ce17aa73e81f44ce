"""What the module accepts, as numpy users expect: real numbers only, a
scalar period, and every refusal with the type and message it should have."""
import numpy as np
import pytest

import espectro

A = [0.0, 50.0, -30.0, 10.0, 0.0]


@pytest.mark.parametrize("argumentos, mensaje", [
    ((np.array(A, complex), 0.01, [0.5]), "aceleracion debe ser de numeros reales, y es de complejos"),
    ((np.array(A, bool), 0.01, [0.5]), "y es de booleanos"),
    ((["1", "2", "3"], 0.01, [0.5]), "y es de textos"),
    ((np.array(A, object), 0.01, [0.5]), "y es de tipo object"),
    ((np.ma.masked_array(A, [0, 1, 0, 0, 0]), 0.01, [0.5]), "arreglo enmascarado"),
    ((A, "0.02", [0.5]), "dt debe ser de numeros reales, y es de textos"),
    ((A, True, [0.5]), "dt debe ser un numero real, y es un bool"),
    ((A, None, [0.5]), "dt debe ser un numero real, y es None"),
    ((None, 0.01, [0.5]), "aceleracion debe ser de numeros reales, y es None"),
    ((A, [0.01, 0.02], [0.5]), "dt debe ser un numero, no una secuencia"),
    ((A, 0.01, ["x"]), "periodos debe ser de numeros reales"),
    ((A, 0.01, [0.5], "mucho"), "amortiguamiento debe ser de numeros reales"),
    ((A, 0.01, [0.5], 0.05, "alta"), "precision debe ser de numeros reales"),
    ((5.0, 0.01, [0.5]), "aceleracion debe ser una secuencia de numeros"),
])
def test_lo_que_no_es_un_numero_real_es_un_typeerror(argumentos, mensaje):
    with pytest.raises(TypeError, match=mensaje):
        espectro.calcular(*argumentos)


@pytest.mark.parametrize("argumentos, mensaje", [
    (([1.0, float("nan")], 0.01, [0.5]), "muestra 1"),
    (([1.0, float("inf")], 0.01, [0.5]), "muestra 1"),
    (([1.0, 2.0], 0.0, [0.5]), "dt"),
    (([1.0, 2.0], -0.01, [0.5]), "dt"),
    (([1.0, 2.0], float("nan"), [0.5]), "dt"),
    (([], 0.01, [0.5]), "al menos 2 muestras"),
    (([1.0, 2.0], 0.01, [-0.5]), "periodos"),
    (([1.0, 2.0], 0.01, [float("nan")]), "periodos"),
    (([1.0, 2.0], 0.01, [0.5], 1.0), "amortiguamiento"),
    (([1.0, 2.0], 0.01, [0.5], -0.1), "amortiguamiento"),
    (([1.0, 2.0], 0.01, [0.5], []), "amortiguamiento no tiene ningun valor"),
    ((np.zeros((3, 2)), 0.01, [0.5]), "una dimension"),
    (([1.0, 2.0], 0.01, [1e-12]), "demasiado corto"),
    (([1.0, 2.0], 0.01, [0.5], 0.05, 1), "precision debe estar de 2 a 50"),
    (([1.0, 2.0], 0.01, [0.5], 0.05, 0), "precision debe estar de 2 a 50"),
    (([1.0, 2.0], 0.01, [0.5], 0.05, -5), "precision debe estar de 2 a 50"),
    (([1.0, 2.0], 0.01, [0.5], 0.05, 100), "precision debe estar de 2 a 50"),
])
def test_un_valor_fuera_de_su_rango_es_un_valueerror(argumentos, mensaje):
    with pytest.raises(ValueError, match=mensaje):
        espectro.calcular(*argumentos)


def test_lo_que_si_se_acepta():
    import warnings
    warnings.simplefilter("ignore", RuntimeWarning)
    referencia = espectro.calcular(A, 0.01, [0.5])
    for a, dt, periodos in [(np.array(A, np.float32), 0.01, [0.5]),
                            (np.array([0, 50, -30, 10, 0], np.int64), np.float64(0.01), 0.5),
                            (tuple(A), 0.01, np.array([0.5])),
                            (A, 0.01, (0.5,))]:
        r = espectro.calcular(a, dt, periodos)
        assert r["Sd"].shape == (1,) and r["Sd"][0] == referencia["Sd"][0]


def test_una_serie_de_pandas_con_nulos():
    """pandas' nullable Float64: its values as floats, a missing one named."""
    pd = pytest.importorskip("pandas")
    referencia = espectro.calcular(A, 0.01, [0.5])
    for tipo in ("Float64", "float64"):
        r = espectro.calcular(pd.Series(A, dtype=tipo), 0.01, [0.5])
        assert r["Sd"][0] == referencia["Sd"][0]
    assert espectro.calcular(pd.Series([0, 50, -30, 10, 0], dtype="Int64"), 0.01, [0.5])["Sd"][0] \
        == referencia["Sd"][0]
    with pytest.raises(ValueError, match="la muestra 2 de aceleracion no es un numero finito"):
        espectro.calcular(pd.Series([0.0, 50.0, None, 10.0], dtype="Float64"), 0.01, [0.5])


def test_un_par_necesita_dos_componentes():
    with pytest.raises(ValueError, match="h2 tiene 0 muestras; cada componente necesita al menos 2"):
        espectro.rotd(A, [], 0.01, [0.5])
    with pytest.raises(ValueError, match="par 0: h1 tiene 1 muestras"):
        espectro.rotd_varios([([1.0], A, 0.01)], [0.5])


@pytest.mark.parametrize("funcion", ["calcular", "calcular_varios", "rotd", "rotd_varios"])
@pytest.mark.parametrize("trabajos", [0, -1, 2.5, "2", True, [2]])
def test_trabajos_es_un_entero_positivo_o_none(funcion, trabajos):
    llamadas = {"calcular": lambda t: espectro.calcular(A, 0.01, [0.5], trabajos=t),
                "calcular_varios": lambda t: espectro.calcular_varios([(A, 0.01)], [0.5], trabajos=t),
                "rotd": lambda t: espectro.rotd(A, A, 0.01, [0.5], trabajos=t),
                "rotd_varios": lambda t: espectro.rotd_varios([(A, A, 0.01)], [0.5], trabajos=t)}
    with pytest.raises(ValueError, match="trabajos debe ser un entero positivo, o None"):
        llamadas[funcion](trabajos)


def test_los_mismos_bits_con_cualquier_cantidad_de_hilos():
    import warnings
    warnings.simplefilter("ignore", RuntimeWarning)
    a = np.sin(np.arange(4000) * 0.05) * 100
    periodos = np.geomspace(0.01, 10, 111)
    uno = espectro.calcular(a, 0.01, periodos, trabajos=1)
    par = espectro.rotd(a, a[::-1], 0.01, periodos, trabajos=1)
    for trabajos in (2, 7, None):
        assert np.array_equal(espectro.calcular(a, 0.01, periodos, trabajos=trabajos)["Psa"],
                              uno["Psa"])
        assert np.array_equal(espectro.rotd(a, a[::-1], 0.01, periodos, trabajos=trabajos)["rotd50"],
                              par["rotd50"])


def test_varios_nombran_el_registro_de_cada_error():
    import warnings
    warnings.simplefilter("ignore", RuntimeWarning)
    buenos = [(A, 0.01)] * 5
    casos = [
        (buenos + [([1.0] * 6 + [float("nan")], 0.01)], ValueError,
         "registro 5: la muestra 6 de aceleracion no es un numero finito"),
        (buenos + [(A, "x")], TypeError, "registro 5: dt debe ser de numeros reales"),
        (buenos + [[1.0, 2.0, 3.0]], TypeError, r"registro 5: cada registro debe ser un par"),
        (buenos + ["ab"], TypeError, r"registro 5: cada registro debe ser un par"),
        # After the computation: a response beyond the doubles.
        (buenos + [([1e308, -1e308] * 50, 0.01)], ValueError,
         "registro 5: la respuesta al periodo 0.5 s excede el rango"),
    ]
    for registros, tipo, mensaje in casos:
        with pytest.raises(tipo, match=mensaje):
            espectro.calcular_varios(registros, [0.5, 1.0])
