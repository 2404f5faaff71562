# Front door: `make play` and `make test` do everything, including installing packages.
JOBS ?= $(shell nproc)
GAME_ARGS ?=
# How long `make test` runs each fuzzer.
FUZZ_SECONDS ?= 15

.PHONY: play test build bench fuzz web-check deps clean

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
	$(MAKE) fuzz JOBS=$(JOBS)
	tools/fuzz-run build/fuzz $(FUZZ_SECONDS)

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
