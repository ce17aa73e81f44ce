#pragma once

// The docstrings of the module, in the conventions of numpy.

constexpr const char* kDocModulo = R"(Espectro de respuesta elastico por diferencias centrales.

El motor del programa espectro: los mismos numeros, bit a bit, que
``espectro --sin-limites`` con los mismos periodos y la misma precision, sin
archivos ni procesos.

Funciones
---------
calcular : el espectro de un registro, con uno o varios amortiguamientos.
calcular_varios : el de varios registros, en paralelo en los nucleos.
respuesta : la respuesta de un oscilador en el tiempo.
rotd : el de un par de componentes horizontales girado cada grado (RotD).
rotd_varios : el de varios pares, en paralelo.
leer_registro : un registro de los formatos que lee convertir-registro.
espectro_objetivo : un espectro objetivo (de diseno) en unos periodos.
escalar : los factores de escala de una suite a un objetivo.
medidas : las medidas de un registro: picos, Arias, duraciones, CAV...
fourier : su espectro de amplitudes de Fourier, y suavizado.
historias : su aceleracion, velocidad, desplazamiento y curva de Husid.

Notes
-----
Un calculo largo se interrumpe con Ctrl-C (KeyboardInterrupt) en una
fraccion de segundo; el GIL se suelta mientras calcula.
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
    primera muestra en t = 0. Al menos 2 muestras, numeros reales finitos
    (listas, arreglos de enteros o reales, pandas.Series).
dt : float
    Intervalo entre muestras en s, positivo.
periodos : float or array_like de una dimension
    Periodos en s, en cualquier orden y cantidad; 0 es el oscilador rigido.
amortiguamiento : float or array_like, optional
    Fraccion del amortiguamiento critico, en [0, 1); 0.05 es un 5 %. Con
    varios, todos en una pasada por el registro y cada columna de forma
    (amortiguamientos, periodos).
precision : float, optional
    Pasos de integracion en el menor del periodo y dt, de 2 a 50; 10 por
    omision (el programa toma la de Datos.dat).
trabajos : int, optional
    Cuantos hilos toman los periodos, un entero positivo; None (por
    omision), uno por nucleo de los que el proceso puede usar (su afinidad).

Returns
-------
dict
    ``periodo`` (s); ``Sd`` (m), ``Sv`` (m/s), ``Sa`` (g), ``Psv`` (m/s),
    ``Psa`` (g) y el instante de cada pico, ``t_Sd``, ``t_Sv``, ``t_Sa``
    (s), arreglos float64 en el orden de ``periodos``; ``amortiguamiento``,
    ``precision`` (la usada) y ``duracion`` (s, lo integrado).

Raises
------
TypeError
    Lo que no sea de numeros reales: complejos, booleanos, textos, objetos,
    arreglos enmascarados; un ``dt`` que sea bool o texto.
ValueError
    Una muestra no finita, ``dt`` no positivo, menos de 2 muestras, un
    periodo negativo, un amortiguamiento fuera de [0, 1), una precision
    fuera de 2 a 50, un periodo en que las diferencias centrales son
    inestables (w*h >= 2: el mensaje dice que precision basta), o una
    respuesta que excede los numeros de doble precision.

Warns
-----
RuntimeWarning
    Un periodo con menos de 2*pi puntos por ciclo (w*h > 1), cuyos picos
    pueden errar un 10 % o mas, nombrando la precision que lo corrige; y los
    avisos del programa sobre un registro: su mayor muestra muy chica o muy
    grande para cm/s2, un comienzo lejos del reposo.

Notes
-----
Diferencias centrales con paso h = min(T, dt) / precision, ajustado para
que un numero entero de pasos cubra el registro; la aceleracion del terreno
se interpola linealmente entre muestras, y tras la ultima baja a cero en un
intervalo mas (el registro termina en reposo); el oscilador parte del
reposo. Los picos son los de los puntos de integracion.

Contra la solucion exacta (la de la aceleracion lineal por tramos, con la
exponencial de la matriz del sistema) en ocho registros reales, de 0.05 a
5 s, el peor error a cada amortiguamiento (tools/medir_precision.py lo
mide de nuevo):

