# Two entry points for users: `make run` and `make test`. Each does its own set-up first.
BUILD ?= build
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The sanitizer and fuzz builds have fixed folders: the presets "asan" and "fuzz".
ASAN_BUILD := build-asan
TSAN_BUILD := build-tsan
FUZZ_BUILD := build-f
# Seconds per fuzz target: nine targets, six minutes in all in `make test`; an hour
# each with `make fuzz-long`.
FUZZ_SHORT ?= 38
FUZZ_SECONDS ?= 3600

.PHONY: setup configure build run package test test-long test-asan test-tsan fuzz-build fuzz-short fuzz-long bench format-check clean

setup:
	@bash scripts/setup.sh

configure: setup
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j2

run: build
	./$(BUILD)/src/app/telsom

# The Debian package $(BUILD)/telsom_<version>_<arch>.deb (cmake/Package.cmake), then
# lintian's verdict on it; the test package_layout checks its files.
package: build
	cmake --build $(BUILD) --target package
	lintian --fail-on error $(BUILD)/telsom_$$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' $(BUILD)/CMakeCache.txt)_$$(dpkg --print-architecture).deb

# Everything: the format check, the suite, the suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the tests without the window under ThreadSanitizer, a
# short fuzz run, then the files over 4 GiB.
test: build
	$(MAKE) --no-print-directory format-check
	cd $(BUILD) && ctest --output-on-failure -j2 -LE long
	$(MAKE) --no-print-directory test-asan
	$(MAKE) --no-print-directory test-tsan
	$(MAKE) --no-print-directory fuzz-short
	$(MAKE) --no-print-directory test-long

test-long: build
	cd $(BUILD) && ctest --output-on-failure -L long

# Without the real-display test: under AddressSanitizer, libxkbcommon-x11 (not our
# code) reads past a buffer of its own while Qt connects to X. The window itself is
# covered here by the offscreen Qt Tests.
test-asan: setup
	@test -f $(ASAN_BUILD)/build.ninja || cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan -LE "long|e2e"

# The scan looks words up on a second thread and the fold works in two halves: the
# races those could hide show here. No window: Qt is not built for this sanitizer.
test-tsan: setup
	@test -f $(TSAN_BUILD)/build.ninja || cmake --preset tsan
	cmake --build --preset tsan
	ctest --preset tsan -LE "long|e2e"

fuzz-build: setup
	@test -f $(FUZZ_BUILD)/build.ninja || cmake --preset fuzz
	cmake --build --preset fuzz

fuzz-short: fuzz-build
	bash fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SHORT)

fuzz-long: fuzz-build
	bash fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Every C++ file as the checked-in .clang-format has it (Debian's clang-format 14).
format-check: setup
	bash scripts/check-format.sh

bench: build
	bash bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)
