# Front door: `make play` and `make test` do everything, including installing packages.
JOBS ?= $(shell nproc)
GAME_ARGS ?=
PREFIX ?= /usr/local
DESTDIR ?=
# How long `make test` runs each fuzzer.
FUZZ_SECONDS ?= 15

.PHONY: play test test-shuffled build install package bench fuzz web-check web serve-web test-web deps clean

deps:
	@tools/install-deps

build: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEMBERTIDE_TESTS=OFF -DEMBERTIDE_BENCH=OFF
	cmake --build build/release -j $(JOBS) --target embertide

play: build
	./build/release/embertide $(GAME_ARGS)

test: deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DEMBERTIDE_SANITIZE=ON -DEMBERTIDE_BENCH=OFF
	cmake --build build/test -j $(JOBS)
	cd build/test && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest --output-on-failure -j $(JOBS) --timeout 600
	$(MAKE) package JOBS=$(JOBS)
	$(MAKE) fuzz JOBS=$(JOBS)
	tools/fuzz-run build/fuzz $(FUZZ_SECONDS)
	$(MAKE) test-web JOBS=$(JOBS) WEB_NATIVE=build/test

# Three shuffled orders of every test program as one process each (make test runs one order of most).
test-shuffled: deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DEMBERTIDE_SANITIZE=ON -DEMBERTIDE_BENCH=OFF
	cmake --build build/test -j $(JOBS)
	cd build/test && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp EMBERTIDE_TEST=1 GTEST_REPEAT=3 sh -c \
	  'for t in $$(find tests -type f -name "et_test_*" -perm -u+x | sort); do echo "$$t"; \
	    $$t --gtest_shuffle --gtest_random_seed=$${SEED:-1} --gtest_brief=1 || exit 1; done'

# A player's build: no build-tree paths inside, resources found next to the binary in share/embertide.
RELEASE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=Release -DEMBERTIDE_TESTS=OFF -DEMBERTIDE_BENCH=OFF -DEMBERTIDE_DEV_PATHS=OFF

install: deps
	cmake -S . -B build/install $(RELEASE_FLAGS) -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build build/install -j $(JOBS)
	DESTDIR=$(DESTDIR) cmake --install build/install --strip

package: deps
	cmake -S . -B build/package $(RELEASE_FLAGS) -DCMAKE_INSTALL_PREFIX=/usr
	cmake --build build/package -j $(JOBS)
	cd build/package && cpack -G DEB
	tools/install/check-package build/package/package/embertide_*.deb build/package . \
	  $$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/package/CMakeCache.txt)

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DEMBERTIDE_TESTS=OFF -DEMBERTIDE_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/*/bench_*; do [ -x "$$b" ] && echo "== $$b" && "$$b"; done

fuzz:
	@tools/install-deps --fuzz
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEMBERTIDE_TESTS=OFF -DEMBERTIDE_BENCH=OFF -DEMBERTIDE_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS) --target fuzzers

# Shared code must keep compiling with the browser toolchain (clang 14, libc++ 13).
web-check:
	@tools/install-deps --web
	tools/web/check-portability -j $(JOBS)

# The browser build into build/web/. The sounds and font subsets come from a desktop build
# (WEB_NATIVE, configured here when missing); the C libraries are built with emcc once, in build/web-deps.
WEB_NATIVE ?= build/release
WEB_PORT ?= 8016
WEB_HOST ?= 127.0.0.1
web:
	@tools/install-deps
	@tools/install-deps --web
	tools/web/build-thirdparty build/web-deps $(JOBS)
	@[ -f $(WEB_NATIVE)/build.ninja ] || cmake -S . -B $(WEB_NATIVE) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEMBERTIDE_TESTS=OFF -DEMBERTIDE_BENCH=OFF
	cmake --build $(WEB_NATIVE) -j $(JOBS) --target et_sounds et_fonts
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DEMBERTIDE_WEB_OUT=$(CURDIR)/build/web -DEMBERTIDE_WEB_DEPS=$(CURDIR)/build/web-deps \
	  -DEMBERTIDE_NATIVE_RESOURCES=$(CURDIR)/$(WEB_NATIVE)/resources >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build build/web-build -j $(JOBS)

# The crypto vectors, the desktop's saves and the options' dates on the browser build's code (node), then the browser test
# (tests/web/play.mjs): playwright-core from npm drives Debian's chromium over the page.
# The desktop build's picture of the same first-start screen is the reference for its colours.
test-web: web
	NODE_PATH=/usr/share/nodejs cmake --build build/web-build -j $(JOBS) --target et_web_tests
	cd build/web-build && node et_web_tests.js --gtest_shuffle
	@mkdir -p build/web-test && cp tests/web/package.json build/web-test/package.json
	cd build/web-test && npm install --no-audit --no-fund --loglevel=error
	cmake --build $(WEB_NATIVE) -j $(JOBS) --target embertide
	rm -rf build/web-test/desktop-data
	ASAN_OPTIONS=detect_leaks=0 $(WEB_NATIVE)/embertide --offscreen --windowed 780x1688 --seed 1 --data-dir build/web-test/desktop-data \
	  --screenshot build/web-test/desktop-first-start.png --at 6 >/dev/null
	tools/web/run-browser-test build/web-test/out build/web-test/desktop-first-start.png

# A plain static server (Python's http.server) on 127.0.0.1; WEB_HOST=0.0.0.0 lets a phone on the same network in.
serve-web:
	@[ -f build/web/index.html ] || { echo "No build/web/index.html yet: run make web first"; exit 1; }
	@echo "Open http://$(WEB_HOST):$(WEB_PORT)/ (Ctrl+C stops the server)"
	/usr/bin/python3 -m http.server $(WEB_PORT) --bind $(WEB_HOST) --directory build/web

clean:
	rm -rf build