=========  =======  ======  ======  ======  ======
Psa        0 %      2 %     5 %     10 %    20 %
=========  =======  ======  ======  ======  ======
4          +147 %   -10 %   -3.1 %  -1.9 %  +0.9 %
5          +60 %    -7.0 %  -1.7 %  -1.3 %  +0.6 %
10         -21 %    -1.9 %  -0.4 %  -0.3 %  -0.2 %
20         -6.1 %   -0.4 %  -0.1 %  -0.1 %  -0.0 %
=========  =======  ======  ======  ======  ======

=========  =======  ======  ======  ======  ======
Sa         0 %      2 %     5 %     10 %    20 %
=========  =======  ======  ======  ======  ======
4          +147 %   -10 %   -3.5 %  -1.4 %  -1.2 %
5          +60 %    -6.9 %  -1.8 %  -0.6 %  -0.9 %
10         -21 %    -1.9 %  -0.5 %  -0.3 %  -0.1 %
20         -6.1 %   -0.4 %  -0.2 %  -0.1 %  +0.0 %
=========  =======  ======  ======  ======  ======

=========  =======  ======  ======  ======  ======
Sv         0 %      2 %     5 %     10 %    20 %
=========  =======  ======  ======  ======  ======
4          +174 %   -14 %   -5.1 %  -6.2 %  -6.6 %
5          +87 %    -9.1 %  -3.2 %  -3.8 %  -4.4 %
10         -31 %    -1.8 %  -0.7 %  -0.9 %  -1.0 %
20         -24 %    -0.4 %  -0.2 %  -0.2 %  -0.2 %
=========  =======  ======  ======  ======  ======

Sin amortiguamiento nada quita la energia: el leve alargamiento del periodo
que dan las diferencias centrales se acumula ciclo a ciclo, y a periodos
cortos de registros largos (0.05 s en 100 s) el pico exacto cambia mucho
con el. A 0 % use precision 20 o mas y tome los periodos cortos con
cautela; de 2 % en adelante, 10 basta para Psa y Sa.

Examples
--------
>>> import espectro
>>> r = espectro.calcular([0.0, 100.0, 0.0, -50.0, 0.0], 0.01, [0.0, 0.05])
>>> [k for k in ('Psa', 'Sa', 't_Sa', 'precision') if k in r]
['Psa', 'Sa', 't_Sa', 'precision']
>>> round(float(r['Sa'][0]), 5), float(r['t_Sa'][0])  # T = 0: la aceleracion maxima, en g
(0.10197, 0.01)
>>> espectro.calcular([0.0, 100.0, 0.0], 0.01, 0.5, [0.02, 0.05])['Sd'].shape
(2, 1)
)";

constexpr const char* kDocCalcularVarios = R"(Espectros de varios registros, en paralelo.

Parameters
----------
registros : sequence of (array_like, float)
    Pares (aceleracion en cm/s2, dt en s).
periodos : float or array_like de una dimension
    Los mismos periodos para todos, en s.
amortiguamiento, precision : optional
    Como en `calcular`.
trabajos : int, optional
    Cuantos a la vez, un entero positivo; None (por omision), uno por
    nucleo de los que el proceso puede usar (su afinidad). El GIL se suelta
    mientras calculan.
apilar : bool, optional
    Un solo dict cuyas columnas tienen un primer eje de registros
    (registros, periodos), o (registros, amortiguamientos, periodos).

Returns
-------
list of dict, or dict
    Uno por registro, como los da `calcular`, en el orden dado; con
    ``apilar``, uno con todos.

Raises
------
TypeError, ValueError
    Como `calcular`, nombrando el registro ("registro 5: ..."), antes o
    despues de calcular.

Examples
--------
>>> import espectro
>>> rs = espectro.calcular_varios([([0.0, 50.0, 0.0], 0.01), ([0.0, -80.0, 0.0], 0.02)], [0.1])
>>> len(rs), rs[1]['periodo'].tolist()
(2, [0.1])
>>> espectro.calcular_varios([([0.0, 50.0, 0.0], 0.01)] * 3, [0.1, 0.2], apilar=True)['Psa'].shape
(3, 2)
)";

constexpr const char* kDocRespuesta = R"(La respuesta de un oscilador en el tiempo.

Las historias que el motor integra para un periodo, en sus propios puntos
de integracion: sus picos son, bit a bit, Sd, Sv y Sa de `calcular` en ese
periodo, y el instante de cada uno su ``t_Sd``, ``t_Sv``, ``t_Sa``.

Parameters
----------
aceleracion : array_like de una dimension
    Aceleracion del terreno en cm/s2.
