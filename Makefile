# Entry points for people and CI; see README.md.
BUILD ?= build
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")
# The example opened by `make run`, named absolutely so that the recent-file list stays usable
# from any folder.
EXAMPLE := $(CURDIR)/examples/assembly.stp

.PHONY: deps configure build run run-parvane test bench clean

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD)

# The display is checked before anything is installed or built, and only the program is built.
run:
	@./scripts/start.sh --check trellith
	@$(MAKE) --no-print-directory configure
	cmake --build $(BUILD) --target trellith
	./scripts/start.sh $(BUILD)/apps/trellith "$(EXAMPLE)"

run-parvane:
	@./scripts/start.sh --check parvane
	@$(MAKE) --no-print-directory configure
	cmake --build $(BUILD) --target parvane
	./scripts/start.sh $(BUILD)/apps/parvane "$(EXAMPLE)"

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure

bench: build
	./bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD)
