# The two entry points: `make run` and `make test`. Both install what is missing first.
# The application and the benchmarks build in BUILD_DIR at -O2 with line tables; the tests in
# TEST_BUILD_DIR without debug information, the libraries at -O1 and the test files at -Og, which
# compiles in about two thirds of the time.
BUILD_DIR ?= build
TEST_BUILD_DIR ?= build-test
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test build test-build app deps bench install bench-languagemodel

deps:
	@scripts/install-deps

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

$(TEST_BUILD_DIR)/build.ninja:
	cmake -S . -B $(TEST_BUILD_DIR) -G Ninja -DTINDREL_OPTIMIZATION=-O1 -DTINDREL_DEBUG_INFO=-g0 -DTINDREL_TEST_FLAGS="-Og;-g0" $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) --parallel $(JOBS)

# Only what the application needs; `make test` builds the tests and benchmarks too.
app: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) --parallel $(JOBS) --target tindrel

run: app
	$(BUILD_DIR)/src/app/tindrel

# The local model against llama.cpp's prebuilt CPU build, both pinned to the same cores in turn
# (installs the yardstick from npm into the build folder on first use; never part of CI).
# BENCH_ARGS e.g. "1 2 4 rounds=5", "avx2" or "float".
BENCH_ARGS ?=
bench-languagemodel: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) --parallel $(JOBS) --target bench_languagemodel
	$(BUILD_DIR)/bench/LanguageModel/bench_languagemodel $(BENCH_ARGS)

# Program, menu entry and icon under PREFIX (default /usr/local).
PREFIX ?= /usr/local
install: app
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# A test that hangs is stopped after TEST_TIMEOUT seconds and counts as failed; a failed test runs
# once more, so one slow or unlucky run on a loaded machine does not hide the rest (both runs'
# output is shown, and the tests that needed the second run are listed at the end).
TEST_TIMEOUT ?= 600
test-build: deps $(TEST_BUILD_DIR)/build.ninja
	cmake --build $(TEST_BUILD_DIR) --parallel $(JOBS)

# A test spends about a quarter of its time waiting (for its X server, the session bus, a child
# process or a page load), so half as many tests again as cores keep the cores busy: on two cores
# the suite took 136 s three at a time against 173 s two at a time.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 3 / 2 )))
test: test-build
	scripts/test-session scripts/run-suite $(TEST_BUILD_DIR) --output-on-failure --parallel $(TEST_JOBS) \
	  --timeout $(TEST_TIMEOUT)