dt : float
    Intervalo entre muestras en s.
periodo : float
    El periodo del oscilador en s, positivo.
amortiguamiento, precision : float, optional
    Como en `calcular`; uno solo.

Returns
-------
dict
    ``t`` (s), ``u`` (desplazamiento relativo, m), ``v`` (velocidad
    relativa, m/s) y ``a`` (aceleracion total de la masa, g), arreglos
    float64 de un valor por punto; ``periodo``, ``amortiguamiento``,
    ``precision`` y ``paso`` (h, s).

Raises
------
TypeError, ValueError
    Como `calcular`, y un periodo que no sea positivo.

Examples
--------
>>> import numpy as np
>>> import espectro
>>> a = [0.0, 100.0, 0.0, -100.0, 0.0]
>>> r = espectro.respuesta(a, 0.01, 0.05)
>>> bool(np.max(np.abs(r['u'])) == espectro.calcular(a, 0.01, 0.05)['Sd'][0])
True
)";

constexpr const char* kDocLeerRegistro =
    R"(Un registro en cualquier formato que lee convertir-registro.

Parameters
----------
ruta : str or os.PathLike
    El archivo, de cualquier formato que lea convertir-registro (PEER AT2,
    K-NET, KiK-net, ESM, COSMOS, CSMIP, GeoNet, el archivo estandar
    mexicano, RENADIC, USGS SMC, BHRC, AFAD, CWA, USC, y el .bbp del
    Broadband Platform, cuyas componentes son N-S, E-W y U-D), o un archivo
    de aceleraciones de espectro (Aceleracion.dat: una linea de
    identificacion, el intervalo y un numero por linea) leido como lo lee
    el programa; el formato se reconoce por el contenido, y un archivo que
    no es de ninguno (un binario, una tabla de columnas) es un ValueError.
componente : int or str, optional
    Su numero (desde 1) o su nombre como lo da el encabezado (N00E, 360,
    HNE); obligatoria en un archivo de varias.
quitar_media : bool, optional
    Resta a cada valor la media del registro, exactamente en las unidades
    del archivo, como ``convertir-registro --quitar-media``.

Returns
-------
tuple
    (aceleracion en cm/s2 como numpy.ndarray, dt en s, identificacion).

Raises
------
FileNotFoundError, OSError
    Como ``open``: un archivo que no existe, una carpeta, sin permiso.
ValueError
    Con los rechazos de convertir-registro: formato desconocido, archivo
    cortado, componente que el archivo no tiene, varias sin elegir una.

Warns
-----
RuntimeWarning
    Los avisos del programa sobre un archivo de aceleraciones.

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

constexpr const char* kDocRotD = R"(Espectro de un par de componentes horizontales, girado cada grado.

Integra cada componente como `calcular` (el mismo paso, los mismos puntos),
combina sus desplazamientos relativos en cada punto de integracion, y para
cada angulo k = 0, 1, ..., 179 grados toma el pico en el tiempo de
``|u1 cos k + u2 sin k|``, como Psa. Es el calculo de ``espectro --rotd
--sin-limites``: los mismos numeros que su salida_rotd.csv con la misma
precision.

Parameters
----------
h1, h2 : array_like de una dimension
    Las dos componentes horizontales en angulo recto, en cm/s2, con un
    mismo intervalo; la mas corta se toma en reposo tras su final.
dt : float
    Intervalo entre muestras en s, positivo.
periodos : float or array_like de una dimension
    Periodos en s; 0 da los picos de las muestras mismas.
amortiguamiento, precision : float, optional
    Como en `calcular` (un amortiguamiento; precision 10 por omision).
percentiles : sequence of float, optional
    Los RotDnn que dar, de 0 a 100; 0, 50 y 100 siempre.
trabajos : int, optional
    Cuantos hilos toman los periodos, como en `calcular`.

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
TypeError, ValueError
    Como `calcular`, y un percentil fuera de 0 a 100.

Examples
--------
>>> import numpy as np
>>> import espectro
>>> t = np.arange(0, 4, 0.01)
>>> a = 100 * np.sin(2 * np.pi * t) * np.exp(-t)
>>> r = espectro.rotd(a, a, 0.01, [0.5, 1.0])  # dos componentes iguales
>>> [round(float(x), 6) for x in r['rotd100'] / r['psa_h1']]  # raiz de 2
[1.414214, 1.414214]
>>> r['angulo_rotd100'].tolist()
[45, 45]
)";

