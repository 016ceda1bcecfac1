# Two entry points for a fresh Debian machine (run as root): `make run`, `make test`.
# The tests build with the sanitizers in $(BUILD); `make run` builds only the
# editor and what it runs beside (the simulator, the start-up and factory
# files), optimised, in $(RUN_BUILD).
BUILD     ?= build
RUN_BUILD ?= build-run
JOBS      ?= $(shell nproc)

.PHONY: deps configure build test run screenshots fuzz clean

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_COMPILER=clang++ -DKDM_SANITIZE=ON

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

run: deps
	@cmake -S . -B $(RUN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_CXX_COMPILER=clang++ -DKDM_TESTS=OFF
	@cmake --build $(RUN_BUILD) -j $(JOBS) --target kdm-q410t-manager devicesim
	@tools/run-editor.sh $(RUN_BUILD)

# A picture of every screen and dialog, for review: make screenshots SHOTS=folder
SHOTS ?= screenshots
screenshots: build
	@tools/screenshots.sh $(BUILD) $(SHOTS)

# A longer fuzzing session than the smoke run of `make test`: make fuzz FUZZ_SECONDS=600
FUZZ_SECONDS ?= 300
fuzz: build
	@tools/run-fuzzers.sh $(BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(RUN_BUILD)
