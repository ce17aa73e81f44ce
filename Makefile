# The whole set-up: `make run` and `make test`. CMake builds out of source in build/.
BUILD   ?= build
EJEMPLO := examples/elcentro-1940-ns
PREFIX  ?= /usr/local

.PHONY: all build run test clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$$(nproc)

# Runs on a scratch copy of the example so that examples/ stays clean.
run: build
	rm -rf $(BUILD)/ejemplo && mkdir -p $(BUILD)/ejemplo
	cp $(EJEMPLO)/Datos.dat $(EJEMPLO)/Aceleracion.dat $(BUILD)/ejemplo/
	cd $(BUILD)/ejemplo && ../espectro > consola.txt; echo "espectro: exit status $$?"
	cat $(BUILD)/ejemplo/salida.dat

test: build
	cd $(BUILD) && ctest --output-on-failure -j$$(nproc)

clean:
	rm -rf $(BUILD)