constexpr const char* kDocRotDVarios = R"(Espectros de varios pares, en paralelo.

Parameters
----------
pares : sequence of (array_like, array_like, float)
    Ternas (h1 en cm/s2, h2 en cm/s2, dt en s).
periodos : float or array_like de una dimension
    Los mismos periodos para todos, en s.
amortiguamiento, precision, percentiles : optional
    Como en `rotd`.
trabajos : int, optional
    Cuantos a la vez, un entero positivo; None (por omision), uno por
    nucleo de los que el proceso puede usar (su afinidad). El GIL se suelta
    mientras calculan.

Returns
-------
list of dict
    Uno por par, como los da `rotd`, en el orden dado.

Raises
------
TypeError, ValueError
    Como `rotd`, nombrando el par ("par 2: ...").
)";

constexpr const char* kDocEspectroObjetivo = R"(Un espectro objetivo en unos periodos, en g.

El de ``escalar-registros --objetivo``: los mismos numeros.

Parameters
----------
forma : str or os.PathLike
    Un archivo de dos columnas, periodo (s) y Sa (g), periodos crecientes
    y valores positivos, interpolado en log-log y nunca extrapolado; o el
    espectro elastico de una norma, ``norma:clave=valor,...`` (la norma y
    las claves en mayusculas o minusculas):
    - ``asce7:SDS=..,SD1=..,TL=..[,mce]``: ASCE 7-16 11.4.6 (mce: 1.5
      veces, 11.4.7); SDS > 0 y SD1 > 0 en g, TL en s mayor que SD1/SDS.
    - ``ec8:tipo=1|2,suelo=A..E,ag=..[,xi=0.05]``: EN 1998-1 3.2.2.2, ag en
      g (> 0), xi una fraccion de 0 a menos de 1; definido hasta 4 s. Los
      suelos S1 y S2 piden un estudio especial.
    - ``nch433:zona=1|2|3,suelo=A..E[,I=1]``: NCh433 con el DS 61; el
      suelo F pide un estudio de sitio.
    - ``e030:zona=1|2|3|4,suelo=S0..S3[,U=1]``: E.030-2018; S4 pide un
      estudio de sitio.
    - ``nsr10:Aa=..,Av=..,suelo=A..E[,I=1]``: NSR-10 A.2.6, Fa y Fv
      interpolados en sus tablas; el suelo F pide un estudio de sitio.
    - ``cms:archivo=F,tstar=T,epsilon=E`` o ``cms:archivo=F,tstar=T,sa=S``:
      el espectro condicional medio (Baker 2011) del modelo F, un CSV
      ``periodo,mediana,sigma`` (Sa mediana en g, desviacion de ln Sa),
      interpolado linealmente en ln T; la correlacion de Baker y Jayaram
      (2008), de 0.01 a 10 s; epsilon, o la Sa(T*) en g que la da.
periodos : float or array_like
    En s.
sigma : bool, optional
    Con un espectro condicional, ademas su desviacion condicional de ln Sa,
    sigma(T) sqrt(1 - rho^2).

Returns
-------
numpy.ndarray, o (numpy.ndarray, numpy.ndarray) con ``sigma``
    Sa en g (y sigma).

Raises
------
ValueError
    Una norma desconocida, un parametro que falta o fuera de rango, un
    periodo fuera del archivo o del modelo, ``sigma`` de un objetivo que no
    la tiene.

Examples
--------
>>> import espectro
>>> espectro.espectro_objetivo('asce7:SDS=1,SD1=0.6,TL=8', [0.3, 1.2]).tolist()
[1.0, 0.5]
)";

constexpr const char* kDocEscalar = R"(Los factores de escala de una suite a un objetivo.

Los de ``escalar-registros``: el factor de cada espectro minimiza la media
de los cuadrados de ln(objetivo) - ln(f espectro) en los periodos del rango
(ln f es la media de ln(objetivo / espectro) alli); con ``criterio``, un
factor comun c >= 1, el menor que lleva la media de los espectros escalados
a al menos ``criterio`` veces el objetivo en cada periodo del rango.

Parameters
----------
espectros : sequence of array_like
    Un espectro por registro (Psa, RotD50... en g) en ``periodos``.
