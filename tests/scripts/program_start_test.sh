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

# --export: wrong arguments are refused with status 2; a diagram that cannot be read is a
# failure (status 1) that leaves no file behind.
trellith="$1"
tmp=$(mktemp -d)
for args in "--export" "--export only.trl" "--export a.stp out.svg" "--export a.trl out.txt"; do
  # shellcheck disable=SC2086
  out=$(nodisplay "$trellith" $args 2>&1); rc=$?
  [ $rc -eq 2 ] || fail "trellith $args: status $rc"
  echo "$out" | grep -q "^Usage: trellith" || fail "trellith $args without the usage: $out"
done
nodisplay "$trellith" --help | grep -q -- "--export DIAGRAM.trl OUTPUT" || fail "--help: no --export"
out=$(nodisplay "$trellith" --export "$tmp/missing.trl" "$tmp/out.svg" 2>&1); rc=$?
[ $rc -eq 1 ] || fail "--export of a missing diagram: status $rc ($out)"
[ ! -e "$tmp/out.svg" ] || fail "--export of a missing diagram left a file"
nodisplay "$trellith" --help | grep -q "ends in .trl (a diagram file)" || fail "--help: no .trl"

# A conversion from the command line that succeeds prints nothing: no success message.
example="$(dirname "$0")/../../examples/assembly.stp"
out=$(QUORVEL_SETTINGS_DIR="$tmp/settings" QUORVEL_CACHE_DIR="$tmp/cache" \
      nodisplay "$2" --html "$example" -o "$tmp/a.htm" 2>&1); rc=$?
[ $rc -eq 0 ] || fail "parvane --html: status $rc ($out)"
[ -z "$out" ] || fail "parvane --html printed: $out"
[ -s "$tmp/a.htm" ] || fail "parvane --html wrote no document"
# --stats: the figures as text or as one JSON object that parses back, without a display; a
# file the loader refuses is status 1 with its message, wrong arguments status 2.
printf 'ISO-10303-21;\r\nHEADER;\r\nFILE_NAME(%s);\r\nENDSEC;\r\nDATA;\r\n#1=PRODUCT(%s,#2,#9);\r\n#2=(A()B());\r\n#2=CONTEXT();\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n' \
  "'s'" "'p\\X\\E9'" > "$tmp/s.stp"
stats() { QUORVEL_SETTINGS_DIR="$tmp/settings" QUORVEL_CACHE_DIR="$tmp/cache" nodisplay "$trellith" "$@"; }
out=$(stats --stats "$tmp/s.stp" 2>&1); rc=$?
[ $rc -eq 0 ] || fail "--stats: status $rc ($out)"
for line in "Instances: 3" "Dangling references: 1" "Duplicate instance names: 1" "  #9  1  #1"; do
  echo "$out" | grep -qx -- "$line" || fail "--stats without \"$line\": $out"
done
out=$(stats --stats "$tmp/s.stp" --json 2>&1); rc=$?
[ $rc -eq 0 ] || fail "--stats --json: status $rc ($out)"
if command -v python3 >/dev/null 2>&1; then
  echo "$out" | python3 -c '
import json, sys
s = json.load(sys.stdin)
assert s["instances"] == 3 and s["references"] == 2, s
assert s["dangling_references"] == [{"reference": "#9", "occurrences": 1, "held_by": ["#1"]}], s
assert s["duplicate_names"] == [{"name": "#2", "count": 2}], s
assert {"name": "A,B", "count": 1, "complex": True} in s["entity_types"], s
assert [r["instance"] for r in s["largest_records"]] == ["#1", "#2", "#2"], s
' || fail "--stats --json: $out"
fi
out=$(stats --stats "$tmp/missing.stp" 2>&1); rc=$?
[ $rc -eq 1 ] && [ -n "$out" ] || fail "--stats of a missing file: status $rc ($out)"
out=$(stats --stats 2>&1); rc=$?
[ $rc -eq 2 ] && echo "$out" | grep -q "^Usage: trellith" || fail "--stats without a file: $rc $out"
nodisplay "$trellith" --help | grep -q -- "--stats FILE \[--json\]" || fail "--help: no --stats"
rm -rf "$tmp"
echo "ok"
