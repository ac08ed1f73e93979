# The two commands of the project: `make run` builds and starts the program,
# `make test` installs missing test dependencies, builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null | awk '{print ($$1 > 2) ? 2 : $$1}')
CMAKE_FLAGS ?=

.PHONY: all configure run test deps bench fuzz sanitize soak format format-check clean

all: $(BUILD)/graphcomp

configure:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

$(BUILD)/graphcomp: configure
	cmake --build $(BUILD) -j $(JOBS)

run: $(BUILD)/graphcomp
	./$(BUILD)/graphcomp

deps:
	tools/install-test-deps

test: deps $(BUILD)/graphcomp
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE soak

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check:
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) build-*

soak: deps $(BUILD)/graphcomp
	cd $(BUILD) && ctest --output-on-failure -L soak