periodos : array_like
    En s, los mismos para todos, en cualquier orden (como los da
    `calcular`); un periodo repetido cuenta una vez.
objetivo : str or os.PathLike
    Como en `espectro_objetivo`.
rango : (float, float)
    T1 y T2 del ajuste, en s.
criterio : float, optional
    La fraccion del objetivo que la media debe alcanzar, mas de 0 y hasta
    2 (0.9, 1.17); se cumple hasta el ultimo bit: con los ``factor``, la
    media escalada es al menos ``criterio`` veces el objetivo en cada
    periodo del rango, se sume como se sume.

Returns
-------
dict
    ``factor_registro``, ``factor`` (el que aplicar, f c), ``ecm``,
    ``razon_min``, ``periodo_razon_min``, ``razon_max``,
    ``periodo_razon_max`` (arreglos, uno por espectro), ``factor_comun`` y
    ``periodo_criterio`` (donde el criterio obliga; None sin criterio).

Examples
--------
>>> import espectro
>>> r = espectro.escalar([[0.25, 0.25]], [0.5, 1.0], 'asce7:SDS=1,SD1=0.6,TL=8', (0.5, 1.0))
>>> round(float(r['factor'][0]), 6)  # la media geometrica de 0.6/0.25 y 1/0.25
3.098387
)";

constexpr const char* kDocMedidas =
    R"(Las medidas de un registro, exactas para la funcion lineal entre sus muestras.

Las de ``medidas-registro``: los mismos numeros que su medidas.csv. La
muestra i en t = i dt, de 0 a (n - 1) dt; v(0) = d(0) = 0, sin correccion
de linea base.

Parameters
----------
aceleracion : array_like de una dimension
    Aceleracion del terreno en cm/s2, como en `calcular`.
dt : float
    Intervalo entre muestras en s, positivo.
umbral : float, optional
    El de la duracion acotada, en g (0.05 por omision).
espectrales : bool, optional
    Con False no se integra el espectro: ``si_housner``, ``asi`` y ``tp``
    son NaN, y la llamada toma una pequena parte del tiempo (para los picos,
    Arias y las duraciones de muchos registros).
trabajos : int, optional
    Cuantos hilos toman los periodos de las intensidades espectrales, como
    en `calcular`.

Returns
-------
dict of float
    ``pga`` (g) y ``t_pga``; ``pgv`` (m/s), ``pgd`` (m) y sus instantes,
    exactos entre muestras; ``arias`` (m/s); ``t5``, ``t75``, ``t95`` (los
    instantes exactos de la curva de Husid), ``d5_75``, ``d5_95``,
    ``duracion_acotada`` (s); ``cav`` (m/s), ``cav_std`` (EPRI 1991, g s);
    ``si_housner`` (la integral de Psv de 0.1 a 2.5 s, m), ``asi`` (la de
    Psa de 0.1 a 0.5 s, g s), ``a_rms`` (entre t5 y t95, g), ``tm`` (Rathje
    et al. 1998, s; NaN sin amplitud de 0.25 a 20 Hz, como un registro
    constante) y ``tp`` (el periodo de la mayor Psa, s).

Raises
------
TypeError, ValueError
    Como `calcular`; y un registro de muestras todas cero, que no tiene
    duraciones.

Examples
--------
>>> import espectro
>>> m = espectro.medidas([0.0, 100.0, 0.0], 1.0)
>>> m['pgv'], round(m['t5'], 12)  # 1 m/s al final; t5 = 0.1 ** (1/3)
(1.0, 0.464158883361)
)";

constexpr const char* kDocFourier =
    R"(El espectro de amplitudes de Fourier de un registro, y suavizado.

Parameters
----------
aceleracion : array_like de una dimension
    Aceleracion del terreno en cm/s2.
dt : float
    Intervalo entre muestras en s, positivo.
suavizado : float, optional
    El ancho de banda b del suavizado de Konno y Ohmachi (1998), 40 por
    omision.

Returns
-------
dict of numpy.ndarray
    ``frecuencia`` (j / (n dt), Hz, j = 0 .. n/2), ``amplitud``
    (|sum a_k exp(-2 pi i f k dt)| dt, m/s, por una FFT real de FFTW3 sin
    relleno) y ``amplitud_suavizada`` (sum W A / sum W sobre cada frecuencia
    positiva, a 1e-12 de las sumas; la frecuencia cero como esta).

