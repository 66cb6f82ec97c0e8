#!/bin/sh
# Generates realistic Part 21 files and runs the benchmarks on them.
#   bench/run.sh BUILD_DIR
set -e
build="${1:-build}"
out="$(dirname "$0")/out"
mkdir -p "$out"

echo "== Trellith: load and parse a 32,767-instance file"
"$build/bench/gen_step" 32767 "$out/parse-32767.stp"
ls -l "$out/parse-32767.stp" | awk '{print $5 " bytes"}'
for run in 1 2 3; do "$build/bench/parse_bench" "$out/parse-32767.stp" | tail -n 7 | tr '\n' ' '; echo; done
