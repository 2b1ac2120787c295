# Every target installs what is missing first, so a fresh Debian machine needs nothing else.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
RELEASE_BUILD ?= build-release
FUZZ_SECONDS ?= 300
SOAK_FRAMES ?= 100000
SOAK_LEVELS ?= 200
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all deps configure build run test test-asan fuzz soak bench check-data install clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the program it runs, so the first run does not wait for the tests and benchmarks.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target kickback
	@scripts/run-game $(BUILD)/kickback

test: build
	$(BUILD)/kickback --check-data
	@scripts/with-display ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKB_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	@scripts/with-display ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The libFuzzer harnesses of fuzz/ (clang, with the sanitizers), each for FUZZ_SECONDS.
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKB_FUZZ=ON \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The soak under the sanitizers: SOAK_FRAMES frames of random touches over the game scene, then
# the bot through SOAK_LEVELS levels; fails on a sanitizer report, a stuck bot or growing
# resident memory (SOAK_CHECK_MEMORY=0: printed, not judged). The sanitizer's quarantine of
# freed memory is kept small, or its filling up would read as growth.
SOAK_CHECK_MEMORY ?= 1
soak: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKB_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target kickback_soak
	ASAN_OPTIONS=quarantine_size_mb=16 $(ASAN_BUILD)/soak/kickback_soak --frames $(SOAK_FRAMES) \
		--levels $(SOAK_LEVELS) --check-memory $(SOAK_CHECK_MEMORY)

bench: configure
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	@scripts/run-benchmarks $(BUILD)

check-data: build
	$(BUILD)/kickback --check-data

# PREFIX is where the game runs from; DESTDIR, when set, is a staging root put before it.
# The desktop entry and the metadata are validated before anything is copied. What is
# installed is a release build (no debug panel, no demo scene), built in its own directory.
install: deps
	desktop-file-validate packaging/*.desktop
	appstreamcli validate --no-net packaging/*.metainfo.xml
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DKB_DEVELOPMENT=OFF $(CMAKE_FLAGS)
	cmake --build $(RELEASE_BUILD) -j $(JOBS) --target kickback
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE_BUILD) --prefix "$(PREFIX)"

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(RELEASE_BUILD)

# The browser build (WebAssembly + WebGL2) into $(WEB_BUILD)/site: installs its toolchain and
# builds its libraries the first time. web-serve serves it on this machine only; test-web
# plays its first level in headless Chromium.
WEB_BUILD ?= build-web
WEB_PORT ?= 8080

.PHONY: web web-serve test-web
web:
	@JOBS=$(JOBS) scripts/build-web $(WEB_BUILD)

web-serve: web
	@echo "serving $(WEB_BUILD)/site on http://127.0.0.1:$(WEB_PORT)/"
	python3 -m http.server --bind 127.0.0.1 --directory $(WEB_BUILD)/site $(WEB_PORT)

test-web: web
	@scripts/test-web $(WEB_BUILD)/site
