# The commands in the README. Each installs whatever Debian packages are
# missing first.
PRESET ?= release
BUILD_DIR := build/$(PRESET)
JOBS := $(shell nproc)
# make fuzz: how long each fuzzer runs, in seconds.
FUZZ_SECONDS ?= 600

.PHONY: all deps build run run-console windows test test-release test-windows test-asan test-fuzz package fuzz bench clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) --parallel $(JOBS)

run: build
	$(BUILD_DIR)/window/tarvex

run-console: build
	$(BUILD_DIR)/console/tarvex-console

# The Windows executables, cross-built with MinGW-w64 into build/windows/.
windows: deps
	cmake --preset windows
	cmake --build --preset windows --parallel $(JOBS)

# Every test: the optimised build, the Windows executables under Wine, the
# whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and a bounded fuzz run.
test: test-release test-windows test-asan test-fuzz

test-release: deps
	cmake --preset release
	cmake --build --preset release --parallel $(JOBS)
	ctest --preset release --parallel $(JOBS)

test-windows: windows
	ctest --preset windows --parallel $(JOBS)

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan --parallel $(JOBS)
	ctest --preset asan --parallel $(JOBS)

test-fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz --parallel $(JOBS)
	ctest --preset fuzz --parallel $(JOBS)

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz --parallel $(JOBS)
	fuzz/run-fuzzer build/fuzz/fuzz/fuzz_number_conversion fuzz/corpus/number build/fuzz/long/number $(FUZZ_SECONDS)
	fuzz/run-fuzzer build/fuzz/fuzz/fuzz_console fuzz/corpus/console build/fuzz/long/console $(FUZZ_SECONDS)

package: build windows
	cd $(BUILD_DIR) && cpack
	cd build/windows && cpack
	@ls $(BUILD_DIR)/tarvex_*.deb build/windows/tarvex-1.00-win64.zip build/windows/tarvex-1.00-win64.exe

bench: deps
	cmake --preset release
	cmake --build --preset release --parallel $(JOBS)
	scripts/bench build/release

clean:
	rm -rf build
