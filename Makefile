# Set-up, build, play, test, install and package. Each target installs the
# Debian packages it needs first (as root) or prints the line to run.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# Seconds per fuzz target: `make fuzz` searches, `make test` only replays and
# takes a short look.
FUZZ_SECONDS ?= 60
FUZZ_SMOKE_SECONDS ?= 4
# `make test` builds with warnings as errors, its fuzz build too; other builds do not.
FUZZ_WERROR ?= OFF
CRASH_TRIALS ?= 300
# Game seconds of `make soak`: eight game hours.
SOAK_SECONDS ?= 28800

# Building and playing.
PLAY_PACKAGES := g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-mixer-dev libepoxy-dev \
  libbullet-dev librecast-dev libimgui-dev libstb-dev libsqlite3-dev nlohmann-json3-dev \
  libspdlog-dev libpng-dev fonts-dejavu-core
# The tests add their frameworks, the save inspector and a virtual display;
# the benchmarks are built with them (not run), so a change cannot break them unseen.
TEST_PACKAGES := $(PLAY_PACKAGES) libgtest-dev libgmock-dev libbenchmark-dev sqlite3 xvfb xauth
BENCH_PACKAGES := $(PLAY_PACKAGES) libbenchmark-dev
# dpkg-shlibdeps works out the package's runtime dependencies.
PACKAGE_PACKAGES := $(PLAY_PACKAGES) dpkg-dev file
FUZZ_PACKAGES := $(PLAY_PACKAGES) clang
# The browser build: Debian's emscripten, the tools that unpack and generate
# the libraries' sources, and the headers of the header-only libraries.
WEB_PACKAGES := $(PLAY_PACKAGES) emscripten dpkg-dev tcl libfmt-dev
WEB_TEST_PACKAGES := $(WEB_PACKAGES) chromium
# Where `make serve` listens: HOST=0.0.0.0 lets a phone on the same network in.
HOST ?= 127.0.0.1
PORT ?= 8080

# $(call need,PACKAGES): install what is missing, or say how to.
define need
@missing=""; for p in $(1); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
if [ -n "$$missing" ]; then \
  if [ "$$(id -u)" = 0 ]; then \
    echo "Installing:$$missing"; \
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing >/dev/null || exit 1; \
  else \
    echo "Missing packages. Run:"; echo "  sudo apt-get install$$missing"; exit 1; \
  fi; \
fi
endef

# libFuzzer comes with clang; without it the fuzzing steps are skipped.
HAVE_LIBFUZZER = printf 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }\n' | \
  clang++ -x c++ -fsanitize=fuzzer - -o /dev/null >/dev/null 2>&1

.PHONY: play test build deps install package fuzz fuzz-build crash bench clean autoplay soak web serve web-test web-bench node node-packages

deps:
	$(call need,$(PLAY_PACKAGES))

build: deps
	@cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DSHOPFRONT_TESTS=OFF -DSHOPFRONT_BENCH=OFF >/dev/null
	@cmake --build build -j $(JOBS) --target shopfront

play: build
	./build/bin/shopfront $(ARGS)

# `make install PREFIX=DIR` (DESTDIR is honoured too).
install: build
	cmake --install build --prefix $(PREFIX)

