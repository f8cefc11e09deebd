# Two entry points for users: `make run` and `make test`. Each does its own set-up first.
BUILD ?= build
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: setup configure build run test bench clean

setup:
	@bash scripts/setup.sh

configure: setup
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j2

run: build
	./$(BUILD)/src/app/telsom

test: build
	cd $(BUILD) && ctest --output-on-failure -j2 -LE long

bench: build
	bash bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD)
