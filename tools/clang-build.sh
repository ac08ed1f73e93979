# Sourced by tools/run-fuzzers and tools/run-sanitized-tests: installs clang
# with its sanitizer and libFuzzer runtimes next to the test dependencies,
# then configures and builds a clang build of the project.
#
#   clang_build BUILD_FOLDER JOBS BUILD_TARGET CMAKE_OPTION...
#
# BUILD_TARGET "" builds every target. Returns 2 (and says why on standard
# error) when clang is missing or the configure or the build fails; the
# configure log is BUILD_FOLDER/configure.log.
# shellcheck shell=bash

clang_build() {
  local build=$1 jobs=$2 target=$3
  shift 3
  EXTRA_PACKAGES="clang libclang-rt-14-dev" tools/install-test-deps || return 2
  if ! command -v clang++ >/dev/null || ! command -v clang >/dev/null; then
    echo "clang and clang++ are needed" >&2
    return 2
  fi

  echo "== configuring and building $build"
  mkdir -p "$build"
  CC=clang CXX=clang++ cmake -S . -B "$build" -DGRAPHCOMP_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "$@" >"$build/configure.log" 2>&1 || {
    cat "$build/configure.log" >&2
    echo "configuring $build failed" >&2
    return 2
  }
  local target_option=()
  [ -n "$target" ] && target_option=(--target "$target")
  cmake --build "$build" -j "$jobs" "${target_option[@]}" || {
    echo "building $build failed" >&2
    return 2
  }
}
