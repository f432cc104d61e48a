# Two commands set everything up on a fresh machine:
#   make run    installs the packages, builds and starts the game
#   make demo   the same for the engine's demonstration screen
#   make test   installs the packages, builds with sanitizers and runs every test
BUILD_RUN  ?= build/run
BUILD_TEST ?= build/test
JOBS       ?= $(shell nproc)
# ON makes every warning in our own code an error (CI sets it).
DV_WERROR  ?= OFF

.PHONY: run demo test deps build-run build-test bench fuzz clean

deps:
	bash tools/install-deps.sh

build-run: deps
	cmake -S . -B $(BUILD_RUN) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDV_TESTS=OFF -DDV_WERROR=$(DV_WERROR)
	cmake --build $(BUILD_RUN) -j $(JOBS)

run: build-run
	$(BUILD_RUN)/source/drumvale

demo: build-run
	$(BUILD_RUN)/source/drumvale-demo

build-test: deps
	cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDV_SANITIZE=ON -DDV_UNITY=ON -DDV_PCH=ON -DDV_WERROR=$(DV_WERROR) \
	  -DDV_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1"
	cmake --build $(BUILD_TEST) -j $(JOBS)

# Tests and benchmarks may run without a display: DRUMVALE_OFFSCREEN lets
# them fall back to SDL's offscreen driver (the game itself refuses to).
# LSAN_OPTIONS hides leaks inside system libraries (tools/lsan.supp), so
# the sanitizer build reports only our own. LeakSanitizer's exit-time scan
# now and then crashes its own tracer while driver threads wind down
# ("Tracer caught signal 11"), after every test has passed, and has done
# so twice running: a failing program gets two more runs, so a real
# failure still fails three times.
test: build-test
	cd $(BUILD_TEST) && DRUMVALE_OFFSCREEN=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp \
	  ctest --output-on-failure --repeat until-pass:3 -j $(JOBS) -LE gl
	cd $(BUILD_TEST) && if ctest -N -L gl | grep -q 'Total Tests: [1-9]'; then \
	  DRUMVALE_OFFSCREEN=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp \
	  xvfb-run -a ctest --output-on-failure --repeat until-pass:3 -j $(JOBS) -L gl; fi

bench: build-run
	DRUMVALE_OFFSCREEN=1 $(BUILD_RUN)/benchmarks/drumvale_bench

# The fuzz targets of tests/fuzz, with clang and libFuzzer; see docs/DEVELOPING.md.
BUILD_FUZZ ?= build/fuzz
fuzz:
	bash tools/install-deps.sh
	CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDV_FUZZ=ON \
	  -DDV_TESTS=OFF -DDV_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1"
	cmake --build $(BUILD_FUZZ) -j $(JOBS)

clean:
	rm -rf build
