# Front door: `make play` and `make test` do everything, including installing packages.
JOBS ?= $(shell nproc)
GAME_ARGS ?=
PREFIX ?= /usr/local
DESTDIR ?=
# How long `make test` runs each fuzzer.
FUZZ_SECONDS ?= 15

.PHONY: play test build install package bench fuzz web-check deps clean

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

clean:
	rm -rf build
