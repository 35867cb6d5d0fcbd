#!/usr/bin/env bash
# Runs one automation script headless on a fresh data folder, which is removed afterwards.
set -euo pipefail
game=$1
script=$2
data=$(mktemp -d "${TMPDIR:-/tmp}/cobbleway-scenario.XXXXXX")
trap 'rm -rf "$data"' EXIT
"$game" --headless --data-dir "$data" --script "$script"
