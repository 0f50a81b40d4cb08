# The two entry points: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test build app deps bench install

deps:
	@scripts/install-deps

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) --parallel $(JOBS)

# Only what the application needs; `make test` builds the tests and benchmarks too.
app: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) --parallel $(JOBS) --target tindrel

run: app
	$(BUILD_DIR)/src/app/tindrel

# Program, menu entry and icon under PREFIX (default /usr/local).
PREFIX ?= /usr/local
install: app
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# A test that hangs is stopped after TEST_TIMEOUT seconds and counts as failed; a failed test runs
# once more, so one slow or unlucky run on a loaded machine does not hide the rest (both runs'
# output is shown).
TEST_TIMEOUT ?= 600
test: build
	scripts/test-session ctest --test-dir $(BUILD_DIR) --output-on-failure --parallel $(JOBS) \
	  --timeout $(TEST_TIMEOUT) --repeat until-pass:2
