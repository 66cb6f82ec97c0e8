#!/bin/sh
# Runs every fuzz entry point of a build for a set time each, one after the other, starting from
# the project's seeds and the corpus that earlier runs grew in the build folder. Inputs that
# crash, hang or trip a sanitizer are kept in BUILD/fuzz-findings/ and end the run with an error.
# A build without libFuzzer (not clang) replays the seeds instead.
#   fuzz/run.sh BUILD_DIR SECONDS
set -e
build="${1:?build folder}"
seconds="${2:?seconds per entry point}"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$build/fuzz-findings"
for target in load_parse convert diagramfile labels stringdecode; do
  exe="$build/fuzz/${target}_fuzz"
  corpus="$build/fuzz-corpus/$target"
  mkdir -p "$corpus"
  dict="$here/$target.dict"
  [ -f "$dict" ] || dict="$here/part21.dict"
  if "$exe" -help=1 2>&1 | grep -q "^Usage:"; then
    echo "== $target: fuzzing for $seconds s"
    nice -n 10 "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
      -dict="$dict" -artifact_prefix="$build/fuzz-findings/$target-" \
      -print_final_stats=1 "$corpus" "$here/seeds/$target" 2>&1 |
      grep -v -E "^#[0-9]+\s+(NEW|REDUCE|pulse)" || true
    # The pipe hides libFuzzer's own exit code; a finding leaves its input behind.
    if ls "$build/fuzz-findings/$target-"* >/dev/null 2>&1; then
      echo "$target: finding kept in $build/fuzz-findings/" >&2
      exit 1
    fi
  else
    echo "== $target: replaying the seeds (no libFuzzer in this build)"
    "$exe" "$here/seeds/$target"
  fi
done
