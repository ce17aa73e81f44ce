#!/usr/bin/env bash
# Makes, one at a time in a scratch copy, the faults the tests are named
# for, and reports every fault the test suite does not catch. Exit status 1
# when one survives. Usage: tools/mutar.sh (or make mutar).
set -uo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
copia=$(mktemp -d /tmp/espectro-mutar-XXXXXX)
trap 'rm -rf "$copia"' EXIT
(cd "$raiz" && git ls-files -z | xargs -0 cp --parents -t "$copia")
cmake -S "$copia" -B "$copia/build" > /dev/null

# file | text as it stands | the fault | what the fault is
mutaciones=(
  "src/main.cpp|  std::signal(SIGPIPE, SIG_IGN);||a closed console kills the run"
  "src/calculo/constantes.h|6.2831852;|6.283185307179586;|the full 2 pi"
  "src/formato/salida_dat.h|kLargoLinea = 100;|kLargoLinea = 200;|lines read whole"
  "src/resultados/resultados.cpp|  return *p == '\\\\0';|  return true;|trailing text after a row"
  "src/calculo/respuesta.cpp|v[0] = (4.0 * u[1] + (-3.0) * u[0] - u[2]) / dosH;|v[0] = (u[1] - u[0]) / h;|first-order velocity at the start"
  "src/calculo/respuesta.cpp|v[N - 1] = (3.0 * u[N - 1] - 4.0 * u[N - 2] + u[N - 3]) / dosH;|v[N - 1] = (u[N - 1] - u[N - 2]) / h;|first-order velocity at the end"
  "src/calculo/nucleo_carriles.h|/ A - anterior * B - C * previo;|/ A - (anterior * B + C * previo);|a reassociated lane"
  "src/lectura/linea.cpp|error_ = errno != 0 ? errno : EIO;|(void)0;|a read error taken as the end"
  "src/lectura/linea.cpp|  numPendientes_ = 0;  // the whole mark: dropped||the byte-order mark read as text"
  "src/archivos/reemplazo.cpp|  const bool existe = modo == Modo::kReemplazar && lstat(destino.c_str(), &info) == 0;|  const bool existe = true; info.st_mode = 0;|results written in place"
  "src/dominio/registros.h|kMaximoDeltatAg = 0.1;|kMaximoDeltatAg = 1.5;|a long sample interval not named"
  "src/lectura/conver.cpp|kMaxCifras = 15;|kMaxCifras = 19;|an inexact fast decimal"
  "src/registros/at2.cpp|return alguna && (c.mantisa < minimo.mantisa|return false && (c.mantisa < minimo.mantisa|a cut last value converted"
  "src/calculo/cargas.cpp|    while (formadas_->formadas.load(std::memory_order_acquire) < bloque_.hasta - 1) {|    while (false) {|loads read before they are formed"
  "src/calculo/cargas.h|constexpr int kPuntosBloque = 2048;|constexpr int kPuntosBloque = 1 << 30;|the loads of a group in one array"
  "src/calculo/nucleo_carriles.h|      e = recuperar(l);|      e = empezar(b, A, B, C, c, w2, dosH);|a block that starts from rest"
  "src/dominio/modo.h|    c.muestras = kMaxMuestrasSinLimites;|    c.muestras = kMaxMuestras;|a whole record still cut at 8000"
  "src/formato/salida_dat.cpp|  return cifras - 1 - std::atoi(e + 1);|  return 3;|periods of a list with three decimals"
  "src/convertir/escritura.cpp|  if (!error.empty()) return false;|  error.clear();|a record replaced by its conversion"
  "src/convertir/destino.cpp|  if (forma) return \"\";|  return \"\";|any file replaced with -f"
  "src/convertir/carpetas.cpp|  if (!verificar(origen, reemplazar, lista, error)) return false;|  verificar(origen, reemplazar, lista, error);|the destinations of -c todas not checked first"
  "src/convertir/carpetas.cpp|      for (Plan& q : lista) limpiar(q);||the folders of a failed -c todas left behind"
  "src/convertir/entrada.cpp|  const bool marca = leidos == 3 && std::memcmp(inicio, kMarcaDeOrden, 3) == 0;|  const bool marca = false;|a byte-order mark read as the record"
  "src/programa/ejecucion.cpp|  if (!razon.empty()) return fallo(errores, antes, razon);||a results file written over an input"
  "src/programa/ejecucion.cpp|        borrarResultadoAnterior(enCarpeta(carpeta, kArchivoCsv), \"este 'salida.dat'\"));|        std::string());|a stale salida.csv left by a failed run"
  "src/graficar/graficar_espectro.cpp|  if (terminaEn(destinoReal, \".svg\")) return \"\";|  return \"\";|a picture through a link over the data file"
  "src/avisos.cpp|  } else if (DT > T0 && T0 > 0.0 && TF == T0) {|  } else if (false) {|a one-period grid typed T0 TF DT not named"
  "src/archivos/reemplazo.cpp|  while (creando.test_and_set(std::memory_order_acquire)) {|  while (false) {|a temporary created while the handler sweeps"
  "src/registros/conversion.cpp|  if (c.npts >= 0 && resultado.valores < c.npts) {|  if (false) {|a cut record converted"
  "src/registros/knet.cpp|  c.restarMedia = true;|  c.restarMedia = false;|K-NET counts kept with their offset"
  "src/avisos.cpp|kFraccionInicial = 0.1;|kFraccionInicial = 10.0;|a record not at rest not named"
  "src/formato/salida_csv.h|%.17g,%.17g,%.17g,%.17g,%.17g,%.17g|%.15g,%.15g,%.15g,%.15g,%.15g,%.15g|a CSV value that does not read back"
  "src/registros/renadic.cpp|  if (!renadic) {|  if (!renadic && renadic) {|an old CDMG volume 1 read as RENADIC"
  "src/registros/decimal.cpp|dividir(suma_, n_, exponente_ - 3)|dividir(suma_, n_, exponente_ - 2)|a mean kept to fewer decimals"
  "src/calculo/nucleo_carriles.h|        tomar(v, mayorV, menorV, punto, enMayorV, enMenorV);|        tomar(v, mayorV, menorV, siguiente, enMayorV, enMenorV);|the time of a velocity peak one point late"
  "src/python/interrumpible.cpp|  if (puntos < kPuntosLargo) {|  if (puntos == puntos) {|a long call that Ctrl-C does not stop"
  "src/python/comprobaciones.cpp|    if (wh >= 2.0) {|    if (false) {|an unstable period computed"
)

