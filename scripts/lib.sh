#!/usr/bin/env bash
# Helpers shared by setup, play, test and bench: the package list, the check for
# missing packages, and configuring and building the preset trees. Sourced, not run.
set -euo pipefail

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
  echo "lib.sh holds helpers for the other scripts; run scripts/setup, play, test or bench" >&2
  exit 2
fi
[[ -n ${COBBLE_LIB_LOADED:-} ]] && return 0
COBBLE_LIB_LOADED=1

# The Debian packages the build, the game and the tests need. This is the only list:
# add a package as one more line here and every script installs it when missing.
COBBLE_PACKAGES=(
  cmake
  ninja-build
  g++
  pkg-config
  ccache
  libsqlite3-dev
  libgtest-dev
  libgmock-dev
  googletest
  libbenchmark-dev
  libbullet-dev
  libopenal-dev
  nlohmann-json3-dev
  libsdl2-dev
  libgles-dev
  libegl-dev
  libgl1-mesa-dri
  libegl-mesa0
  libstb-dev
  librecast-dev
  libcairo2-dev
  espeak-ng
  libespeak-ng-dev
  fonts-dejavu-core
  xvfb
  xauth
  clang
  libclang-rt-14-dev
)

# Optional tools only `scripts/bench --instructions` needs: scripts/bench installs them
# (through scripts/setup --bench-tools) when first asked for instruction counts; the build,
# the game and the tests never need them.
COBBLE_BENCH_PACKAGES=(
  valgrind
)

COBBLE_ROOT="$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd -P)"

# Let ccache share results between clones in different folders: CI builds a fresh
# clone elsewhere, and without these every path in the compile would miss the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$COBBLE_ROOT}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

cobble_say() { printf '%s: %s\n' "${0##*/}" "$*" >&2; }
cobble_die() { printf '%s: error: %s\n' "${0##*/}" "$*" >&2; exit 1; }

# Build and test jobs: COBBLE_JOBS when set (a machine shared with others), else every core.
cobble_jobs() {
  if [[ -n ${COBBLE_JOBS:-} ]]; then
    [[ $COBBLE_JOBS =~ ^[1-9][0-9]*$ ]] || cobble_die "COBBLE_JOBS must be a whole number of jobs, not '$COBBLE_JOBS'"
    echo "$COBBLE_JOBS"
    return
  fi
  nproc 2>/dev/null || getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2
}

