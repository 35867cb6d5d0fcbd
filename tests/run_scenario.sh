#!/usr/bin/env bash
# Runs one automation script headless on a fresh data folder, which is removed afterwards.
# Telemetry is written too, so every scenario also runs with the telemetry writer in the frame.
set -euo pipefail
game=$1
script=$2
data=$(mktemp -d "${TMPDIR:-/tmp}/cobbleway-scenario.XXXXXX")
trap 'rm -rf "$data"' EXIT
"$game" --headless --data-dir "$data" --script "$script" --telemetry "$data/telemetry.csv"
