# The two commands of the README:
#   make run    installs what is missing, builds, starts Quillex
#   make test   installs what is missing, builds, runs every test headless
# and for developers:
#   make bench      builds and runs the benchmarks
#   make sanitize   the whole suite built with AddressSanitizer and
#                   UndefinedBehaviorSanitizer (leaks included), in its own folder
# and for installing it like any Linux program:
#   make install    installs into PREFIX (default /usr/local): bin/quillex,
#                   share/quillex, the menu entry, file type and icons
#   make package    builds the Debian package build/quillex_VERSION_ARCH.deb
# Both build only what they install (the target package_contents), never the
# tests or benchmarks.
BUILD ?= build
PREFIX ?= /usr/local
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)

.PHONY: run test bench sanitize install package clean

# CMake runs every time: it is quick when nothing changed, and a configure that
# failed before (a package missing then) is tried again instead of leaving a
# half-written build folder behind.
define configure
	cmake -S . -B $(1) -G Ninja $(2)
endef

run:
	@bash tools/install-deps.sh
	$(call configure,$(BUILD),-DQUILLEX_REQUIRE_TESTS=OFF)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD)/bin && ./Quillex

test:
	@bash tools/install-deps.sh test
	$(call configure,$(BUILD),-DQUILLEX_REQUIRE_TESTS=ON)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench:
	@bash tools/install-deps.sh test
	$(call configure,$(BUILD))
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD)/bench && for b in ./bench_*; do $$b || exit 1; done

sanitize:
	@bash tools/install-deps.sh test
	$(call configure,$(SANITIZE_BUILD),-DQUILLEX_REQUIRE_TESTS=ON -DQUILLEX_SANITIZE=ON -DQUILLEX_BENCH=OFF)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

install:
	@bash tools/install-deps.sh
	$(call configure,$(BUILD),-DQUILLEX_REQUIRE_TESTS=OFF)
	cmake --build $(BUILD) -j $(JOBS) --target package_contents
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

package:
	@bash tools/install-deps.sh package
	$(call configure,$(BUILD),-DQUILLEX_REQUIRE_TESTS=OFF)
	cmake --build $(BUILD) -j $(JOBS) --target package_contents
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