Examples
--------
>>> import espectro
>>> espectro.fourier([0.0, 100.0, 0.0, 0.0], 0.5)['amplitud'].tolist()  # un impulso: plano
[0.5, 0.5, 0.5]
)";

constexpr const char* kDocProcesar =
    R"(Un registro sin corregir procesado como lo procesa procesar-registro.

Deshace la respuesta del instrumento (si se da), quita la media y la
tendencia, ahusa los extremos, rellena con ceros 1.5 N / f_hp segundos a cada
lado, filtra pasa banda sin fase (Butterworth de orden N en magnitud, -3 dB
en cada esquina) y corrige la linea base del desplazamiento con t^2 a t^6.

Parameters
----------
aceleracion : array_like de una dimension
    Aceleracion del terreno en cm/s2, sin corregir.
dt : float
    Intervalo entre muestras en s, positivo.
esquinas : (float, float), 'snr', 'magnitud' o None, optional
    Las esquinas en Hz (0 < f1 < f2, f2 bajo la frecuencia de Nyquist); 'snr',
    los bordes de la banda con senal/ruido de 3 o mas que contiene 0.2 a 5 Hz
    (necesita ``ruido``); 'magnitud', las de la tabla por magnitud (necesita
    ``magnitud``). None: las de la senal/ruido si se da ``ruido``, si no las
    de la magnitud.
ruido : float, optional
    Los primeros segundos del registro que son solo ruido (antes del sismo).
magnitud : float, optional
    La magnitud del sismo, de -2 a 10.
orden : int, optional
    El orden N del filtro, de 1 a 8 (4).
ahusado : float, optional
    La fraccion de la duracion ahusada en cada extremo, de 0 a 0.5 (0.05).
instrumento : (float, float), optional
    El periodo natural (s, hasta 1) y el amortiguamiento (fraccion del
    critico) del instrumento, para deshacer su respuesta.
recortar : bool, optional
    Quita el relleno (bandera 'recortado').

Returns
-------
dict
    ``a`` (el registro procesado, cm/s2, con su relleno), ``f_paso_alto`` y
    ``f_paso_bajo`` (Hz), ``relleno`` (s de ceros antes del registro),
    ``esquinas`` ('dadas', 'snr' o 'magnitud'), ``banderas`` (lista de
    textos: velocidad_final, desplazamiento_final, saturado, corto,
    snr_bajo, recortado) y, con ``ruido``, ``frecuencia``, ``ruido``,
    ``senal`` y ``snr``, los espectros suavizados de los que salen las
    esquinas. Los mismos numeros que procesar-registro.

Raises
------
ValueError
    Un valor fuera de su intervalo, esquinas que no se pueden tomar de lo que
    se dio, o una senal/ruido bajo 3 en la banda.

Examples
--------
>>> import espectro, numpy as np
>>> r = espectro.procesar(100 * np.sin(0.3 * np.arange(2000)), 0.01, esquinas=(0.5, 20))
>>> r['esquinas'], r['relleno'], len(r['a'])
('dadas', 12.0, 4410)
)";

constexpr const char* kDocSeleccionar =
    R"(N registros de una biblioteca cuyos espectros, escalados, siguen al objetivo.

La seleccion de ``seleccionar-registros``: cada registro escalado por su factor
de minimos cuadrados en los periodos del rango, los N mejores solos (a lo sumo
``por_sismo`` de un sismo), y luego cambios de a uno mientras alguno baje el
error del conjunto, e(S) = sum (m - ln objetivo)^2 + W sum (d - sigma)^2.

Parameters
----------
biblioteca : str, os.PathLike or pandas.DataFrame
    Un flatfile en la forma del de NGA-West2 de PEER (sus columnas ``Record
    Sequence Number``, ``EQID``, ``Earthquake Magnitude``, ``ClstD (km)``,
    ``Vs30 (m/s) selected for analysis``, ``Mechanism Based on Rake Angle`` y
    el RotD50 en g en ``T<periodo>S``), o un DataFrame con esas columnas.
objetivo : str or os.PathLike
    Una forma de objetivo, como en ``espectro_objetivo`` (tambien cms:...).
rango : (float, float)
    Los periodos, en s.
n : int
    Cuantos registros, de 1 a 1000.
factor_maximo : float, optional
    Factores entre 1/F y F (4).
por_sismo : int, optional
    A lo sumo K registros de un sismo (2; 0 sin limite).
