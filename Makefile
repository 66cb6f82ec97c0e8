# Entry points for people and CI; see README.md.
BUILD ?= build
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")
# The example opened by `make run`, named absolutely so that the recent-file list stays usable
# from any folder.
EXAMPLE := $(CURDIR)/examples/assembly.stp

# The sanitizer build: clang when it is there (it also makes the fuzzers libFuzzer programs).
SANITIZE_BUILD ?= build-sanitize
SANITIZE_CXX := $(shell command -v clang++ >/dev/null 2>&1 && echo clang++ || echo g++)
FUZZ_SECONDS ?= 600
SMOKE_SECONDS ?= 30

.PHONY: deps configure build install package package-check run run-parvane test bench clean sanitize-build test-sanitize fuzz fuzz-smoke

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD)

# Installs both programs, their manuals, icons, desktop entries and file types under PREFIX
# (below DESTDIR when it is set, for packagers).
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# A Debian package of both programs in the build folder (trellith_VERSION_ARCH.deb).
package: build
	cd $(BUILD) && cpack

# The package as Debian's checker reads it: no errors allowed.
package-check: package
	lintian --fail-on error $(BUILD)/trellith_*.deb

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

sanitize-build: deps
	cmake -S . -B $(SANITIZE_BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=$(SANITIZE_CXX) -DQUORVEL_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD)

test-sanitize: sanitize-build
	cd $(SANITIZE_BUILD) && QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure

fuzz: sanitize-build
	./fuzz/run.sh $(SANITIZE_BUILD) $(FUZZ_SECONDS)

fuzz-smoke: sanitize-build
	./fuzz/run.sh $(SANITIZE_BUILD) $(SMOKE_SECONDS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
