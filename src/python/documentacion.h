#pragma once

// The docstrings of the module, in the conventions of numpy.

constexpr const char* kDocModulo = R"(Espectro de respuesta elastico por diferencias centrales.

El motor del programa espectro: los mismos numeros, bit a bit, que
``espectro --sin-limites`` con los mismos periodos, sin archivos ni procesos.

Funciones
---------
calcular : el espectro de un registro.
calcular_varios : el de varios registros, en paralelo en los nucleos.
rotd : el de un par de componentes horizontales girado cada grado (RotD).
rotd_varios : el de varios pares, en paralelo.
leer_registro : un registro de los formatos que lee convertir-registro.
)";

constexpr const char* kDocCalcular = R"(Espectro de respuesta elastico de un registro.

Integra un oscilador lineal amortiguado de un grado de libertad (masa
unitaria) bajo la aceleracion del terreno por diferencias centrales, para
cada periodo, y da los picos. Es el calculo de ``espectro --sin-limites``:
redondeados como salida.dat los redondea, dan sus filas.

Parameters
----------
aceleracion : array_like de una dimension
    Aceleracion del terreno en cm/s2, como la guarda Aceleracion.dat; la
    primera muestra en t = 0. Al menos 2 muestras, todas finitas.
dt : float
    Intervalo entre muestras en s, positivo.
periodos : array_like de una dimension
    Periodos en s, en cualquier orden y cantidad; 0 es el oscilador rigido.
amortiguamiento : float, optional
    Fraccion del amortiguamiento critico, en [0, 1); 0.05 es un 5 %.
precision : float, optional
    Pasos de integracion en el menor del periodo y dt; se acota de 2 a 50
    como la acota la corrida. 4 es lo usual; 10 o 20 para periodos menores
    que dt.

Returns
-------
dict of numpy.ndarray
    ``periodo`` (s), ``Sd`` (m), ``Sv`` (m/s), ``Sa`` (g), ``Psv`` (m/s) y
    ``Psa`` (g), arreglos float64 en el orden de ``periodos``.

Raises
------
ValueError
    Una muestra no finita, ``dt`` no positivo o no finito, menos de 2
    muestras, un periodo negativo o no numerico, un amortiguamiento fuera de
    [0, 1), un arreglo de mas de una dimension, una secuencia no numerica, o
    una respuesta que excede los numeros de doble precision.

Examples
--------
>>> import espectro
>>> r = espectro.calcular([0.0, 100.0, 0.0, -100.0, 0.0], 0.01, [0.0, 0.05])
>>> sorted(r)
['Psa', 'Psv', 'Sa', 'Sd', 'Sv', 'periodo']
>>> round(float(r['Sa'][0]), 5)  # T = 0: la aceleracion maxima, en g
0.10197
)";

constexpr const char* kDocCalcularVarios = R"(Espectros de varios registros, en paralelo.

Parameters
----------
registros : sequence of (array_like, float)
    Pares (aceleracion en cm/s2, dt en s).
periodos : array_like de una dimension
    Los mismos periodos para todos, en s.
amortiguamiento, precision : float, optional
    Como en `calcular`.
trabajos : int, optional
    Cuantos a la vez; 0, uno por nucleo. El GIL se suelta mientras calculan.

Returns
-------
list of dict
    Uno por registro, como los da `calcular`, en el orden dado.

Raises
------
ValueError
    Como `calcular`, nombrando el registro.

Examples
--------
>>> import espectro
>>> rs = espectro.calcular_varios([([0.0, 50.0, 0.0], 0.01), ([0.0, -80.0, 0.0], 0.02)], [0.1])
>>> len(rs), rs[1]['periodo'].tolist()
(2, [0.1])
)";

constexpr const char* kDocRespuesta = R"(La respuesta de un oscilador en el tiempo.

Examples
--------
>>> import espectro
>>> r = espectro.respuesta([0.0, 100.0, 0.0, -100.0, 0.0], 0.01, 0.05)
>>> sorted(r)[:4]
['a', 'amortiguamiento', 'paso', 'periodo']
)";

constexpr const char* kDocLeerRegistro =
    R"(Un registro en cualquier formato que lee convertir-registro.

