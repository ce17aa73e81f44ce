"""The module's functions as Python functions: real signatures, so that
help(), inspect.signature and editors show the parameters and their types,
and paths as os.PathLike; the work is the compiled core's, _nucleo."""
from __future__ import annotations

import os
from typing import Dict, List, Optional, Sequence, Tuple, Union

import numpy as np
import numpy.typing as npt

from . import _nucleo

__doc__ = _nucleo.__doc__
__version__: str = _nucleo.__version__
__all__ = ["calcular", "calcular_varios", "respuesta", "rotd", "rotd_varios", "leer_registro",
           "espectro_objetivo", "escalar", "medidas", "fourier", "historias", "ductilidad",
           "ajustar", "ajustar_par", "procesar", "seleccionar"]

# What dir() lists: the functions, not the names of their types, which stay
# reachable for typing.get_type_hints.
def __dir__():
    return sorted(__all__ + ["__version__", "__doc__", "__file__", "__name__", "__package__",
                             "__path__", "__spec__", "__loader__"])


Reales = Union[npt.ArrayLike, Sequence[float]]
Numero = Union[int, float, np.integer, np.floating]
Tabla = Dict[str, Union[npt.NDArray[np.float64], npt.NDArray[np.int64], float]]
Ruta = Union[str, os.PathLike]


def _con_documentacion(funcion):
    """Gives the function the docstring of the compiled one of its name."""
    funcion.__doc__ = getattr(_nucleo, funcion.__name__).__doc__
    return funcion


@_con_documentacion
def calcular(aceleracion: Reales, dt: Numero, periodos: Union[Reales, Numero],
             amortiguamiento: Union[Numero, Reales] = 0.05, precision: Numero = 10.0,
             trabajos: Optional[int] = None) -> Tabla:
    return _nucleo.calcular(aceleracion=aceleracion, dt=dt, periodos=periodos,
                            amortiguamiento=amortiguamiento, precision=precision,
                            trabajos=trabajos)


@_con_documentacion
def calcular_varios(registros: Sequence[Tuple[Reales, Numero]], periodos: Union[Reales, Numero],
                    amortiguamiento: Union[Numero, Reales] = 0.05, precision: Numero = 10.0,
                    trabajos: Optional[int] = None,
                    apilar: bool = False) -> Union[List[Tabla], Tabla]:
    return _nucleo.calcular_varios(registros=registros, periodos=periodos,
                                   amortiguamiento=amortiguamiento, precision=precision,
                                   trabajos=trabajos, apilar=apilar)


@_con_documentacion
def respuesta(aceleracion: Reales, dt: Numero, periodo: Numero, amortiguamiento: Numero = 0.05,
              precision: Numero = 10.0) -> Dict[str, Union[npt.NDArray[np.float64], float]]:
    return _nucleo.respuesta(aceleracion=aceleracion, dt=dt, periodo=periodo,
                             amortiguamiento=amortiguamiento, precision=precision)


@_con_documentacion
def rotd(h1: Reales, h2: Reales, dt: Numero, periodos: Union[Reales, Numero],
         amortiguamiento: Numero = 0.05, precision: Numero = 10.0,
         percentiles: Union[Reales, Numero] = (0, 50, 100),
         trabajos: Optional[int] = None) -> Tabla:
    return _nucleo.rotd(h1=h1, h2=h2, dt=dt, periodos=periodos, amortiguamiento=amortiguamiento,
                        precision=precision, percentiles=percentiles, trabajos=trabajos)


@_con_documentacion
def rotd_varios(pares: Sequence[Tuple[Reales, Reales, Numero]], periodos: Union[Reales, Numero],
                amortiguamiento: Numero = 0.05, precision: Numero = 10.0,
                percentiles: Union[Reales, Numero] = (0, 50, 100),
                trabajos: Optional[int] = None) -> List[Tabla]:
    return _nucleo.rotd_varios(pares=pares, periodos=periodos, amortiguamiento=amortiguamiento,
                               precision=precision, percentiles=percentiles,
                               trabajos=trabajos)


@_con_documentacion
def leer_registro(ruta: Ruta, componente: Optional[Union[int, str]] = None,
                  quitar_media: bool = False) -> Tuple[npt.NDArray[np.float64], float, str]:
    return _nucleo.leer_registro(ruta=os.fspath(ruta), componente=componente,
                                 quitar_media=quitar_media)


@_con_documentacion
def espectro_objetivo(forma: Ruta, periodos: Union[Reales, Numero], sigma: bool = False
                      ) -> Union[npt.NDArray[np.float64],
                                 Tuple[npt.NDArray[np.float64], npt.NDArray[np.float64]]]:
    return _nucleo.espectro_objetivo(forma=os.fspath(forma), periodos=periodos, sigma=sigma)


@_con_documentacion
def escalar(espectros: Sequence[Reales], periodos: Reales, objetivo: Ruta,
            rango: Tuple[Numero, Numero],
            criterio: Optional[Numero] = None) -> Dict[str, Union[npt.NDArray[np.float64], float,
                                                                 None]]:
    return _nucleo.escalar(espectros=espectros, periodos=periodos, objetivo=os.fspath(objetivo),
                           rango=rango, criterio=criterio)


