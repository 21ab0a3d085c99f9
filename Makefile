# The two commands in the README. Each installs what is missing first.
PRESET ?= release
BUILD_DIR := build/$(PRESET)

.PHONY: all deps configure build run run-console test package bench clean

all: build

deps:
	@scripts/install-deps

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) --parallel

run: build
	$(BUILD_DIR)/window/tarvex

run-console: build
	$(BUILD_DIR)/console/tarvex-console

test: build
	ctest --preset $(PRESET) --parallel 2

package: build
	cd $(BUILD_DIR) && cpack
	@ls $(BUILD_DIR)/tarvex_*.deb

bench: build
	scripts/bench-console $(BUILD_DIR)/console/tarvex-console

clean:
	rm -rf build
