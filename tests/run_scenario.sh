#!/usr/bin/env bash
# Runs one automation script headless on a fresh data folder, which is removed afterwards.
# Telemetry is written too, so every scenario also runs with the telemetry writer in the frame.
# A script NAME.txt with a NAME.relaunch beside it is a scenario across a restart: the game
# then starts again on the same data folder and runs NAME.relaunch.
set -euo pipefail
game=$1
script=$2
data=$(mktemp -d "${TMPDIR:-/tmp}/cobbleway-scenario.XXXXXX")
trap 'rm -rf "$data"' EXIT
"$game" --headless --data-dir "$data" --script "$script" --telemetry "$data/telemetry.csv"
relaunch=${script%.txt}.relaunch
if [[ -f $relaunch ]]; then
  "$game" --headless --data-dir "$data" --script "$relaunch" --telemetry "$data/telemetry-relaunch.csv"
fi
