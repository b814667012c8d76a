# The project's front door. `make run` and `make test` do all set-up themselves.
BUILD ?= build
JOBS ?= $(shell nproc)
# Test entries run at once. Most of a test's time is spent waiting (servers,
# child windows, timers): `make test TEST_JOBS=$$((2 * $(nproc)))` is the
# loaded run every test must also pass.
TEST_JOBS ?= $(JOBS)
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=Release
# Paths under the checkout hash the same in any clone, so ccache serves them.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := true

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(TEST_JOBS) --timeout 600

run: build
	scripts/run-local $(BUILD)

# Builds the benchmarks (optimised, as the product) and what they start, then runs them.
bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target run_benchmarks

clean:
	rm -rf $(BUILD)
