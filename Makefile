# Top-level entry points. `make test` works on a fresh Debian machine as root.
# JOBS sets the number of parallel compile jobs (default: every core), e.g. `make test JOBS=2`.
BUILD_DIR   ?= build
BENCH_DIR   ?= build-bench
JOBS        ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build test bench bench-build run clean

all: build

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# A test that hangs (a modal window nobody closes) fails after 15 minutes instead of holding the run.
test: build
	cd $(BUILD_DIR) && ctest --output-on-failure --timeout 900 -j $(JOBS)

# Release build of the benchmark programs and what they load (bench-build, which .ci/run checks for
# warnings too; the program itself and the test-only libraries are left out);
# bench runs them all and ends with the table of the figures the issues asked for beside their
# goals (bench/goals.py).
bench-build: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DPZW_BUILD_TESTS=OFF -DPZW_BUILD_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(BENCH_DIR) -j $(JOBS) --target pzw_benchmarks

bench: bench-build
	python3 scripts/run-benchmarks.py $(BENCH_DIR)

# Builds and starts the program; PROJECT=<file.pzwc> opens a project file.
run: build
	$(BUILD_DIR)/bin/PZWCalculation $(PROJECT)

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR)
