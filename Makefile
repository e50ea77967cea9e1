# The two commands of the README:
#   make run    installs what is missing, builds, starts Quillex
#   make test   installs what is missing, builds, runs every test headless
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test deps configure build bench clean

run: build
	cd $(BUILD)/bin && ./Quillex

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

deps:
	@bash tools/install-deps.sh

configure: deps
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

bench: build
	cd $(BUILD)/bench && for b in ./bench_*; do $$b; done

clean:
	rm -rf $(BUILD)
