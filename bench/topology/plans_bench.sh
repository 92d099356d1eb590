#!/usr/bin/env bash
# The plan-making topology search over many seeds: for each seed, whether a
# feasible topology was reached, its first generation, the run's seconds,
# how many of the saved plans are feasible, whether GA0.plan is the lowest,
# how many plans are distinct as layouts (distinct objective totals) and the
# objectives' spread; then a markdown table of the medians and shares.
#
#   bench/topology/plans_bench.sh [--seeds N] [--first S] [--jobs J] [--out DIR] [-- EXTRA...]
#
# EXTRA goes to every `planwright-batch topology` run (e.g. --as-specified).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
batch="${PLANWRIGHT_BATCH:-$here/../../build/bin/planwright-batch}"
seeds=30 first=1001 jobs=8 out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --seeds) seeds="$2"; shift 2 ;;
    --first) first="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --) shift; break ;;
    *) echo "plans_bench: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -n "$out" ] || out="$(mktemp -d)"
mkdir -p "$out"

one() {
  local seed="$1"; shift
  local dir="$out/seed-$seed" start end
  mkdir -p "$dir"
  start="$(date +%s.%N)"
  (cd "$dir" && "$batch" topology --seed "$seed" "$@" >console.log 2>progress.log) || true
  end="$(date +%s.%N)"
  echo "$end - $start" | bc >"$dir/seconds"
}
export -f one
export out batch
[ -n "${PLANS_BENCH_REPORT_ONLY:-}" ] ||
  seq "$first" $((first + seeds - 1)) | xargs -P "$jobs" -I{} bash -c 'one "$@"' _ {} "$@"

python3 - "$out" <<'PY'
import csv, glob, os, re, statistics, sys
out = sys.argv[1]
rows = []
for d in sorted(glob.glob(os.path.join(out, "seed-*"))):
    seed = d.rsplit("-", 1)[1]
    console = open(os.path.join(d, "console.log")).read()
    m = re.search(r"first-feasible=(-?\d+)", console)
    first = int(m.group(1)) if m else None
    seconds = float(open(os.path.join(d, "seconds")).read())
    plans = []
    with open(os.path.join(d, "summary.csv")) as f:
        for r in csv.DictReader(f):
            if r.get("file", "").endswith(".plan"):
                plans.append((float(r["objective"]), int(r["violated"])))
    feasible = [o for o, v in plans if v == 0]
    reached = first is not None and first >= 0
    objs = [o for o, _ in plans]
    rows.append(dict(seed=seed, reached=reached, first=first, seconds=seconds,
                     plans=len(plans), feasible=len(feasible),
                     lowest=bool(objs) and objs[0] == min(objs),
                     distinct=len({round(o, 6) for o in objs}),
                     spread=(max(objs) - min(objs)) if objs else None,
                     best=objs[0] if objs else None))
print("| seed | reached | first feasible gen | seconds | plans (feasible) | GA0 lowest | distinct | spread | GA0 objective |")
print("|---|---|---|---|---|---|---|---|---|")
def num(v):
    return "" if v is None else f"{v:.1f}"
for r in rows:
    print(f"| {r['seed']} | {'yes' if r['reached'] else 'no'} | {r['first']} | {r['seconds']:.1f} | "
          f"{r['plans']} ({r['feasible']}) | {r['lowest']} | {r['distinct']} | "
          f"{num(r['spread'])} | {num(r['best'])} |")
n = len(rows)
ok = [r for r in rows if r["reached"] and r["feasible"] > 0]
firsts = [r["first"] for r in rows if r["reached"]]
print()
print(f"seeds {n}; feasible topology and feasible plans on {len(ok)} ({100.0 * len(ok) / n:.0f} %); "
      f"median seconds {statistics.median(r['seconds'] for r in rows):.1f}; "
      f"median first feasible generation {statistics.median(firsts) if firsts else '-'}; "
      f"GA0 lowest on {sum(r['lowest'] for r in ok)} of {len(ok)}; "
      f"median distinct {statistics.median(r['distinct'] for r in rows)}")
PY
