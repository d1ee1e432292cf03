# SPDX-License-Identifier: MIT
# make run    build and start the program
# make test   build and run every test: Linux's, then Windows' under Wine,
#             then the WebAssembly suites under node
# make bench  build and run the benchmarks
# make windows        cross-build for Windows into build-windows/
# make bench-windows  the division's benchmark on Windows, under Wine
# make test-web       build for WebAssembly what needs no toolkit into
#                     build-web-tests/ and run its suites under node
# make bench-web      the division's benchmark in WebAssembly, under node
# make asan   build with AddressSanitizer and UBSan into build-asan/ and run every test there
# make install, make package   install into PREFIX; build a Debian package
# Each first installs the Debian packages it needs that are missing, by group
# (tools/install-deps GROUP): run, build, install: build; bench: build, bench;
# test: build, test, package, windows, wine, web; windows: windows; package:
# build, package; test-web, bench-web: web.
# Our builds treat warnings as errors (PRIEM_WERROR); a plain cmake does not.

BUILD ?= build
ASAN_BUILD ?= build-asan
WINDOWS_BUILD ?= build-windows
WEB_TESTS_BUILD ?= build-web-tests
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local

.PHONY: all deps deps-build deps-windows deps-web configure build run test test-linux test-windows test-web windows bench \
  bench-windows bench-web asan install package clean

all: build

deps: deps-build
deps-build:
	@tools/install-deps build
deps-windows:
	@tools/install-deps windows
deps-web:
	@tools/install-deps web

$(BUILD)/build.ninja: | deps-build
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DPRIEM_WERROR=ON

configure: deps-build $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/priemgetallen

# Every platform, whatever the others give: any failing fails the whole.
test:
	@status=0; \
	$(MAKE) --no-print-directory test-linux || status=1; \
	$(MAKE) --no-print-directory test-windows || status=1; \
	$(MAKE) --no-print-directory test-web || status=1; \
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

# Run under node with its fetch() off (cmake/Emscripten.cmake says why).
$(WEB_TESTS_BUILD)/build.ninja: | deps-web
	emcmake cmake -S . -B $(WEB_TESTS_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DPRIEM_WERROR=ON \
	  -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch"

test-web: deps-web $(WEB_TESTS_BUILD)/build.ninja
	cmake --build $(WEB_TESTS_BUILD) -j $(JOBS)
	ctest --test-dir $(WEB_TESTS_BUILD) --output-on-failure --timeout 300 -j $(JOBS)

bench-web: deps-web $(WEB_TESTS_BUILD)/build.ninja
	cmake --build $(WEB_TESTS_BUILD) --target priemgetallen-division -j $(JOBS)
	/usr/bin/node --no-experimental-fetch $(WEB_TESTS_BUILD)/bench/priemgetallen-division.js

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
	rm -rf $(BUILD) $(ASAN_BUILD) $(WINDOWS_BUILD) $(WEB_TESTS_BUILD)
