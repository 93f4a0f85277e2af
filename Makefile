# Set-up on a fresh Debian 12 machine: `make run` opens the program, `make test` runs every test.
.PHONY: deps run test bench fuzz lint format build-dev build-release build-fuzz clean

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

deps:
	scripts/install-deps

build-dev: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

test: build-dev
	QT_QPA_PLATFORM=offscreen ctest --preset dev

run: build-release
	./build/release/src/ui/recipe-scaler

bench: build-release
	scripts/run-benchmarks

build-fuzz:
	scripts/install-deps --fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS seconds.
fuzz: build-fuzz
	scripts/run-fuzzers $(FUZZ_SECONDS)

# clang-tidy over src/, tests/ and bench/; any finding fails.
lint: deps
	scripts/install-deps --lint
	scripts/run-lint

# Formats every C++ file in place (.clang-format); make lint fails on any file left unformatted.
format:
	scripts/install-deps --lint
	git ls-files -- '*.cpp' '*.h' | xargs clang-format-14 -i

clean:
	rm -rf build
