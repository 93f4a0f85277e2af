# Set-up on a fresh Debian 12 machine: `make run` opens the program, `make test` runs every test.
.PHONY: deps run test bench build-dev build-release clean

JOBS ?= $(shell nproc)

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

clean:
	rm -rf build
