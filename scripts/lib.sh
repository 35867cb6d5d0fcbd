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
  libcairo2-dev
  fonts-dejavu-core
  xvfb
  xauth
)

COBBLE_ROOT="$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd -P)"

# Let ccache share results between clones in different folders: CI builds a fresh
# clone elsewhere, and without these every path in the compile would miss the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$COBBLE_ROOT}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

cobble_say() { printf '%s: %s\n' "${0##*/}" "$*" >&2; }
cobble_die() { printf '%s: error: %s\n' "${0##*/}" "$*" >&2; exit 1; }

cobble_jobs() { nproc 2>/dev/null || getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2; }

# Fills COBBLE_MISSING with the packages of COBBLE_PACKAGES that are not fully
# installed. Reads dpkg's database only: fast, no network.
cobble_find_missing() {
  command -v dpkg-query >/dev/null 2>&1 ||
    cobble_die "dpkg-query not found: this needs a Debian system (packages: ${COBBLE_PACKAGES[*]})"
  local name status pkg
  local -A installed=()
  # "install ok installed" and "hold ok installed" count; "deinstall ok config-files",
  # "install ok unpacked" and unknown packages do not.
  while read -r name status; do
    [[ $status == *" ok installed" ]] && installed[$name]=1
  done < <(dpkg-query -W -f='${Package} ${Status}\n' "${COBBLE_PACKAGES[@]}" 2>/dev/null || true)
  COBBLE_MISSING=()
  for pkg in "${COBBLE_PACKAGES[@]}"; do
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