@_con_documentacion
def medidas(aceleracion: Reales, dt: Numero, umbral: Numero = 0.05, espectrales: bool = True,
            trabajos: Optional[int] = None) -> Dict[str, float]:
    return _nucleo.medidas(aceleracion=aceleracion, dt=dt, umbral=umbral,
                           espectrales=espectrales, trabajos=trabajos)


@_con_documentacion
def fourier(aceleracion: Reales, dt: Numero,
            suavizado: Numero = 40.0) -> Dict[str, npt.NDArray[np.float64]]:
    return _nucleo.fourier(aceleracion=aceleracion, dt=dt, suavizado=suavizado)


@_con_documentacion
def historias(aceleracion: Reales, dt: Numero) -> Dict[str, npt.NDArray[np.float64]]:
    return _nucleo.historias(aceleracion=aceleracion, dt=dt)


@_con_documentacion
def ductilidad(aceleracion: Reales, dt: Numero, periodos: Union[Reales, Numero],
               mu: Union[Reales, Numero], amortiguamiento: Numero = 0.05,
               endurecimiento: Numero = 0.0, precision: Numero = 10.0,
               trabajos: Optional[int] = None) -> Dict[str, npt.NDArray[np.generic]]:
    return _nucleo.ductilidad(aceleracion=aceleracion, dt=dt, periodos=periodos, mu=mu,
                              amortiguamiento=amortiguamiento, endurecimiento=endurecimiento,
                              precision=precision, trabajos=trabajos)


Objetivo = Union[str, os.PathLike, Tuple[Reales, Reales]]


def _objetivo(objetivo: Objetivo):
    return os.fspath(objetivo) if isinstance(objetivo, os.PathLike) else objetivo


@_con_documentacion
def ajustar(aceleracion: Reales, dt: Numero, objetivo: Objetivo, rango: Tuple[Numero, Numero],
            amortiguamiento: Numero = 0.05,
            iteraciones: Optional[int] = None) -> Dict[str, Union[npt.NDArray[np.float64], float,
                                                                 int]]:
    return _nucleo.ajustar(aceleracion=aceleracion, dt=dt, objetivo=_objetivo(objetivo),
                           rango=rango, amortiguamiento=amortiguamiento, iteraciones=iteraciones)


@_con_documentacion
def ajustar_par(h1: Reales, h2: Reales, dt: Numero, objetivo: Objetivo,
                rango: Tuple[Numero, Numero], medida: str = "rotd100",
                amortiguamiento: Numero = 0.05,
                iteraciones: Optional[int] = None) -> Dict[str, Union[npt.NDArray[np.float64],
                                                                     float, int]]:
    return _nucleo.ajustar_par(h1=h1, h2=h2, dt=dt, objetivo=_objetivo(objetivo), rango=rango,
                               medida=medida, amortiguamiento=amortiguamiento,
                               iteraciones=iteraciones)


@_con_documentacion
def procesar(aceleracion: Reales, dt: Numero,
             esquinas: Union[Tuple[Numero, Numero], str, None] = None,
             ruido: Optional[Numero] = None, magnitud: Optional[Numero] = None, orden: int = 4,
             ahusado: Numero = 0.05, instrumento: Optional[Tuple[Numero, Numero]] = None,
             recortar: bool = False) -> Dict[str, Union[npt.NDArray[np.float64], float, str,
                                                         List[str]]]:
    return _nucleo.procesar(aceleracion=aceleracion, dt=dt, esquinas=esquinas, ruido=ruido,
                            magnitud=magnitud, orden=orden, ahusado=ahusado,
                            instrumento=instrumento, recortar=recortar)


_COLUMNAS_SELECCION = ["orden", "registro", "sismo", "magnitud", "distancia", "vs30", "factor",
                       "desajuste"]


@_con_documentacion
def seleccionar(biblioteca: Union[Ruta, "pandas.DataFrame"], objetivo: Ruta,
                rango: Tuple[Numero, Numero], n: int, factor_maximo: Numero = 4.0,
                por_sismo: int = 2, filtros: Optional[Dict[str, object]] = None,
                peso_sigma: Optional[Numero] = None) -> "pandas.DataFrame":
    import tempfile

    import pandas as pd

    def llamar(ruta):
        return _nucleo.seleccionar(ruta=ruta, objetivo=os.fspath(objetivo), rango=rango, n=n,
                                   factor_maximo=factor_maximo, por_sismo=por_sismo,
                                   filtros=filtros, peso_sigma=peso_sigma)

    if isinstance(biblioteca, pd.DataFrame):
        # Through the flatfile's own text: the program's reader, the same doubles.
        with tempfile.TemporaryDirectory() as carpeta:
            ruta = os.path.join(carpeta, "flatfile.csv")
            biblioteca.to_csv(ruta, index=False)
            r = llamar(ruta)
    else:
        r = llamar(os.fspath(biblioteca))
    tabla = pd.DataFrame({columna: r[columna] for columna in _COLUMNAS_SELECCION})
    tabla["orden"] = tabla["orden"].astype(int)
    tabla.attrs["desajuste"] = r["error"]
    return tabla
