# SPDX-License-Identifier: MIT
# make run    build and start the program
# make test   build and run every test: Linux's, then Windows' under Wine
# make bench  build and run the benchmarks
# make windows        cross-build for Windows into build-windows/
# make bench-windows  the division's benchmark on Windows, under Wine
# make asan   build with AddressSanitizer and UBSan into build-asan/ and run every test there
# make install, make package   install into PREFIX; build a Debian package

BUILD ?= build
ASAN_BUILD ?= build-asan
WINDOWS_BUILD ?= build-windows
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local

.PHONY: all deps configure build run test test-linux test-windows windows bench bench-windows asan install package clean

all: build

deps:
	@tools/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/priemgetallen

# Both platforms, whatever the first gives: either failing fails the whole.
test:
	@status=0; \
	$(MAKE) --no-print-directory test-linux || status=1; \
	$(MAKE) --no-print-directory test-windows || status=1; \
	exit $$status

test-linux: build
	ctest --test-dir $(BUILD) --output-on-failure --timeout 300 -j $(JOBS)

$(WINDOWS_BUILD)/build.ninja: | deps
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release

windows: deps $(WINDOWS_BUILD)/build.ninja
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

test-windows: windows
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure --timeout 300 -j $(JOBS)

bench: build
	$(BUILD)/bench/priemgetallen-bench

# In the test run's Wine prefix, its server started and stopped around it.
WINEPREFIX_DIR = $(CURDIR)/$(WINDOWS_BUILD)/wineprefix
bench-windows: deps $(WINDOWS_BUILD)/build.ninja
	cmake --build $(WINDOWS_BUILD) --target priemgetallen-division -j $(JOBS)
	tests/wine/prefix.sh start $(WINEPREFIX_DIR) >/dev/null
	@status=0; \
	tests/wine/run.sh $(WINEPREFIX_DIR) $(WINDOWS_BUILD)/bench/priemgetallen-division.exe || status=$$?; \
	tests/wine/prefix.sh stop $(WINEPREFIX_DIR); \
	exit $$status

asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRIEM_SANITIZE=ON -DPRIEM_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure --timeout 600 -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	cd $(BUILD) && cpack

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WINDOWS_BUILD)
