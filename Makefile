# The whole set-up: `make run` and `make test`. CMake builds out of source in build/.
BUILD   ?= build
EJEMPLO := examples/elcentro-1940-ns
PREFIX  ?= /usr/local

.PHONY: all build run test test-san fuzz bench bench-build bench-rivales install clean docs mutar python

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$$(nproc)

# What the build needs from Debian's packages, installed when missing.
DEPENDENCIAS := tools/dependencias.sh

# Runs on a scratch copy of the example so that examples/ stays clean, then draws it.
run:
	$(DEPENDENCIAS)
	$(MAKE) build
	rm -rf $(BUILD)/ejemplo && mkdir -p $(BUILD)/ejemplo
	cp $(EJEMPLO)/Datos.dat $(EJEMPLO)/Aceleracion.dat $(BUILD)/ejemplo/
	cd $(BUILD)/ejemplo && ../espectro > consola.txt; echo "espectro: exit status $$?"
	cat $(BUILD)/ejemplo/salida.dat
	cd $(BUILD)/ejemplo && ../graficar-espectro
	@echo "Picture of the spectrum: $(BUILD)/ejemplo/espectro.svg"

# The Python module under build/python (import espectro with PYTHONPATH there).
python: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$$(nproc) --target espectro_python

test:
	$(DEPENDENCIAS) --pruebas
	$(MAKE) build
	@if grep -q '^ESPECTRO_PRUEBAS:INTERNAL=\(0\|OFF\|FALSE\|\)$$' $(BUILD)/CMakeCache.txt; then \
	  echo "make test needs GoogleTest: on Debian, apt-get install libgtest-dev" \
	       "(and libbenchmark-dev for make bench), then make clean test"; exit 1; fi
	cd $(BUILD) && ctest --output-on-failure -j$$(nproc)

# The pictures of the README, drawn again from the tests' El Centro record:
# the three views, and three dampings in one picture.
DOCS_CASO := tests/casos/elcentro
docs: build
	$(BUILD)/graficar-espectro $(DOCS_CASO)/salida.dat docs/elcentro-1940-ns.svg
	$(BUILD)/graficar-espectro --log $(DOCS_CASO)/salida.dat -o docs/elcentro-1940-ns-log.svg
	$(BUILD)/graficar-espectro --tripartito $(DOCS_CASO)/salida.dat \
	  -o docs/elcentro-1940-ns-tripartito.svg
	for xi in 2 5 10; do \
	  rm -rf $(BUILD)/docs/$$xi && mkdir -p $(BUILD)/docs/$$xi && \
	  cp $(DOCS_CASO)/Aceleracion.dat $(BUILD)/docs/$$xi/ && \
	  sed "s/^0.05$$/0.$$(printf %02d $$xi)/" $(DOCS_CASO)/Datos.dat > $(BUILD)/docs/$$xi/Datos.dat; \
	done
	$(BUILD)/espectro -q $(BUILD)/docs/2 $(BUILD)/docs/5 $(BUILD)/docs/10
	$(BUILD)/graficar-espectro --tripartito $(BUILD)/docs/2/salida.dat $(BUILD)/docs/5/salida.dat \
	  $(BUILD)/docs/10/salida.dat -o docs/elcentro-1940-ns-amortiguamientos.svg

# Every fault a test is named for, made one at a time in a scratch copy:
# reports any that the suite does not catch. Not part of make test.
mutar:
	tools/mutar.sh

# The programs and their manual pages under PREFIX (make install PREFIX=$$HOME/.local).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) build-san build-fuzz build-bench

# The whole test suite again, under AddressSanitizer and UBSan.
test-san:
	$(MAKE) test BUILD=build-san CMAKE_FLAGS="$(CMAKE_FLAGS) -DESPECTRO_SANITIZE=ON"

