# The two commands of the project: `make run` builds and starts the program,
# `make test` installs missing test dependencies, builds and runs every test.
# The program is built in BUILD with the tests off, the tests in TEST_BUILD,
# so that `make run` and `make install` never build a test program, even
# after `make test`.
BUILD ?= build
TEST_BUILD ?= build-tests
# Build and test jobs: one per processor unless set (`make test JOBS=4`).
JOBS ?= $(shell nproc 2>/dev/null || echo 1)
CMAKE_FLAGS ?=

.PHONY: all configure run test test-build deps bench fuzz sanitize soak format format-check clean \
	install uninstall package picture

all: $(BUILD)/graphcomp

configure:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAPHCOMP_TESTS=OFF $(CMAKE_FLAGS)

$(BUILD)/graphcomp: configure
	cmake --build $(BUILD) -j $(JOBS)

# The break key ends the program with status 255, as its manual says: a way
# out like Esc, not a failure for make to report. Any other status but 0
# still fails, with the program's status.
run: $(BUILD)/graphcomp
	./$(BUILD)/graphcomp || { status=$$?; [ $$status -eq 255 ] || exit $$status; }

deps:
	tools/install-test-deps

# The tests are configured only once their dependencies are installed, so
# that `make run` builds on a machine with nothing but the compiler and CMake.
test-build: deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAPHCOMP_TESTS=ON \
		-DGRAPHCOMP_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(TEST_BUILD) -j $(JOBS)

test: test-build
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

# Google Benchmark of the analyses against Boost.Graph, in a release build:
# ours and Boost's side by side in one run, interleaved, medians of five,
# and the graph of every size on a million vertices; the memory of that
# graph's analyses; then the reports as whole processes beside networkx,
# nauty's generators and wc, and their peak memory (bench/report-speed);
# then the large-graph report against its floor and igraph (bench/large-graphs).
BENCH_ARGS ?= --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
	--benchmark_min_time=0.2 --benchmark_report_aggregates_only=true
bench:
	EXTRA_PACKAGES="libbenchmark-dev hyperfine python3-networkx time libigraph-dev" tools/install-test-deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DGRAPHCOMP_TESTS=OFF -DGRAPHCOMP_BENCH=ON
	cmake --build build-bench -j $(JOBS) --target graphcomp_bench graphcomp graphcomp_large_graph \
		graphcomp_make_edges graphcomp_by_name_floor graphcomp_igraph_components
	./build-bench/bench/graphcomp_bench $(BENCH_ARGS)
	./build-bench/bench/graphcomp_large_graph json chain > /dev/null
	./build-bench/bench/graphcomp_large_graph json random > /dev/null
	bench/report-vs-networkx build-bench/graphcomp
	bench/report-speed build-bench/graphcomp
	bench/large-graphs build-bench

# The picture of the README's example relation, drawn by Graphviz from the
# program's own --format dot.
picture: $(BUILD)/graphcomp
	./$(BUILD)/graphcomp --report --format dot docs/example.txt | dot -Tsvg -o docs/components.svg

# Every fuzz target for FUZZ_SECONDS seconds each.
FUZZ_SECONDS ?= 30
fuzz:
	tools/run-fuzzers $(FUZZ_SECONDS)

# Every test but the soak test under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	tools/run-sanitized-tests

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check:
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

# Installs the program and its manual page under PREFIX (staged under DESTDIR
# when it is set), by CMake's install rules. The install keeps its manifest
# inside itself, in share/graphcomp/install-manifest, so `make uninstall`,
# given the same place (DESTDIR joined to PREFIX, however it is split), needs
# no build folder: it removes the files of that install alone, then the
# folders the install made (PREFIX itself and those above it that it made,
# never DESTDIR) and the program's own folders once they are empty; it
# refuses, removing nothing, when no install is recorded there, a file of it
# is missing or has changed, or the manifest names a path that is not a
# plain path inside the place or that passes through a symbolic link. An
# install that fails, or that would write through a symbolic link, leaves the
# place as it was.
PREFIX ?= /usr/local
DESTDIR ?=
install: $(BUILD)/graphcomp
	tools/install-files install "$(BUILD)" "$(PREFIX)" "$(DESTDIR)"

uninstall:
	@tools/install-files uninstall "$(PREFIX)" "$(DESTDIR)"

# The Debian package, built as Debian builds its packages: with the flags of
# dpkg-buildflags, for the prefix /usr. The .deb is left in $(PACKAGE_BUILD).
PACKAGE_BUILD ?= build-package
# Every hardening flag that Debian has (hardening=+all), bindnow included.
package: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
package:
	CXXFLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
		LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
		cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
		-DGRAPHCOMP_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB
	@ls $(PACKAGE_BUILD)/*.deb

clean:
	rm -rf $(BUILD) $(TEST_BUILD) build-*

soak: test-build
	cd $(TEST_BUILD) && ctest --output-on-failure -L soak
