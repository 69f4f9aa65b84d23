# Brimlo: `make play` to build and start the game, `make test` to build and run every test.
.PHONY: deps release asan tsan play test test-asan test-tsan bench bench-smoke format clean web web-deps serve-web test-web test-web-replays

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 20

deps:
	@scripts/install-deps.sh

build/release/build.ninja: | deps
	cmake --preset release

build/asan/build.ninja: | deps
	cmake --preset asan

build/tsan/build.ninja: | deps
	cmake --preset tsan

release: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS)

asan: deps build/asan/build.ninja
	cmake --build --preset asan -j $(JOBS)

# Only the tests that run threads are built with the thread sanitizer.
tsan: deps build/tsan/build.ninja
	cmake --build --preset tsan -j $(JOBS)

# With a display the game opens its window; without one the game runs headless and walks the app
# states once, printing each step (said first, before the build).
play:
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	echo "play: no display (DISPLAY and WAYLAND_DISPLAY are unset), so this builds and runs the headless tour (brimlo-sim --tour) instead of the window"; fi
	@$(MAKE) --no-print-directory release
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then ./build/release/bin/brimlo; \
	else ./build/release/bin/brimlo-sim --tour; fi

test: release
	ctest --preset release

test-asan: asan
	ASAN_OPTIONS=detect_leaks=1 ctest --preset asan
	scripts/run-fuzzers.sh build/asan/bin $(FUZZ_SECONDS)

test-tsan: tsan
	ctest --preset tsan

bench: release
	./build/release/bin/brimlo-bench --benchmark_out=build/release/bench.json --benchmark_out_format=json

# Every benchmark once, briefly: it fails when any of them reports an error (its figure would no
# longer be measured). The figures of so short a run mean nothing.
BENCH_SMOKE_SECONDS ?= 0.001
bench-smoke: release
	./build/release/bin/brimlo-bench --benchmark_min_time=$(BENCH_SMOKE_SECONDS) --benchmark_repetitions=1

# The browser build. Its libraries are built once into $(BRIMLO_WEB_DEPS) by scripts/build-web-deps.sh
# (a clean clone starts with the folder empty); the page lands in build/web/.
BRIMLO_WEB_DEPS ?= $(CURDIR)/build/web-deps
WEB_JOBS ?= 4
WEB_PORT ?= 8080
# Emscripten's JavaScript optimiser needs Debian's node modules (node-acorn).
WEB_ENV = BRIMLO_WEB_DEPS=$(BRIMLO_WEB_DEPS) NODE_PATH=/usr/share/nodejs

web-deps:
	@$(WEB_ENV) scripts/build-web-deps.sh

build/web-build/build.ninja: | web-deps
	$(WEB_ENV) cmake --preset web -DBRIMLO_WEB_DEPS=$(BRIMLO_WEB_DEPS)

web: web-deps build/web-build/build.ninja
	$(WEB_ENV) cmake --build --preset web -j $(WEB_JOBS)
	@echo "web: the page is in build/web/ (make serve-web serves it)"

serve-web: web
	python3 scripts/serve-web.py --port $(WEB_PORT)

# Chromium (Debian's) and playwright-core (pinned in tests/web/package-lock.json, no browser
# download) drive the page headless; the native level tool gives the winning angle.
test-web: web release test-web-replays
	$(WEB_ENV) cmake --build --preset web -j $(WEB_JOBS) --target brimlo-levels
	@scripts/install-web-test.sh
	node tests/web/web-test.mjs

# The regression replays, played by the driver built with the browser's tool chain under node: each
# must verify against the digests the native build recorded.
test-web-replays: web
	$(WEB_ENV) cmake --build --preset web -j $(WEB_JOBS) --target brimlo-sim
	@for f in tests/replays/*.jsonl; do \
	  printf '%s: ' "$$(basename $$f .jsonl)"; \
	  out=$$($(WEB_ENV) node --no-experimental-fetch build/web-build/bin/brimlo-sim.js --replay $$f --verify) \
	    || { echo "$$out"; echo "test-web-replays: $$f differs in the browser build"; exit 1; }; \
	  echo "$$out" | tail -n 1; \
	done

format:
	find apps engine sdk game tests bench fuzz -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
