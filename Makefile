# Entry points for a newcomer: `make run` and `make test` set up everything they need.
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test test-sanitize package translations bench clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	./$(BUILD)/bin/ondrix

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, in their own build folder.
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DONDRIX_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	cd $(SANITIZE_BUILD) && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j$(JOBS)

# The Debian package: build/ondrix_<version>_<arch>.deb.
package: build
	cd $(BUILD) && cpack -G DEB

# Refreshes the translation files from the sources, then lists what is left to translate.
TRANSLATED_SOURCES = $(wildcard app panelor platform launcher cli)
translations: deps
	lupdate -no-obsolete -locations none $(TRANSLATED_SOURCES) -ts translations/ondrix_de.ts
	@python3 scripts/check-translations.py translations/ondrix_*.ts || true

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
