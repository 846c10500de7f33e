# make run   builds (configuring on first use) and runs the tour script
#            (make run EXAMPLE=NAME runs examples/NAME.tk9)
# make test  builds and runs every test through CTest
# make bench builds and runs the benchmarks and prints two tables: the C++
#            rows beside raw ICU, and the script-level rows beside PHP and CPython
# make test-asan / test-tsan / fuzz  the sanitizer builds' tests and the fuzzers
# make install   installs tivok9, its runtime library and the date module under
#                PREFIX (default /usr/local), below DESTDIR when it is set
# make uninstall removes what make install installed there

PACKAGES := g++ cmake ninja-build libicu-dev libgtest-dev libbenchmark-dev libedit-dev
BUILD    := build/default
# The peers of the bench's script-level table, installed for the bench only;
# it runs without those that are missing.
PEER_PACKAGES := php-cli php-intl python3 tzdata
PREFIX   ?= /usr/local

.PHONY: run test test-asan test-tsan fuzz bench build clean packages install uninstall

# EXAMPLE names another script of examples/: make run EXAMPLE=countdown
EXAMPLE  ?= tour

run: build
	$(BUILD)/bin/tivok9 examples/$(EXAMPLE).tk9

test: build
	ctest --test-dir $(BUILD) --output-on-failure --timeout 300 -j8

test-asan: packages build/asan/build.ninja
	cmake --build build/asan
	ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir build/asan --output-on-failure --timeout 300 -j8

# The tests that run threads at once, under ThreadSanitizer.
test-tsan: packages build/tsan/build.ninja
	cmake --build build/tsan
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
	  ctest --test-dir build/tsan --output-on-failure --timeout 300 -j8 -R 'Thread'

# Every fuzz target for at least FUZZ_RUNS inputs, each over several processes.
FUZZ_RUNS ?= 100000
fuzz: build/fuzz/build.ninja
	cmake --build build/fuzz
	fuzz/run_fuzzers.sh build/fuzz/bin $(FUZZ_RUNS)

bench: build
	@$(MAKE) --no-print-directory packages PACKAGES="$(PEER_PACKAGES)" || \
	  echo "The script-level table leaves out the peers that are missing."
	TZ=America/Los_Angeles LANG=en_US.UTF-8 $(BUILD)/bin/tivok9_bench

build: packages $(BUILD)/build.ninja
	cmake --build $(BUILD)

# cmake --install honours DESTDIR from the environment and lists what it
# installed, without DESTDIR, in the build's install_manifest.txt, which
# uninstall reads back.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "nothing was installed from $(BUILD)"; exit 1; }
	@while read -r file || [ -n "$$file" ]; do \
	  echo "-- Removing: $(DESTDIR)$$file"; rm -f "$(DESTDIR)$$file"; done < $(BUILD)/install_manifest.txt
	@rmdir "$(DESTDIR)$(PREFIX)/lib/tivok9" 2>/dev/null || true
	@rm -f $(BUILD)/install_manifest.txt

$(BUILD)/build.ninja: | packages
	cmake --preset default

build/asan/build.ninja: | packages
	cmake --preset asan

build/tsan/build.ninja: | packages
	cmake --preset tsan

build/fuzz/build.ninja:
	$(MAKE) packages PACKAGES="$(PACKAGES) clang"
	cmake --preset fuzz

# Installs what is missing when run as root, else says how and stops.
packages:
	@missing=$$(for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q "ok installed" || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then apt-get update && apt-get install -y $$missing; \
	  else echo "Some packages are missing. Install them with:"; \
	       echo "  sudo apt-get install -y" $$missing; exit 1; fi; \
	fi

clean:
	rm -rf build
