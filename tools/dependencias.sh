#!/usr/bin/env bash
# Installs, from Debian's packages, what the build needs and is missing:
#   tools/dependencias.sh                 what `make run` builds with
#   tools/dependencias.sh --pruebas       and what `make test` runs with
#   tools/dependencias.sh --pruebas P...  and the packages P besides (CI's)
# As root it runs apt-get itself, with sudo where there is sudo; otherwise it
# prints the one apt-get line to run and fails, since a build that went on
# would stop later with a less useful message. ESPECTRO_SIN_APT=1 skips it,
# for a machine whose libraries came from elsewhere.
set -euo pipefail

compilar=(make cmake g++ libfftw3-dev)
# The module and its tests (pandas for espectro.seleccionar's tables), and strace for the
# tests of a failing read.
pruebas=(libgtest-dev pybind11-dev python3-dev python3-numpy python3-pytest python3-pandas strace)

paquetes=("${compilar[@]}")
if [ "${1:-}" = --pruebas ]; then
  shift
  paquetes+=("${pruebas[@]}" "$@")
fi

[ "${ESPECTRO_SIN_APT:-0}" = 1 ] && exit 0
if ! command -v dpkg-query > /dev/null; then
  echo "dependencias: not a Debian machine; the build needs: ${paquetes[*]}" >&2
  exit 0
fi

faltan=()
for p in "${paquetes[@]}"; do
  estado=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2> /dev/null || true)
  [ "$estado" = installed ] || faltan+=("$p")
done
[ ${#faltan[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  como=()
elif command -v sudo > /dev/null; then
  como=(sudo)
else
  echo "espectro needs Debian packages that are not installed; as root, run:" >&2
  echo "  apt-get update && apt-get install -y ${faltan[*]}" >&2
  exit 1
fi
echo "dependencias: installing ${faltan[*]}" >&2
"${como[@]}" apt-get update -q
"${como[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${faltan[@]}"
