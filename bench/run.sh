#!/bin/sh
# Generates realistic Part 21 files and runs the benchmarks on them.
#   bench/run.sh BUILD_DIR
set -e
build="${1:-build}"
out="$(dirname "$0")/out"
mkdir -p "$out"

# Loads and parses a generated file of COUNT instances ten times: load + parse against the
# getline floor of the same run, and the memory loading and parsing added (peak over the process
# before loading) against the file size; then the lowest times of all runs against each other,
# which a busy machine disturbs least, and so the file's statistics against the parse. Keeps the
# lowest load + parse in $out/lowest-COUNT.
load_and_parse() {
  count=$1
  file="$out/parse-$count.stp"
  [ -f "$file" ] || "$build/bench/gen_step" "$count" "$file"
  bytes=$(wc -c < "$file")
  echo "$bytes bytes"
  runs=10
  for run in $(seq 1 $runs); do
    "$build/bench/parse_bench" "$file"
  done | awk -F': ' -v bytes="$bytes" -v runs="$runs" -v keep="$out/lowest-$count" '
    {v[$1] = $2}
    $1 == "peak_kb" {
      printf "load %.2f + parse %.2f = %.2f ms, getline %.2f ms: %.2fx;  memory +%.1f MB: %.2fx the file, process peak %.1f MB\n",
             v["load_ms"], v["parse_ms"], v["total_ms"], v["getline_ms"], v["total_ms"] / v["getline_ms"],
             (v["peak_kb"] - v["base_kb"]) / 1024, (v["peak_kb"] - v["base_kb"]) * 1024 / bytes, v["peak_kb"] / 1024
      if (n == 0 || v["total_ms"] < total) total = v["total_ms"]
      if (n == 0 || v["getline_ms"] < floor) floor = v["getline_ms"]
      if (n == 0 || v["parse_ms"] < parse) parse = v["parse_ms"]
      if (n == 0 || v["stats_ms"] < stats) stats = v["stats_ms"]
      n++
    }
    END {
      printf "lowest of %d runs: load + parse %.2f ms, getline %.2f ms: %.2fx (goal 3)\n", runs, total, floor, total / floor
      printf "statistics: lowest %.2f ms against the lowest parse %.2f ms: stats_parse_ratio %.3f (goal 0.5)\n", stats, parse, stats / parse
      print total > keep
    }'
}

echo "== Trellith: load and parse a 32,767-instance file"
load_and_parse 32767
echo "== Trellith: load and parse a 1,000,000-instance file"
load_and_parse 1000000
# The cost must grow with the file, not faster: time per instance of the big file against the
# small one, from the lowest runs.
awk -v small="$(cat "$out/lowest-32767")" -v big="$(cat "$out/lowest-1000000")" 'BEGIN {
  printf "per instance: %.1f ns at 32,767, %.1f ns at 1,000,000: %.2fx (goal 1.3)\n",
         small * 1e6 / 32767, big * 1e6 / 1000000, (big / 1000000) / (small / 32767)
}'

echo "== Trellith: the item list of the 1,000,000-instance file (targets: fill 50 ms, open 100 ms, filter 100 ms)"
"$build/bench/list_bench" "$out/parse-1000000.stp" 5

echo "== Trellith: save and load the diagram file of a parsed table (targets: 3x one buffered write, 3x the getline floor)"
[ -f "$out/parse-1000000.stp" ] || "$build/bench/gen_step" 1000000 "$out/parse-1000000.stp"
for n in 32767 1000000; do
  # a table the parser refuses ends the run of that file with the parser's message
  "$build/bench/diagramfile_bench" "$out/parse-$n.stp" 3 || true
done

echo "== Trellith: redraw and paint a diagram of 500 boxes (targets: 2 ms and 16 ms)"
"$build/bench/diagram_bench"
echo "== Trellith: arrange a diagram of 500 boxes and about 950 links (target: 1 s)"
"$build/bench/arrange_bench"
echo "== Trellith: a diagram of 30,000 boxes from the 32,767-instance file (redraw, save, SVG; peak memory well under 1 GB)"
"$build/bench/diagram_bench" --big "$out/parse-32767.stp"

echo "== Parvane: convert a 1,000,000-line file to HTML (sed as the yardstick)"
[ -f "$out/convert-1m.stp" ] || "$build/bench/gen_step" 928700 "$out/convert-1m.stp"
wc -l < "$out/convert-1m.stp" | awk '{print $1 " lines"}'
"$build/bench/convert_bench" "$out/convert-1m.stp"
"$build/bench/convert_bench" "$out/convert-1m.stp" --styles
start=$(date +%s.%N)
sed -E 's/#([0-9]+)/<A HREF="##\1">#\1<\/A>/g' "$out/convert-1m.stp" > "$out/convert-1m.sed.htm"
end=$(date +%s.%N)
bytes=$(wc -c < "$out/convert-1m.stp")
echo "$start $end $bytes" | awk '{t=$2-$1; printf "sed      %.3f s  %.0f MB/s\n", t, $3/1e6/t}'

echo "== Parvane: back-references and the type index on a 1,000,000-instance file (targets: at most"
echo "   2x the plain conversion's time, peak under 200 MB with back-references)"
[ -f "$out/convert-1m-instances.stp" ] || "$build/bench/gen_step" 1000000 "$out/convert-1m-instances.stp"
"$build/bench/convert_bench" "$out/convert-1m-instances.stp"
"$build/bench/convert_bench" "$out/convert-1m-instances.stp" --back-links
"$build/bench/convert_bench" "$out/convert-1m-instances.stp" --type-index
"$build/bench/convert_bench" "$out/convert-1m-instances.stp" --back-links --type-index --styles --merge-lines
"$build/bench/convert_bench" "$out/convert-1m-instances.stp" --pages 50000
"$build/bench/convert_bench" "$out/convert-1m-instances.stp" --pages 50000 --back-links --type-index
echo "== Parvane: back-references of one instance used 100,000 times"
[ -f "$out/used-100k.stp" ] || awk 'BEGIN { printf "ISO-10303-21;\r\nHEADER;\r\nENDSEC;\r\nDATA;\r\n#1=P(0.);\r\n";
  for (i = 2; i <= 100001; i++) printf "#%d=Q(#1);\r\n", i; printf "ENDSEC;\r\nEND-ISO-10303-21;\r\n" }' > "$out/used-100k.stp"
"$build/bench/convert_bench" "$out/used-100k.stp"
"$build/bench/convert_bench" "$out/used-100k.stp" --back-links

echo "== Parvane: one 9 MB record (memory within a few times the longest line)"
[ -f "$out/convert-long.stp" ] || "$build/bench/gen_step" --long-record 9000000 "$out/convert-long.stp"
"$build/bench/convert_bench" "$out/convert-long.stp"
"$build/bench/convert_bench" "$out/convert-long.stp" --styles
"$build/bench/convert_bench" "$out/convert-long.stp" --styles --merge-lines --strip-spaces