# Fills COBBLE_MISSING with the packages named (by default those of COBBLE_PACKAGES) that
# are not fully installed. Reads dpkg's database only: fast, no network.
cobble_find_missing() {
  local -a wanted=("$@")
  (( ${#wanted[@]} )) || wanted=("${COBBLE_PACKAGES[@]}")
  command -v dpkg-query >/dev/null 2>&1 ||
    cobble_die "dpkg-query not found: this needs a Debian system (packages: ${wanted[*]})"
  local name status pkg
  local -A installed=()
  # "install ok installed" and "hold ok installed" count; "deinstall ok config-files",
  # "install ok unpacked" and unknown packages do not.
  while read -r name status; do
    [[ $status == *" ok installed" ]] && installed[$name]=1
  done < <(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null || true)
  COBBLE_MISSING=()
  for pkg in "${wanted[@]}"; do
    [[ -n ${installed[$pkg]:-} ]] || COBBLE_MISSING+=("$pkg")
  done
}

# Runs scripts/setup only when a package is missing.
cobble_ensure_setup() {
  cobble_find_missing
  if (( ${#COBBLE_MISSING[@]} )); then
    bash "$COBBLE_ROOT/scripts/setup" || cobble_die "setup failed"
  fi
}

# True when build/PRESET has been configured (the presets put their tree there).
cobble_configured() {
  [[ -f $COBBLE_ROOT/build/$1/CMakeCache.txt && -f $COBBLE_ROOT/build/$1/build.ninja ]]
}

# Configures a preset. CMake's chatter goes to build/PRESET.configure.log; what else
# it says (warnings) is shown, and the whole log when configuring fails.
cobble_configure() {
  local preset=$1 log="$COBBLE_ROOT/build/$1.configure.log"
  mkdir -p "$COBBLE_ROOT/build"
  if ! (cd "$COBBLE_ROOT" && cmake --preset "$preset" --log-level=WARNING) >"$log" 2>&1; then
    cat "$log" >&2
    cobble_die "configuring the '$preset' tree failed (log: build/$preset.configure.log)"
  fi
  # Left over once the status lines and the listing of the preset's variables go.
  awk '/^Preset .*variables:$/ { skip = 1; next }
       skip && (/^  / || /^$/) { next }
       { skip = 0 }
       /^-- / || /^[[:space:]]*$/ { next }
       { print }' "$log" >&2
}

# Builds a preset's tree incrementally: all targets, or the ones named.
cobble_build() {
  local preset=$1
  shift
  local args=(--build --preset "$preset" -j "$(cobble_jobs)")
  (( $# )) && args+=(--target "$@")
  (cd "$COBBLE_ROOT" && cmake "${args[@]}") || cobble_die "building the '$preset' tree failed"
}

# ---- the fuzz tree (fuzz/: libFuzzer harnesses of the readers of outside input) ----

# True when clang can build a libFuzzer harness with the sanitizers; otherwise says why in
# COBBLE_FUZZ_MISSING. Links a one-line harness, so a clang without its fuzzer runtime counts
# as missing too.
cobble_fuzz_available() {
  COBBLE_FUZZ_MISSING=""
  if ! command -v clang++ >/dev/null 2>&1; then
    COBBLE_FUZZ_MISSING="clang++ is not installed"
    return 1
  fi
  local probe
  probe=$(mktemp -d "${TMPDIR:-/tmp}/cobble-fuzz-probe.XXXXXX")
  printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
    'extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }' >"$probe/probe.cpp"
  if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1; then
    COBBLE_FUZZ_MISSING="clang++ cannot link a libFuzzer harness (libclang-rt-14-dev)"
  fi
  rm -rf "$probe"
  [[ -z $COBBLE_FUZZ_MISSING ]]
}

# The harnesses, by the seed folders: fuzz/corpus/NAME belongs to build/fuzz/fuzz/fuzz_NAME.
cobble_fuzz_names() {
  local dir
  for dir in "$COBBLE_ROOT"/fuzz/corpus/*/; do
    dir=${dir%/}
    printf '%s\n' "${dir##*/}"
  done
}

# Runs one harness for SECONDS on its committed seeds; new inputs go to WORK (the seed
# folder stays as committed), a failing input to build/fuzz/failures/NAME-*. libFuzzer's
# output goes to build/fuzz/logs/NAME.log and is shown when the harness fails. Sets
# COBBLE_FUZZ_RUNS and COBBLE_FUZZ_RATE (runs a second) from its closing statistics.
cobble_fuzz_run() {
  local name=$1 seconds=$2 work=$3
  local tree="$COBBLE_ROOT/build/fuzz"
  local harness="$tree/fuzz/fuzz_$name" log="$tree/logs/$name.log"
  [[ -x $harness ]] || cobble_die "the fuzz build left no harness at build/fuzz/fuzz/fuzz_$name"
  mkdir -p "$tree/logs" "$tree/failures" "$work"
  # A hang of one input counts as a failure long before the run would end. COBBLE_FUZZ_SEED
  # fixes the mutations (the test run's, so a run there explores what the last one did first).
  if ! "$harness" -max_total_time="$seconds" -timeout=25 -print_final_stats=1 ${COBBLE_FUZZ_SEED:+-seed=$COBBLE_FUZZ_SEED} \
      -artifact_prefix="$tree/failures/$name-" "$work" "$COBBLE_ROOT/fuzz/corpus/$name" </dev/null >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    cobble_say "fuzz_$name failed; the input is in build/fuzz/failures/ (rerun: build/fuzz/fuzz/fuzz_$name FILE)"
    return 1
  fi
  COBBLE_FUZZ_RUNS=$(awk '/^stat::number_of_executed_units:/ { print $2 }' "$log")
  COBBLE_FUZZ_RATE=$(awk '/^stat::average_exec_per_sec:/ { print $2 }' "$log")
}
