# Thin entry points over the CMake presets; each target installs what it needs first. `play` and
# `test` are the README's ./scripts/play and ./scripts/test, which need no make of their own.
JOBS ?= $(shell nproc)

.PHONY: deps play serve test test-asan test-clang test-browser release bench fuzz format format-check clean

deps:
	@scripts/install-deps test

play:
	JOBS=$(JOBS) ./scripts/play

# The game in a web browser on this machine; it prints the address to open. SERVE_ARGS passes
# serve's flags, such as --port 0.
SERVE_ARGS ?=
serve:
	JOBS=$(JOBS) ./scripts/play --serve $(SERVE_ARGS)

test:
	JOBS=$(JOBS) ./scripts/test

test-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

# The page of `overmatch serve` played by Debian's chromium; screenshots and the report are kept
# under build/browser. No browser is downloaded: the tests drive the system's.
test-browser: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)
	cd tests/browser && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
	cd tests/browser && npx playwright test

# The same tests built by the other compiler, which catches what one of them lets through.
test-clang: deps
	cmake --preset clang >/dev/null
	cmake --build --preset clang -j $(JOBS)
	ctest --preset clang

# Every target of the optimised build, as a user builds it: its warnings do not stop it.
release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

# On one core (the last unless BENCH_CPU names another), so that the figures are a single
# core's and the process never migrates; BENCH_ARGS passes options such as
# --benchmark_filter=Crowd.
BENCH_CPU ?= $(shell expr $$(nproc) - 1)
BENCH_ARGS ?=
bench: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target overmatch_bench
	taskset -c $(BENCH_CPU) ./build/release/bench/overmatch_bench $(BENCH_ARGS)

FUZZ_SECONDS ?= 20
fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	@for target in content script pack interpreter profile language answer; do \
	  work=build/fuzz/corpus-$$target; rm -rf $$work; mkdir -p $$work; cp fuzz/corpus/$$target/* $$work/; \
	  if [ -x scripts/fuzz-seeds-$$target ]; then scripts/fuzz-seeds-$$target $$work; fi; \
	  echo "fuzzing $$target for $(FUZZ_SECONDS) s"; \
	  ./build/fuzz/fuzz/fuzz_$$target -max_total_time=$(FUZZ_SECONDS) -print_final_stats=0 $$work || exit 1; \
	done

# Every C++ file of the repository, formatted by its .clang-format.
FORMATTED = git ls-files -z -- '*.h' '*.cpp' | xargs -0
format: deps
	$(FORMATTED) clang-format-14 -i

format-check: deps
	$(FORMATTED) clang-format-14 --dry-run --Werror

clean:
	rm -rf build
