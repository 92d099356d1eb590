#!/usr/bin/env bash
# The topology search on generated programs (a hall, rooms, an accessway
# tree, windows): for each size and seed, whether the run ended with ranked
# feasible plans, its seconds, GA0.plan's objective, and one `optimize` of
# the program as drawn (its objective and violations); then a markdown table
# per size.
#
#   bench/topology/programs_bench.sh [--sizes "8 15 30"] [--seeds N] [--first S] [--jobs J] [--out DIR]
#
# The program of a seed is generated from that seed, and the search runs
# with the same seed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="${PLANWRIGHT_BIN:-$here/../../build/bin}"
sizes="8 15 30" seeds=30 first=2001 jobs=8 out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --sizes) sizes="$2"; shift 2 ;;
    --seeds) seeds="$2"; shift 2 ;;
    --first) first="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    *) echo "programs_bench: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -n "$out" ] || out="$(mktemp -d)"
mkdir -p "$out"

one() {
  local rooms="$1" seed="$2" dir="$out/rooms-$1/seed-$2" start end
  mkdir -p "$dir"
  "$bin/planwright-make-program" "$rooms" "$seed" "$dir/program.plan"
  start="$(date +%s.%N)"
  "$bin/planwright-batch" topology --program "$dir/program.plan" --seed "$seed" --out "$dir/run" \
    >"$dir/console.log" 2>"$dir/progress.log" || true
  end="$(date +%s.%N)"
  echo "$end - $start" | bc >"$dir/seconds"
  # In the seed's folder: every optimize also leaves CurrentLayout and
  # FinalLayout in its working directory.
  (cd "$dir" && "$bin/planwright-batch" optimize program.plan drawn.plan 2>/dev/null) |
    grep '^status=' >"$dir/optimize.txt" || true
}
export -f one
export out bin
if [ -z "${PROGRAMS_BENCH_REPORT_ONLY:-}" ]; then
  for rooms in $sizes; do
    seq "$first" $((first + seeds - 1)) | sed "s/^/$rooms /"
  done | xargs -P "$jobs" -L1 bash -c 'one "$@"' _
fi

python3 - "$out" "$sizes" <<'PY'
import csv, glob, os, re, statistics, sys
out, sizes = sys.argv[1], sys.argv[2].split()
print("| rooms | seeds | ranked feasible plans | median s | max s | GA0 <= optimize | GA0 better: median gain |")
print("|---|---|---|---|---|---|---|")
for rooms in sizes:
    runs = sorted(glob.glob(f"{out}/rooms-{rooms}/seed-*"))
    reached, secs, notWorse, gains = 0, [], 0, []
    for d in runs:
        secs.append(float(open(f"{d}/seconds").read()))
        rows = list(csv.DictReader(open(f"{d}/run/summary.csv"))) if os.path.exists(f"{d}/run/summary.csv") else []
        plans = [r for r in rows if r["status"] == "Planned"]
        ranked = plans and all(float(a["objective"]) <= float(b["objective"]) for a, b in zip(plans, plans[1:]))
        if not (plans and ranked and rows[0]["file"] == "GA0.plan"):
            continue
        reached += 1
        ga0 = float(plans[0]["objective"])
        m = re.search(r"objective=([-0-9.]+) violated=(\d+)", open(f"{d}/optimize.txt").read() or "")
        # A drawn program optimized with constraints still violated is no plan:
        # GA0.plan counts as no worse than it.
        if m is None or int(m.group(2)) > 0 or ga0 <= float(m.group(1)):
            notWorse += 1
        if m is not None and int(m.group(2)) == 0 and ga0 < float(m.group(1)):
            gains.append(100.0 * (float(m.group(1)) - ga0) / float(m.group(1)))
        elif m is not None and int(m.group(2)) > 0:
            gains.append(None)
    n = len(runs)
    numeric = [g for g in gains if g is not None]
    gain = f"{statistics.median(numeric):.1f} % ({len(numeric)} runs)" if numeric else "-"
    infeasible = sum(1 for g in gains if g is None)
    print(f"| {rooms} | {n} | {reached}/{n} ({100.0*reached/max(n,1):.0f} %) | "
          f"{statistics.median(secs):.1f} | {max(secs):.1f} | {notWorse}/{reached} | {gain}; optimize infeasible on {infeasible} |")
PY
