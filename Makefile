# Two commands set everything up on a fresh machine:
#   make run    installs the packages, builds and starts the game
#   make test   installs the packages, builds with sanitizers and runs every test
BUILD_RUN  ?= build/run
BUILD_TEST ?= build/test
JOBS       ?= $(shell nproc)

.PHONY: run test deps build-run build-test bench clean

deps:
	bash tools/install-deps.sh

build-run: deps
	cmake -S . -B $(BUILD_RUN) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDV_TESTS=OFF
	cmake --build $(BUILD_RUN) -j $(JOBS)

run: build-run
	$(BUILD_RUN)/source/drumvale

build-test: deps
	cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDV_SANITIZE=ON \
	  -DDV_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DCMAKE_C_FLAGS_DEBUG="-O1 -g"
	cmake --build $(BUILD_TEST) -j $(JOBS)

test: build-test
	cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS) -LE gl
	cd $(BUILD_TEST) && if ctest -N -L gl | grep -q 'Total Tests: [1-9]'; then \
	  xvfb-run -a ctest --output-on-failure -L gl; fi

bench: build-run
	$(BUILD_RUN)/benchmarks/drumvale_bench

clean:
	rm -rf build
