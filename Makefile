# Quick start on Debian 12: `make run` starts the application, `make test` runs every test.
BUILD_DIR ?= build
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DSOLSTRA_WERROR=ON
endif

.PHONY: deps configure build run test bench clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) --parallel

run: build
	$(BUILD_DIR)/solstra

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel $$(nproc)

bench: build
	$(BUILD_DIR)/bench/solstra_bench

clean:
	rm -rf $(BUILD_DIR)