vivas=0
for m in "${mutaciones[@]}"; do
  IFS='|' read -r archivo texto falla nombre <<< "$m"
  destino="$copia/$archivo"
  cp "$destino" "$destino.orig"
  python3 - "$destino" "$texto" "$falla" <<'PY'
import sys
ruta, texto, falla = sys.argv[1], sys.argv[2].replace('\\\\', '\\'), sys.argv[3]
s = open(ruta).read()
if texto not in s:
    sys.exit("the text to change is not in " + ruta + ": " + texto)
open(ruta, "w").write(s.replace(texto, falla, 1))
PY
  if [ $? -ne 0 ]; then
    echo "NO APLICADA: $nombre"; vivas=1
  elif ! cmake --build "$copia/build" -j"$(nproc)" > "$copia/compilacion.log" 2>&1; then
    echo "NO COMPILA: $nombre: $(grep -m1 'error' "$copia/compilacion.log")"; vivas=1
  elif (cd "$copia/build" && timeout 600 ctest -j"$(nproc)" > /dev/null 2>&1); then
    echo "SOBREVIVE: $nombre ($archivo)"; vivas=1
  else
    echo "detectada: $nombre"
  fi
  mv "$destino.orig" "$destino"
  touch "$destino"  # older than its objects otherwise: they would keep the fault
done
exit $vivas
