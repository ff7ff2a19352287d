# Set-up, build, play and test. `make play` and `make test` install what is missing first.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
PACKAGES := g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-mixer-dev libepoxy-dev \
  libbullet-dev librecast-dev libimgui-dev libstb-dev libsqlite3-dev sqlite3 nlohmann-json3-dev \
  libspdlog-dev libgtest-dev libgmock-dev libbenchmark-dev libpng-dev fonts-dejavu-core xvfb xauth

.PHONY: play test build deps bench clean autoplay

deps:
	@missing=""; for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing >/dev/null || exit 1; \
	  else \
	    echo "Missing packages. Run:"; echo "  sudo apt-get install$$missing"; exit 1; \
	  fi; \
	fi

build: deps
	@cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DSHOPFRONT_TESTS=OFF -DSHOPFRONT_BENCH=OFF >/dev/null
	@cmake --build build -j $(JOBS) --target shopfront

play: build
	./build/bin/shopfront $(ARGS)

test: deps
	@cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSHOPFRONT_SANITIZE=ON -DSHOPFRONT_BENCH=OFF >/dev/null
	@cmake --build build-test -j $(JOBS)
	cd build-test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# One game hour of the autoplay bot from a fresh save, under the sanitizers (opt-in: it takes minutes).
autoplay: deps
	@cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSHOPFRONT_SANITIZE=ON -DSHOPFRONT_BENCH=OFF >/dev/null
	@cmake --build build-test -j $(JOBS) --target test_e2e_autoplay
	./build-test/bin/test_e2e_autoplay --gtest_also_run_disabled_tests --gtest_filter='*OneGameHour*'

bench: deps
	@cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DSHOPFRONT_TESTS=OFF >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bin/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build build-test build-bench