package:
	$(call need,$(PACKAGE_PACKAGES))
	@cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DSHOPFRONT_TESTS=OFF -DSHOPFRONT_BENCH=OFF >/dev/null
	@cmake --build build -j $(JOBS) --target shopfront
	cd build && cpack
	@ls build/*.deb

test:
	$(call need,$(TEST_PACKAGES))
	@cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSHOPFRONT_SANITIZE=ON -DSHOPFRONT_BENCH=ON \
	  -DSHOPFRONT_WERROR=ON >/dev/null
	@cmake --build build-test -j $(JOBS)
	cd build-test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)
	@if $(HAVE_LIBFUZZER); then $(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_SMOKE_SECONDS) FUZZ_WERROR=ON; \
	else echo "Fuzzing skipped: clang with libFuzzer is not installed (apt-get install clang)."; fi
	@if [ "$$(id -u)" = 0 ] || { command -v emcc && command -v chromium && command -v npm; } >/dev/null 2>&1; then \
	  $(MAKE) --no-print-directory web-test; \
	else echo "Browser test skipped: run as root once, or apt-get install emscripten chromium npm dpkg-dev tcl libfmt-dev."; fi

# node and npm, for the browser test's driver and `make serve`: whatever node
# the machine has, else Debian's.
node:
	@command -v node >/dev/null && command -v npm >/dev/null || $(MAKE) --no-print-directory node-packages
node-packages:
	$(call need,nodejs npm)

# The browser build in build-web/bin (see web/); the libraries it needs are
# built once from Debian's source packages into ~/.cache/shopfront-web.
web:
	$(call need,$(WEB_PACKAGES))
	@JOBS=$(JOBS) bash web/build.sh

# Serves the browser build at http://$(HOST):$(PORT)/.
serve: web node
	node web/test/serve.mjs build-web/bin $(PORT) $(HOST)

# Plays the browser build in headless Chromium by touch (web/test).
web-test: node
	$(call need,$(WEB_TEST_PACKAGES))
	@JOBS=$(JOBS) bash web/build.sh
	@bash web/test/run.sh

# The browser build's speed beside the native one's, its download size and
# its time to the first store frame (web/test/bench.mjs).
web-bench: node
	$(call need,$(WEB_TEST_PACKAGES) $(BENCH_PACKAGES) xvfb xauth)
	@cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DSHOPFRONT_TESTS=OFF >/dev/null
	@cmake --build build-bench -j $(JOBS) --target bench_render
	@JOBS=$(JOBS) bash web/build.sh
	@cd web/test && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null && node bench.mjs

# One game hour of the autoplay bot from a fresh save on seeds 1-3, checked every game minute, under the sanitizers (opt-in: it takes minutes).
autoplay:
	$(call need,$(TEST_PACKAGES))
	@cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSHOPFRONT_SANITIZE=ON -DSHOPFRONT_BENCH=ON >/dev/null
	@cmake --build build-test -j $(JOBS) --target test_e2e_autoplay
	./build-test/bin/test_e2e_autoplay --gtest_also_run_disabled_tests --gtest_filter='*OneGameHour*'

# Eight game hours of autoplay under the sanitizers, checked every game minute
# (books, units, shoppers that stopped moving) with the memory once an hour;
# fails on a fault, a sanitizer report, or memory that grew by more than a
# tenth after the second hour (the sanitizer's quarantine of freed memory fills
# during the first two). Opt-in: it takes hours.
soak:
	$(call need,$(TEST_PACKAGES))
	@cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSHOPFRONT_SANITIZE=ON -DSHOPFRONT_BENCH=ON >/dev/null
	@cmake --build build-test -j $(JOBS) --target shopfront
	@rm -rf build-test/soak && mkdir -p build-test/soak/save
	SHOPFRONT_AUTOPLAY_CHECK=1 ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ./build-test/bin/shopfront --headless --save-dir build-test/soak/save --autoplay --seconds $(SOAK_SECONDS) \
	  --seed 1 >build-test/soak/soak.log 2>build-test/soak/errors.log; echo "exit $$?" >>build-test/soak/soak.log
	@grep -E '^autoplay (fault|rss|end)|^exit' build-test/soak/soak.log
	@grep -q '^exit 0$$' build-test/soak/soak.log && grep -q 'faults 0$$' build-test/soak/soak.log \
	  && ! grep -qE 'runtime error|AddressSanitizer|LeakSanitizer' build-test/soak/errors.log \
	  && awk '/^autoplay rss/ { mib = $$4; if (++n == 2) base = mib } END { if (base && mib > base * 1.1) { print "memory grew from " base " to " mib " MiB"; exit 1 } }' build-test/soak/soak.log

fuzz-build:
	$(call need,$(FUZZ_PACKAGES))
	@cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DSHOPFRONT_FUZZ=ON -DSHOPFRONT_TESTS=OFF -DSHOPFRONT_BENCH=OFF -DSHOPFRONT_WERROR=$(FUZZ_WERROR) >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzzers

# Each target starts from its corpus in fuzz/corpus/NAME; what it finds new
# goes to build-fuzz/corpus/NAME, a crash to build-fuzz/crashes/.
fuzz: fuzz-build
	@mkdir -p build-fuzz/crashes; status=0; \
	for f in build-fuzz/bin/fuzz_*; do name=$${f##*/fuzz_}; \
	  mkdir -p build-fuzz/corpus/$$name; echo "== fuzz $$name ($(FUZZ_SECONDS) s)"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=0 -artifact_prefix=build-fuzz/crashes/$$name- \
	    build-fuzz/corpus/$$name fuzz/corpus/$$name 2>build-fuzz/$$name.log \
	    && tail -1 build-fuzz/$$name.log || { tail -40 build-fuzz/$$name.log; status=1; }; \
	done; exit $$status

# Kills the game at random moments of a scripted day and checks the save after
# each restart; fails when a kill loses anything (`make test` runs a few trials
# and only reports losses).
crash:
	$(call need,$(TEST_PACKAGES))
	@cmake -S . -B build-crash -G Ninja -DCMAKE_BUILD_TYPE=Release -DSHOPFRONT_BENCH=OFF >/dev/null
	@cmake --build build-crash -j $(JOBS) --target test_crash_loop
	SHOPFRONT_CRASH_TRIALS=$(CRASH_TRIALS) SHOPFRONT_CRASH_STRICT=1 ./build-crash/bin/test_crash_loop

bench:
	$(call need,$(BENCH_PACKAGES))
	@cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DSHOPFRONT_TESTS=OFF >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bin/bench_*; do echo "== $$b"; $$b; done
	@echo "== build-bench/bin/bench_render, two rasteriser threads (a two-core machine)"
	@LP_NUM_THREADS=2 build-bench/bin/bench_render --benchmark_filter='BM_StoreFrame/(0|2|5|7)/'

clean:
	rm -rf build build-test build-bench build-fuzz build-crash build-web
