# The two commands a player or a developer needs: `make play` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test setup release debug bench check-content format clean soak fuzz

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
fuzz: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@bash scripts/fuzz.sh $(FUZZ_SECONDS) $(JOBS)

bench: release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

check-content: release
	./build/release/app/quillstone --check-content

format:
	@find engine game app tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
