# Thin entry points over the CMake presets; each target installs what it needs first.
JOBS ?= $(shell nproc)

.PHONY: deps play test test-asan bench fuzz clean

deps:
	@scripts/install-deps

build/dev/build.ninja: deps
	cmake --preset dev

play: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS) --target overmatch
	./build/dev/overmatch play

test: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev

test-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

bench: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target overmatch_bench
	./build/release/bench/overmatch_bench

clean:
	rm -rf build