filtros : dict, optional
    ``{"magnitud": (a, b), "distancia": (a, b), "vs30": (a, b), "mecanismo": [0, 3]}``,
    extremos incluidos; un valor que falta no pasa un filtro sobre el.
peso_sigma : float, optional
    El peso W de la dispersion (1 con un espectro condicional, si no 0).

Returns
-------
pandas.DataFrame
    Las columnas de seleccion.csv (``orden``, ``registro``, ``sismo``,
    ``magnitud``, ``distancia``, ``vs30``, ``factor``, ``desajuste``), y e(S) en
    ``attrs["desajuste"]``; los mismos numeros que el programa.

Raises
------
ValueError
    Menos candidatos que N (cuantos pasaron cada filtro), un limite por sismo
    que no deja N, un valor fuera de su intervalo, un flatfile que no lo es.
)";

constexpr const char* kDocHistorias = R"(La aceleracion, la velocidad, el desplazamiento y la curva de Husid.

Parameters
----------
aceleracion : array_like de una dimension
    Aceleracion del terreno en cm/s2.
dt : float
    Intervalo entre muestras en s, positivo.

Returns
-------
dict of numpy.ndarray
    En cada muestra: ``t`` (s), ``a`` (g), ``v`` (m/s) y ``d`` (m),
    integradas exactamente sobre cada tramo lineal desde el reposo, y
    ``husid`` (de 0 a 1).

Examples
--------
>>> import espectro
>>> espectro.historias([0.0, 100.0, 0.0], 1.0)['v'].tolist()
[0.0, 0.5, 1.0]
)";

constexpr const char* kDocDuctilidad =
    R"(El espectro inelastico de ductilidad constante de un registro.

El de ``espectro --ductilidad --sin-limites``: los mismos numeros que su
salida_inelastica.csv. Un oscilador de masa unitaria y periodo T, rigidez
inicial k = w^2, amortiguamiento viscoso c = 2 xi w y un resorte bilineal
con endurecimiento cinematico (fluencia fy, rigidez posterior alfa k),
integrado en forma exacta entre eventos bajo el registro lineal entre
muestras. Para cada ductilidad mu > 1, la mayor fy cuya ductilidad
max|u| / uy es mu (la regla de Chopra), con |mu(fy)/mu - 1| <= 0.001.

Parameters
----------
aceleracion : array_like de una dimension
    Aceleracion del terreno en cm/s2, como en `calcular`.
dt : float
    Intervalo entre muestras en s, positivo.
periodos : array_like o float
    Periodos en s, de 0 en adelante; 0 es el oscilador rigido.
mu : array_like o float
    Ductilidades, de 1 a 1e6; 1 es el sistema elastico.
amortiguamiento : float, optional
    Fraccion del amortiguamiento critico (0.05 por omision).
endurecimiento : float, optional
    La razon alfa entre la rigidez posterior a la fluencia y la inicial, de
    0 (elastoplastico, por omision) a menos de 1.
precision : float, optional
    La de `calcular`, para la Psa elastica contra la que se reduce.
trabajos : int, optional
    Cuantos hilos toman los periodos, como en `calcular`.

Returns
-------
dict of ndarray
    Las columnas de salida_inelastica.csv, cada una de forma (len(mu),
    len(periodos)): ``periodo``, ``mu``, ``cy`` (fy / (m g)), ``uy``
    (cy g / w^2, m), ``um`` (mu uy, m), ``ry`` (psa_elastica / cy),
    ``psa_elastica`` (g) e ``iteraciones`` (las integraciones que tomo la
    busqueda de fy; enteros).

Raises
------
TypeError, ValueError
    Como `calcular`; mu menor que 1, endurecimiento fuera de [0, 1), o
    valores que no son finitos: ValueError.

Warns
-----
RuntimeWarning
    Un periodo cuya busqueda no alcanzo la tolerancia.

Examples
--------
>>> import numpy as np, espectro
>>> pulso = np.r_[0.0, np.full(1000, -75.0)]  # 0.75 m/s2 durante 10 s
>>> r = espectro.ductilidad(pulso, 0.01, 1.0, [1, 2], amortiguamiento=0.0)
>>> r['cy'].shape
(2, 1)
>>> # Elastoplastico sin amortiguamiento bajo un escalon p0: mu = 1 / (2 (1 - p0 / fy)),
>>> # fy = 1 m/s2 para mu = 2.
>>> round(float(r['cy'][1, 0]) * 9.80665, 2)
1.0
)";

