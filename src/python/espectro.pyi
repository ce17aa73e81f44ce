"""Types of the module espectro, for editors and checkers."""
from typing import Dict, List, Optional, Sequence, Tuple, Union

import numpy as np
import numpy.typing as npt

__version__: str

Reales = Union[npt.ArrayLike, Sequence[float]]
Numero = Union[int, float, np.integer, np.floating]
Tabla = Dict[str, Union[npt.NDArray[np.float64], npt.NDArray[np.int64], float]]

def calcular(
    aceleracion: Reales,
    dt: Numero,
    periodos: Union[Reales, Numero],
    amortiguamiento: Union[Numero, Reales] = 0.05,
    precision: Numero = 10.0,
) -> Tabla: ...
def calcular_varios(
    registros: Sequence[Tuple[Reales, Numero]],
    periodos: Union[Reales, Numero],
    amortiguamiento: Union[Numero, Reales] = 0.05,
    precision: Numero = 10.0,
    trabajos: Optional[int] = None,
    apilar: bool = False,
) -> Union[List[Tabla], Tabla]: ...
def respuesta(
    aceleracion: Reales,
    dt: Numero,
    periodo: Numero,
    amortiguamiento: Numero = 0.05,
    precision: Numero = 10.0,
) -> Dict[str, Union[npt.NDArray[np.float64], float]]: ...
def rotd(
    h1: Reales,
    h2: Reales,
    dt: Numero,
    periodos: Union[Reales, Numero],
    amortiguamiento: Numero = 0.05,
    precision: Numero = 10.0,
    percentiles: Union[Reales, Numero] = (0, 50, 100),
) -> Tabla: ...
def rotd_varios(
    pares: Sequence[Tuple[Reales, Reales, Numero]],
    periodos: Union[Reales, Numero],
    amortiguamiento: Numero = 0.05,
    precision: Numero = 10.0,
    percentiles: Union[Reales, Numero] = (0, 50, 100),
    trabajos: Optional[int] = None,
) -> List[Tabla]: ...
def leer_registro(
    ruta: str,
    componente: Optional[Union[int, str]] = None,
    quitar_media: bool = False,
) -> Tuple[npt.NDArray[np.float64], float, str]: ...
def espectro_objetivo(forma: str, periodos: Union[Reales, Numero]) -> npt.NDArray[np.float64]: ...
def escalar(
    espectros: Sequence[Reales],
    periodos: Reales,
    objetivo: str,
    rango: Tuple[Numero, Numero],
    criterio: Optional[Numero] = None,
) -> Dict[str, Union[npt.NDArray[np.float64], float, None]]: ...
