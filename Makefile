# SPDX-License-Identifier: MIT
# make run    build and start the program
# make test   build and run every test: Linux's, then Windows' under Wine
# make bench  build and run the benchmarks
# make windows        cross-build for Windows into build-windows/
# make bench-windows  the division's benchmark on Windows, under Wine
# make asan   build with AddressSanitizer and UBSan into build-asan/ and run every test there
# make install, make package   install into PREFIX; build a Debian package
# Each first installs the Debian packages it needs that are missing, by group
# (tools/install-deps GROUP): run, build, install: build; bench: build, bench;
# test: build, test, package, windows, wine; windows: windows; package: build,
# package.
# Our builds treat warnings as errors (PRIEM_WERROR); a plain cmake does not.

BUILD ?= build
ASAN_BUILD ?= build-asan
WINDOWS_BUILD ?= build-windows
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local

.PHONY: all deps deps-build deps-windows configure build run test test-linux test-windows windows bench bench-windows asan install package clean

all: build

deps: deps-build
deps-build:
	@tools/install-deps build
deps-windows:
	@tools/install-deps windows

$(BUILD)/build.ninja: | deps-build
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DPRIEM_WERROR=ON

configure: deps-build $(BUILD)/build.ninja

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
	@tools/install-deps test package
	ctest --test-dir $(BUILD) --output-on-failure --timeout 300 -j $(JOBS)

$(WINDOWS_BUILD)/build.ninja: | deps-windows
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DPRIEM_WERROR=ON

windows: deps-windows $(WINDOWS_BUILD)/build.ninja
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

test-windows: windows
	@tools/install-deps test wine
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure --timeout 300 -j $(JOBS)

bench: build
	@tools/install-deps bench
	$(BUILD)/bench/priemgetallen-bench

# In the test run's Wine prefix, its server started and stopped around it.
WINEPREFIX_DIR = $(CURDIR)/$(WINDOWS_BUILD)/wineprefix
bench-windows: deps-windows $(WINDOWS_BUILD)/build.ninja
	@tools/install-deps wine
	cmake --build $(WINDOWS_BUILD) --target priemgetallen-division -j $(JOBS)
	tests/wine/prefix.sh start $(WINEPREFIX_DIR) >/dev/null
	@status=0; \
	tests/wine/run.sh $(WINEPREFIX_DIR) $(WINDOWS_BUILD)/bench/priemgetallen-division.exe || status=$$?; \
	tests/wine/prefix.sh stop $(WINEPREFIX_DIR); \
	exit $$status

asan:
	@tools/install-deps build test package
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRIEM_SANITIZE=ON -DPRIEM_BENCH=OFF \
	  -DPRIEM_WERROR=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure --timeout 600 -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	@tools/install-deps package
	cd $(BUILD) && cpack

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WINDOWS_BUILD)
