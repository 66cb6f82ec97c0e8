#!/bin/sh
# `make run` and `make run-parvane` without a display: they say so at once and leave nothing
# built or installed; with a display they build only the program they start, and start it with
# an absolute path.
#   make_run_test.sh SOURCE_DIR
set -u
src="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

for target in run run-parvane; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        make --no-print-directory -C "$src" "$target" BUILD="$work/build" 2>&1)
  [ $? -ne 0 ] || fail "make $target without a display succeeded"
  echo "$out" | grep -q "needs a display" || fail "make $target did not name the display: $out"
  echo "$out" | grep -q "make $target" || fail "make $target did not show its own command: $out"
  [ ! -e "$work/build" ] || fail "make $target configured or built before checking the display"
done

# With a display, the commands make would run: only the program's target, an absolute path.
plan=$(DISPLAY=:0 make --no-print-directory -n -C "$src" run BUILD="$work/build" 2>&1)
echo "$plan" | grep -q -- "--target trellith" || fail "make run does not build only trellith: $plan"
echo "$plan" | grep "cmake --build" | grep -qv -- "--target" && fail "make run builds everything"
echo "$plan" | grep -q "apps/trellith \"/.*examples/assembly.stp\"" ||
  fail "make run does not pass an absolute path: $plan"
plan=$(DISPLAY=:0 make --no-print-directory -n -C "$src" run-parvane BUILD="$work/build" 2>&1)
echo "$plan" | grep -q -- "--target parvane" || fail "make run-parvane does not build only parvane"
echo "ok"