Parameters
----------
ruta : str
    El archivo, de cualquier formato que lea convertir-registro (PEER AT2,
    K-NET, KiK-net, ESM, COSMOS, CSMIP, GeoNet, el archivo estandar
    mexicano, RENADIC, USGS SMC, BHRC, AFAD, CWA, USC); el formato se
    reconoce por el contenido.
componente : int or str, optional
    En un archivo de varias componentes, su numero (desde 1) o su nombre
    como lo da el encabezado (N00E, 360, HNE).
quitar_media : bool, optional
    Resta a cada valor la media del registro, exactamente en las unidades
    del archivo, como ``convertir-registro --quitar-media``.

Returns
-------
tuple
    (aceleracion en cm/s2 como numpy.ndarray, dt en s, identificacion).

Raises
------
ValueError
    Con los rechazos de convertir-registro: formato desconocido, archivo
    cortado, componente que no existe, varias componentes sin elegir una.

Examples
--------
>>> import espectro, tempfile, os
>>> ruta = os.path.join(tempfile.mkdtemp(), 'r.AT2')
>>> _ = open(ruta, 'w').write('PEER NGA STRONG MOTION DATABASE RECORD\nPRUEBA, X, 090\n'
...     'ACCELERATION TIME SERIES IN UNITS OF G\nNPTS=    3, DT=   .0100 SEC\n .1E-01 -.2E-01 0.\n')
>>> a, dt, ident = espectro.leer_registro(ruta)
>>> a.tolist(), dt
([9.80665, -19.6133, 0.0], 0.01)
)";

constexpr const char* kDocRotD =
    R"(Espectro de un par de componentes horizontales, girado cada grado.

Integra cada componente como `calcular` (el mismo paso, los mismos puntos),
combina sus desplazamientos relativos en cada punto de integracion, y para
cada angulo k = 0, 1, ..., 179 grados toma el pico en el tiempo de
``|u1 cos k + u2 sin k|``, como Psa. Es el calculo de ``espectro --rotd
--sin-limites``: los mismos numeros que su salida_rotd.csv.

Parameters
----------
h1, h2 : array_like de una dimension
    Las dos componentes horizontales en angulo recto, en cm/s2, con un
    mismo intervalo; la mas corta se toma en reposo tras su final.
dt : float
    Intervalo entre muestras en s, positivo.
periodos : array_like de una dimension
    Periodos en s; 0 da los picos de las muestras mismas.
amortiguamiento, precision : float, optional
    Como en `calcular`.
percentiles : sequence of float, optional
    Los RotDnn que dar, de 0 a 100; 0, 50 y 100 siempre.

Returns
-------
dict of numpy.ndarray
    Con los nombres de las columnas de salida_rotd.csv: ``periodo`` (s),
    ``psa_h1`` y ``psa_h2`` (cada componente tal como se registro, g),
    ``rotd00``, ``rotd50``, ``rotd100`` (g), ``angulo_rotd100`` (grados, de
    la componente 1 hacia la 2), ``gmroti50`` (g) y ``rotdNN`` de cada
    percentil mas pedido (``rotd84``, ``rotd2.5``).

Raises
------
ValueError
    Como `calcular`, y un percentil fuera de 0 a 100.

Examples
--------
>>> import numpy as np
>>> import espectro
>>> t = np.arange(0, 4, 0.01)
>>> a = 100 * np.sin(2 * np.pi * t) * np.exp(-t)
>>> r = espectro.rotd(a, np.zeros_like(a), 0.01, [0.5, 1.0])
>>> bool(np.all(r['rotd100'] == r['psa_h1']))  # una componente sola
True
>>> [round(float(x), 6) for x in r['rotd50'] / r['rotd100']]  # su coseno de 45 grados
[0.707107, 0.707107]
)";

constexpr const char* kDocRotDVarios = R"(Espectros de varios pares, en paralelo.

Parameters
----------
pares : sequence of (array_like, array_like, float)
    Ternas (h1 en cm/s2, h2 en cm/s2, dt en s).
periodos : array_like de una dimension
    Los mismos periodos para todos, en s.
amortiguamiento, precision, percentiles : optional
    Como en `rotd`.
trabajos : int, optional
    Cuantos a la vez; 0, uno por nucleo. El GIL se suelta mientras calculan.

Returns
-------
list of dict
    Uno por par, como los da `rotd`, en el orden dado.
)";