constexpr const char* kDocAjustar = R"(Un registro ajustado al espectro objetivo en un rango de periodos.

El de ``ajustar-registro``: los mismos numeros que su Aceleracion_ajustada.dat
y su ajuste.csv. El registro se escala primero por el factor de minimos
cuadrados de logaritmos (el de escalar-registros), sus bandas que pasan el
objetivo en mas de 1.5 % se bajan enteras en su DFT, y se le agregan, en cada
iteracion, ondiculas en el tiempo (Al Atik y Abrahamson 2010) donde cada
periodo de una grilla fina tiene su pico, dentro de su movimiento fuerte;
tras cada una se corrige su linea base, de modo que termina en reposo. Un
RuntimeWarning avisa de un factor fuera de 0.25 a 4, de un objetivo de norma
a otro amortiguamiento y de un registro ajustado que se parece poco a su
semilla (correlacion menor que 0.78 con ella, o su D5-95 a mas de 60 % del
de ella).

Parameters
----------
aceleracion : array_like de una dimension
    Aceleracion del terreno en cm/s2, como en `calcular`.
dt : float
    Intervalo entre muestras en s, positivo.
objetivo : str o (array_like, array_like)
    La forma de un objetivo como la toma escalar-registros (un archivo de
    dos columnas o el espectro de una norma, 'asce7:SDS=1,SD1=0.6,TL=8'), o
    un par (periodos en s, Sa en g), interpolado en log-log.
rango : (float, float)
    T1 y T2 en s, dentro de los periodos del objetivo, T1 de 2 dt en
    adelante: nunca se extrapola ni se recorta.
amortiguamiento : float, optional
    Fraccion del critico, mayor que 0 y menor que 1 (0.05 por omision).
iteraciones : int, optional
    A lo sumo cuantas (30 por omision).

Returns
-------
dict
    ``a``, el registro ajustado en cm/s2 (las mismas muestras que la
    semilla); ``periodo``, ``objetivo``, ``original`` y ``ajustado``, los
    de ajuste.csv (s, g); ``factor``; ``iteraciones``; ``desajuste_maximo`` y
    ``desajuste_medio`` (|espectro/objetivo - 1| en la grilla).

Raises
------
TypeError, ValueError
    Como `calcular`; un rango fuera del objetivo o por debajo de 2 dt, un
    objetivo que no lo es: ValueError.

Examples
--------
>>> import numpy as np, espectro
>>> t = np.arange(2000) * 0.01
>>> a = 100 * np.sin(2 * np.pi * 2 * t) * np.exp(-((t - 8) / 3) ** 2)
>>> r = espectro.ajustar(a, 0.01, ([0.05, 5.0], [0.5, 0.5]), (0.1, 3.0))
>>> r['a'].shape, r['desajuste_maximo'] < 0.1
((2000,), True)
)";

constexpr const char* kDocAjustarPar = R"(Un par de componentes ajustado: su RotD100 o RotD50 al objetivo.

El de ``ajustar-registro --medida=rotd100`` (o rotd50): los mismos numeros
que su H1_ajustada.dat, H2_ajustada.dat y ajuste.csv. El par se ajusta junto
(Montejo 2021): cada ondicula se agrega a las dos componentes en la direccion
en que el par tiene su pico en ese periodo; para el RotD50, en la del angulo
de su menor valor central, cuyo pico es el que las ondiculas mueven.

Parameters
----------
h1, h2 : array_like de una dimension
    Las dos componentes horizontales en cm/s2, cada una de su largo (la
    mas corta en reposo tras su fin).
dt : float
    Intervalo entre muestras en s, uno para las dos.
objetivo : str o (array_like, array_like)
    Como en `ajustar`.
rango : (float, float)
    Como en `ajustar`.
medida : str, optional
    'rotd100' (por omision) o 'rotd50'.
amortiguamiento : float, optional
    Como en `ajustar`.
iteraciones : int, optional
    Como en `ajustar`.

Returns
-------
dict
    ``h1`` y ``h2`` ajustadas (cm/s2), y las demas claves de `ajustar`, con
    la medida del par.

Raises
------
TypeError, ValueError
    Como `ajustar`; una medida que no es 'rotd100' ni 'rotd50': ValueError.
)";
