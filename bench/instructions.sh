#!/usr/bin/env bash
# Instructions of the pieces of BM_Paare (bench_plugin_process) under callgrind, for the correct example
# and for all fields: the median per call of each piece, and the check and the whole call as multiples
# of the reused SAX parse and of the map copy. Callgrind zeroes its counters on entering nullpunkt, which
# the benchmark calls right before each piece, and writes them out after the piece, so each call is
# counted on its own, paired with the others of the same iteration. Instructions repeat from run to run where wall time on a busy
# machine does not.
#   bench/instructions.sh [BUILD_DIR] [REPETITIONS]   (default build/ and 5; a RelWithDebInfo or Release build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
wiederholungen=${2:-5}
programm="$build/bench/bench_plugin_process"
[ -x "$programm" ] || { echo "$programm is missing: cmake --build $build --target bench_plugin_process" >&2; exit 2; }
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
for art in 0 1; do
  # One iteration per repetition; every repetition warms up before its measured iteration.
  valgrind --tool=callgrind --callgrind-out-file="$ordner/callgrind.$art" \
    --zero-before='nullpunkt(*' --dump-after='saxParse(*' --dump-after='mapKopie(*' \
    --dump-after='blockPruefung(*' --dump-after='datenImplPruefung(*' --dump-after='ganzerAufruf(*' \
    "$programm" --benchmark_filter="BM_Paare/$art\$" --benchmark_min_time=0.000001 \
    --benchmark_repetitions="$wiederholungen" >"$ordner/ausgabe.$art" 2>&1
  python3 - "$ordner" "$art" <<'EOF'
import glob, re, statistics, sys
ordner, art = sys.argv[1], int(sys.argv[2])
stuecke = {"saxParse": "SAX parse", "mapKopie": "map copy", "blockPruefung": "check",
           "datenImplPruefung": "check (DatenImpl)", "ganzerAufruf": "whole call"}
werte = {name: [] for name in stuecke}
for datei in glob.glob(f"{ordner}/callgrind.{art}.*"):
    ausloeser = summe = None
    for zeile in open(datei, encoding="latin-1"):
        if zeile.startswith("desc: Trigger:"):
            m = re.match(r"desc: Trigger: --dump-after=(\w+)\(", zeile)
            ausloeser = m.group(1) if m else None
        elif zeile.startswith("summary:"):
            summe = int(zeile.split()[1])
            break
    if ausloeser in werte and summe is not None:
        werte[ausloeser].append(summe)
ir = {name: statistics.median(liste) for name, liste in werte.items() if liste}
anzahl = min((len(liste) for liste in werte.values()), default=0)
print(("correct example (41 occurrences)" if art == 0 else "all fields (794 occurrences)")
      + f", median of {anzahl} calls each:")
for name, text in stuecke.items():
    if name not in ir:
        print(f"  {text:18s} not measured")
        continue
    zeile = f"  {text:18s} {ir[name]:12,.0f} Ir"
    if name not in ("saxParse", "mapKopie"):
        zeile += (f"  = {ir[name] / ir['saxParse']:5.2f} SAX parses"
                  f" = {ir[name] / ir['mapKopie']:6.1f} map copies")
    print(zeile)
EOF
done