# A short coverage-guided run over arbitrary input files: the run itself,
# then the AT2 converter, the record-format readers and the results-file
# reader, a quarter of the time each.
FUZZ_SECONDS ?= 60
FUZZ_PARTE = $$(( $(FUZZ_SECONDS) / 4 + 1 ))
fuzz:
	cmake -S . -B build-fuzz $(CMAKE_FLAGS) -DCMAKE_CXX_COMPILER=clang++ -DESPECTRO_FUZZ=ON
	cmake --build build-fuzz -j$$(nproc) --target fuzz_corrida fuzz_at2 fuzz_registro fuzz_graficar
	for f in corrida:semillas at2:semillas-at2 registro:semillas-registro graficar:semillas-graficar; do \
	  objetivo=$${f%%:*}; semillas=$${f#*:}; mkdir -p build-fuzz/corpus-$$objetivo; \
	  ./build-fuzz/fuzz_$$objetivo -max_total_time=$(FUZZ_PARTE) -timeout=120 -rss_limit_mb=4096 \
	    -print_final_stats=1 build-fuzz/corpus-$$objetivo fuzz/$$semillas || exit 1; \
	done

# Speed at full capacity (Google Benchmark), then the whole program as a process.
bench-build:
	$(DEPENDENCIAS) --pruebas libbenchmark-dev
	cmake -S . -B build-bench $(CMAKE_FLAGS) -DESPECTRO_BENCH=ON
	cmake --build build-bench -j$$(nproc) --target medir espectro escalar-registros medidas-registro \
	  ajustar-registro convertir-registro procesar-registro seleccionar-registros

# The program as it was before the one-pass engine, built from its commit,
# so that both are timed in the same run.
ANTERIOR ?= b208a51
build-bench/anterior/espectro:
	rm -rf build-bench/anterior-fuente && mkdir -p build-bench/anterior-fuente
	git archive $(ANTERIOR) | tar -x -C build-bench/anterior-fuente
	cmake -S build-bench/anterior-fuente -B build-bench/anterior-build > /dev/null
	cmake --build build-bench/anterior-build -j$$(nproc) --target espectro
	mkdir -p build-bench/anterior && cp build-bench/anterior-build/espectro $@

# The program before one long record's periods ran on every core and the
# pair's spectrum came, built likewise.
PREVIA ?= 5d33197
build-bench/previa/espectro:
	rm -rf build-bench/previa-fuente && mkdir -p build-bench/previa-fuente
	git archive $(PREVIA) | tar -x -C build-bench/previa-fuente
	cmake -S build-bench/previa-fuente -B build-bench/previa-build -DESPECTRO_PYTHON=OFF > /dev/null
	cmake --build build-bench/previa-build -j$$(nproc) --target espectro
	mkdir -p build-bench/previa && cp build-bench/previa-build/espectro $@

bench: bench-build build-bench/anterior/espectro build-bench/previa/espectro
	ESPECTRO_ANTERIOR=$(CURDIR)/build-bench/anterior/espectro \
	  ESPECTRO_PREVIA=$(CURDIR)/build-bench/previa/espectro ./build-bench/medir \
	  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	if [ -f build-bench/python/interprete ]; then \
	  PYTHONPATH=build-bench/python "$$(cat build-bench/python/interprete)" bench/python_bench.py \
	    tests/casos; fi
	if [ -f build-bench/python/interprete ]; then \
	  PYTHONDONTWRITEBYTECODE=1 "$$(cat build-bench/python/interprete)" bench/procesamiento_bench.py \
	    build-bench/procesar-registro; \
	  PYTHONDONTWRITEBYTECODE=1 "$$(cat build-bench/python/interprete)" bench/seleccion_bench.py \
	    build-bench/seleccionar-registros tests/casos/nga-west2/flatfile-extracto.csv; fi
	$(MAKE) --no-print-directory bench-rivales

# espectro beside the libraries engineers use for the same jobs, each run on
# the same input in this run; the table also in build/rivales.csv. The
# peers' packages are installed when they can be: a peer that still cannot
# run is a row that says so, not a stopped bench.
PARES ?= $(CURDIR)/../shared/peers
DATOS ?= $(CURDIR)/../shared/data
bench-rivales: bench-build
	-$(DEPENDENCIAS) --pruebas python3-scipy python3-numba python3-joblib python3-rich \
	  python3-matplotlib
	mkdir -p $(BUILD)
	PYTHONDONTWRITEBYTECODE=1 PYTHONPATH=$(CURDIR)/build-bench/python:$(CURDIR)/bench \
	  "$$(cat build-bench/python/interprete)" \
	  bench/rivales.py build-bench "$(PARES)" "$(DATOS)" $(BUILD)/rivales.csv
