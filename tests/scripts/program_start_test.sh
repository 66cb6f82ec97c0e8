#!/bin/sh
# Both programs answer their command line before they need a display: --version and --help,
# the usage with status 2 for an unknown option, and a message with status 1 without a display.
#   program_start_test.sh TRELLITH PARVANE
set -u
fail() { echo "FAIL: $*"; exit 1; }
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }

for program in "$1" "$2"; do
  name=$(basename "$program")
  out=$(nodisplay "$program" --version 2>&1); rc=$?
  [ $rc -eq 0 ] || fail "$name --version: status $rc"
  echo "$out" | grep -Eq "^(Trellith|Parvane) 1\.2 Revision [0-9]+$" || fail "$name --version: $out"

  out=$(nodisplay "$program" --help 2>&1); rc=$?
  [ $rc -eq 0 ] && echo "$out" | grep -q "^Usage: $name" || fail "$name --help: $rc $out"

  out=$(nodisplay "$program" --no-such-option 2>&1); rc=$?
  [ $rc -eq 2 ] || fail "$name --no-such-option: status $rc"
  echo "$out" | grep -q "Unknown argument: --no-such-option" || fail "$name unknown: $out"
  echo "$out" | grep -q "^Usage: $name" || fail "$name unknown option without the usage: $out"

  out=$(nodisplay "$program" 2>&1); rc=$?
  [ $rc -eq 1 ] || fail "$name without a display: status $rc"
  echo "$out" | grep -q "needs a display" || fail "$name without a display: $out"
done
echo "ok"
