# Thin wrapper over CMake: every target installs what is missing first, so a fresh Debian 12
# machine needs nothing but these commands.
BUILD     ?= build
ASAN_BUILD ?= build-asan
JOBS      ?= $(shell nproc)
CMAKE_GEN := -G Ninja

.PHONY: all bootstrap build run test bench test-sanitize format clean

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

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	cmake --build $(BUILD) --target run-benches

# The soak tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: bootstrap
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DQUILVANE_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) -L sanitize --output-on-failure -j $(JOBS)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
