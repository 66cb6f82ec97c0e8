# Entry points for people and CI; see README.md.
BUILD ?= build
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")

.PHONY: deps build run run-parvane test bench clean

deps:
	./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD)

run: build
	./scripts/start.sh $(BUILD)/apps/trellith examples/assembly.stp

run-parvane: build
	./scripts/start.sh $(BUILD)/apps/parvane examples/assembly.stp

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure

bench: build
	./bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD)
