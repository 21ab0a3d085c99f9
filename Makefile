# The commands in the README. Each installs whatever Debian packages are
# missing first: make run and make build only what building and running
# need, the rest what their tests and tools need as well.
PRESET ?= app
BUILD_DIR := build/$(PRESET)
JOBS := $(shell nproc)
# Every build and test run below uses all of them.
export CMAKE_BUILD_PARALLEL_LEVEL := $(JOBS)
export CTEST_PARALLEL_LEVEL := $(JOBS)
# make fuzz: how long each fuzzer runs, in seconds.
FUZZ_SECONDS ?= 600

.PHONY: all deps deps-app deps-windows deps-package deps-web build run run-console windows web run-web check test test-release test-windows test-web test-asan test-fuzz package fuzz bench clean

all: build

deps:
	@scripts/install-deps app windows web test

deps-app:
	@scripts/install-deps app

deps-windows:
	@scripts/install-deps app windows

deps-package:
	@scripts/install-deps app windows package

deps-web:
	@scripts/install-deps app web

build: deps-app
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

run: build
	$(BUILD_DIR)/qt/tarvex

run-console: build
	$(BUILD_DIR)/console/tarvex-console

# The Windows executables, cross-built with MinGW-w64 into build/windows/.
windows: deps-windows
	cmake --preset windows
	cmake --build --preset windows

# The browser page in build/web/page/: static files for any web server.
web: deps-web
	cmake --preset web
	cmake --build --preset web

# Serves the page on this machine alone.
run-web: web
	@echo "tarvex: the page is at http://127.0.0.1:8000/ (Ctrl+C ends)"
	cd build/web/page && python3 -m http.server 8000 --bind 127.0.0.1

# The fast loop for a change to the core, the window's logic or the console:
# the unit tier of the optimised build (Qt offscreen, no display, no Wine,
# no browser), building what changed first; the Windows programs and the
# page are built too, where their toolchains are installed, so that a change
# that breaks them fails here, and the loop says which it left out.
# Installs nothing: make test (or make deps) does, once.
check:
	cmake --preset release
	cmake --build --preset release
	@if command -v x86_64-w64-mingw32-g++-posix >/dev/null; then \
	    cmake --preset windows >/dev/null && cmake --build --preset windows; \
	else echo "make check: the Windows programs left out: MinGW-w64 is not installed"; fi
	@if command -v em++ >/dev/null && command -v esbuild >/dev/null; then \
	    cmake --preset web >/dev/null && cmake --build --preset web; \
	else echo "make check: the page left out: emscripten or esbuild is not installed"; fi
	ctest --preset check

# Every test: the optimised build, the Windows executables under Wine, the
# page and the core in WebAssembly, the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a bounded fuzz run.
# Each group runs whatever became of the ones before it; then the totals of
# all, with every failure named. With CI set, as CI sets it, a test that ran
# nothing for want of a tool is a failure: there every tool is installed.
TEST_GROUPS := test-release test-windows test-web test-asan test-fuzz
test:
	@rm -f build/*/junit.xml
	@failed=; \
	for group in $(TEST_GROUPS); do $(MAKE) --no-print-directory $$group || failed="$$failed $$group"; done; \
	scripts/test-summary $(if $(CI),--skips-fail) $$(ls build/*/junit.xml 2>/dev/null) || failed="$$failed (totals)"; \
	if [ -n "$$failed" ]; then echo "make test: failed:$$failed"; exit 1; fi

# Each group is a workflow of CMakePresets.json: configure, build, test.
test-release test-windows test-web test-asan test-fuzz: test-%: deps
	cmake --workflow --preset $*

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz
	fuzz/run-fuzzer build/fuzz/fuzz/fuzz_number_conversion fuzz/corpus/number build/fuzz/long/number $(FUZZ_SECONDS)
	fuzz/run-fuzzer build/fuzz/fuzz/fuzz_console fuzz/corpus/console build/fuzz/long/console $(FUZZ_SECONDS)

# The Debian packages come from the optimised build without its tests, in
# build/app; they are for the release they are built on, and say so in their
# version (1.00+deb12 on Debian 12). With SIGNING_PKCS12=FILE (and
# SIGNING_PASSWORD_FILE=FILE, the file that holds its password), the Windows
# programs and package are signed; with SIGNING_TIMESTAMP_URL=URL,
# time-stamped by that RFC 3161 service too.
package: deps-package windows
	cmake --preset app
	cmake --build --preset app
	cd build/app && cpack
	cd build/windows && TARVEX_SIGNING_PKCS12="$(if $(SIGNING_PKCS12),$(abspath $(SIGNING_PKCS12)))" \
	    TARVEX_SIGNING_PASSWORD_FILE="$(if $(SIGNING_PASSWORD_FILE),$(abspath $(SIGNING_PASSWORD_FILE)))" \
	    TARVEX_SIGNING_TIMESTAMP_URL="$(SIGNING_TIMESTAMP_URL)" cpack
	@ls build/app/tarvex*_$$(cat build/app/packaging/deb-version)_amd64.deb build/windows/$$(cat build/windows/packaging/windows/package-name).zip build/windows/$$(cat build/windows/packaging/windows/package-name).msi

bench: deps windows web
	cmake --preset release
	cmake --build --preset release
	scripts/bench build/release build/windows build/web/page

clean:
	rm -rf build
