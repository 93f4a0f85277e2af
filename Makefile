# Set-up on a fresh Debian 12 machine: `make run` opens the program, `make test` runs every test.
.PHONY: deps run test bench stress package fuzz lint format build-dev configure-release build-fuzz clean

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

deps:
	scripts/install-deps

build-dev: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

configure-release: deps
	cmake --preset release

test: build-dev
	QT_QPA_PLATFORM=offscreen ctest --preset dev

# Builds the program alone (not the tests or the benchmarks) and opens it; its store is
# build/release/src/ui/recipes.json, which `make clean` keeps.
run: configure-release
	cmake --build --preset release -j $(JOBS) --target recipe-scaler
	./build/release/src/ui/recipe-scaler

bench: configure-release
	scripts/install-deps --bench
	cmake --build --preset release -j $(JOBS) --target bench/all
	scripts/run-benchmarks

# The shared store under a sync tool: writer processes, a tool that renames its own file over the
# store, and a checker of their journals; three runs of about 20 s. Fails when more than 1% of the
# tool's replaces were lost on either side.
stress: configure-release
	cmake --build --preset release -j $(JOBS) --target stress_shared_store
	./build/release/bench/store/stress_shared_store 3

# A Debian package of the optimised program in build/package/ (install it with `apt install ./FILE.deb`).
package: configure-release
	cmake --build --preset release -j $(JOBS) --target recipe-scaler
	cpack --config build/release/CPackConfig.cmake -B build/package
	@ls build/package/*.deb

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

# Removes the build folders but keeps the recipes saved in them: every recipes.json and every
# recipes.json.unreadable-N copy stays where it is, with the folders that lead to it.
clean:
	@if [ -d build ]; then \
	  find build -depth ! -type d ! -name recipes.json ! -name 'recipes.json.unreadable-*' -delete; \
	  find build -depth -type d -empty -delete; \
	  find build -type f -print 2>/dev/null | sed 's/^/kept /'; \
	fi; true
