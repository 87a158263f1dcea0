# Thin wrapper over CMake: every target installs what is missing first, so a fresh Debian 12
# machine needs nothing but these commands.
BUILD     ?= build
ASAN_BUILD ?= build-asan
WEB_BUILD ?= build-web
JOBS      ?= $(shell nproc)
CMAKE_GEN := -G Ninja

.PHONY: all bootstrap build run test bench test-sanitize soak format clean web-deps web web-serve test-web lighthouse

all: build

bootstrap:
	@tools/bootstrap.sh

$(BUILD)/build.ninja: | bootstrap
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: bootstrap $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Opens the game on its title screen (the engine showcase is build/tools/showcase/quilvane-showcase).
run: build
	$(BUILD)/shell/quilvane

# The label summary would name only the `sanitize` label, as if the sanitizers had run here.
test: build
	ctest --test-dir $(BUILD) --output-on-failure --no-label-summary -j $(JOBS)

bench: build
	cmake --build $(BUILD) --target run-benches

# The soak tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: bootstrap
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DQUILVANE_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) -L sanitize --output-on-failure -j $(JOBS)

# The monkey plays the whole game for SOAK_SECONDS (an hour by default) and prints its seed,
# the steps, the screens it saw and any failure with the steps before it.
SOAK_SECONDS ?= 3600
soak: build
	mkdir -p $(BUILD)/test-data/soak
	SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
	  XDG_DATA_HOME=$(abspath $(BUILD))/test-data/soak QUILVANE_SOURCE_DIR=$(CURDIR) \
	  QUILVANE_BINARY_DIR=$(abspath $(BUILD)) QUILVANE_SOAK_SECONDS=$(SOAK_SECONDS) \
	  $(BUILD)/tests/game_soak/game_monkey_soak_test --gtest_filter='*MonkeySoak.*/0'

# The game as a web page in $(WEB_BUILD)/web/. The first run installs the web tools and builds
# the libraries into ~/.cache/quilvane-web/ (tools/web/build-deps.sh says what it changes).
web-deps: bootstrap
	@tools/web/build-deps.sh

$(WEB_BUILD)/build.ninja: | web-deps
	cmake -S . -B $(WEB_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=MinSizeRel \
	  -DCMAKE_TOOLCHAIN_FILE=tools/web/toolchain.cmake

web: web-deps $(WEB_BUILD)/build.ninja
	cmake --build $(WEB_BUILD) -j $(JOBS) --target web

web-serve: web
	node tools/web/serve.mjs $(WEB_BUILD)/web $(or $(PORT),8080)

# Checks the web build's daily puzzles and share codes against the native tool's, plays the page
# in headless Chromium, compares its screens (also of the player's puzzles and share codes) with
# the native runner's, keeps today's puzzle's history and shares its line, plays it as a phone
# would, opens it in two tabs, and carries progress from one browser context to another: one
# file after the other in this order, every file run whatever the one before did, the failed
# ones named at the end.
WEB_TESTS := daily play share history phone two_tabs teacher access transfer
test-web: web build
	cmake --build $(WEB_BUILD) -j $(JOBS) --target quilvane-http-probe quilvane-daily-probe
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	@failed=""; for t in $(WEB_TESTS); do \
	  out=$(WEB_BUILD)/test-web; [ $$t = two_tabs ] && out=$(WEB_BUILD)/test-web-two-tabs; \
	  echo "== tests/web/$$t.test.mjs"; \
	  QUILVANE_WEB_PAGE=$(WEB_BUILD)/web QUILVANE_HEADLESS=$(BUILD)/tools/headless/quilvane-headless \
	    QUILVANE_SOLVE=$(BUILD)/tools/quilvane-solve QUILVANE_TEST_OUT=$$out \
	    node --test --test-reporter=spec tests/web/$$t.test.mjs || failed="$$failed tests/web/$$t.test.mjs"; \
	done; \
	if [ -n "$$failed" ]; then echo "make test-web: failed:$$failed"; exit 1; fi; \
	echo "make test-web: every file passed"

# Lighthouse's mobile run against the page as served, failing below the goals (tests/web/
# lighthouse.mjs); the reports stay in $(WEB_BUILD)/lighthouse/. LIGHTHOUSE_RUNS=3 by default.
lighthouse: web
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	QUILVANE_LIGHTHOUSE_OUT=$(WEB_BUILD)/lighthouse node tests/web/lighthouse.mjs $(WEB_BUILD)/web \
	  $(or $(LIGHTHOUSE_RUNS),3)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD)
