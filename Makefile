# The two commands a player or a developer needs: `make play` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test setup release debug bench check-content format clean web serve-web test-web test-web-units soak fuzz

setup:
	@bash scripts/setup.sh

release: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

debug: setup
	@cmake --preset debug-asan >/dev/null
	@cmake --build --preset debug-asan -j $(JOBS)

play: release
	./build/release/app/quillstone $(ARGS)

test: debug
	ctest --preset debug-asan -j $(JOBS)

# The long soak under the sanitizers: SOAK battles over every scene and difficulty.
SOAK ?= 10000
soak: debug
	@bash scripts/soak.sh build/debug-asan/app/quillstone $(SOAK) $(JOBS)

# Every fuzz target for FUZZ_SECONDS each (clang and libFuzzer, a build of its own).
FUZZ_SECONDS ?= 600
fuzz:
	@bash scripts/setup.sh fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@bash scripts/fuzz.sh $(FUZZ_SECONDS) $(JOBS)

# Every benchmark five times over, alternating, with its spread; the start-up bench runs whole
# processes in rounds of its own. Windowed ones need a display (xvfb-run make bench).
BENCH_REPS ?= 5
bench: release
	@for b in build/release/bench/bench_*; do \
	  echo "== $$b"; \
	  case $$b in \
	    */bench_startup) $$b 15 ;; \
	    *) $$b --benchmark_repetitions=$(BENCH_REPS) --benchmark_enable_random_interleaving=true ;; \
	  esac; \
	done
	@echo "== bench/idle_cpu.sh (menu, then a planning phase)"
	@bench/idle_cpu.sh build/release/app/quillstone
	@bench/idle_cpu.sh build/release/app/quillstone --scene World1-1-1 --seed 1

check-content: release
	./build/release/app/quillstone --check-content

# The browser build, in build/web/site: the first run installs emscripten and builds the
# libraries from Debian's sources (some 5 minutes), later runs only the game.
web:
	@JOBS=$(JOBS) bash scripts/web/build.sh

HOST ?= 127.0.0.1
PORT ?= 8080
serve-web: web
	node web/serve.mjs build/web/site $(PORT) $(HOST)

# The web build in headless Chromium (installed for this target only), and the same battles
# compared with the desktop build.
test-web: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target quillstone
	@JOBS=$(JOBS) bash scripts/web/build.sh --with-browser
	node web/test/smoke.mjs build/web/site build/web/test-web
	node web/test/same_battle.mjs build/web/site build/release/app/quillstone

# The engine and game unit tests built for the browser's toolchain, run under node.
test-web-units:
	@JOBS=$(JOBS) bash scripts/web/unit_tests.sh

format:
	@find engine game app tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
