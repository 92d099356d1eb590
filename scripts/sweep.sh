#!/usr/bin/env bash
# Runs many seeds of planwright-batch explore or topology at once over GNU
# parallel, one folder per seed, then merges their summary.csv files into one
# table ranked by objective and draws the best designs.
#
#   scripts/sweep.sh [OPTIONS] explore IN --passes K [EXPLORE OPTIONS]
#   scripts/sweep.sh [OPTIONS] topology [TOPOLOGY OPTIONS]
#   scripts/sweep.sh merge DIR
#
# Options (before the command):
#   --seeds N    how many seeds (default 8)
#   --first S    the first seed; the seeds are S, S+1, ... (default 1)
#   --jobs J     runs at a time (default: one per core)
#   --out DIR    the sweep's folder (default sweep-<date>-<time>)
#   --best B     how many of the best designs to draw (default 12)
#
# DIR gets seed-S/ per seed (that run's designs, summary.csv and console.log),
# ranked.csv (every pass of every seed: designs first, best first; explore's
# objective is minimised, the topology search's score maximised) and best/,
# made anew by every merge: the best distinct designs, each copied as
# seed-S-<file> with a PNG of it, and contact-sheet.png of the first 12.
# "merge" does only the merging and the drawing, for seeds run elsewhere,
# such as the tasks of a Slurm job array (scripts/sweep.slurm). A sweep run
# again with the same --out and a new --first adds its seeds to those there.
#
# planwright-batch is $PLANWRIGHT_BATCH, else build/bin/planwright-batch,
# else the one on PATH.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The comment above, as help: on standard output when asked for, else on
# standard error with status 2.
usage() {
  local status="${1:-2}"
  if [ "$status" -eq 0 ]; then exec 2>&1; fi
  sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "${BASH_SOURCE[0]}" >&2
  exit "$status"
}

fail() {
  echo "sweep: $*" >&2
  exit 2
}

batch="${PLANWRIGHT_BATCH:-}"
if [ -z "$batch" ]; then
  batch="$root/build/bin/planwright-batch"
  [ -x "$batch" ] || batch="$(command -v planwright-batch || true)"
fi
[ -n "$batch" ] && [ -x "$batch" ] || fail "no planwright-batch: build it with scripts/setup.sh"
# The drawing steps run inside the pictures' folder.
batch="$(cd "$(dirname "$batch")" && pwd)/$(basename "$batch")"

whole_number() {
  [[ "$2" =~ ^[0-9]+$ ]] || fail "$1 needs a whole number, not \"$2\""
}

seeds=8
first=1
jobs=0
dir=""
best=12
while [ $# -gt 0 ]; do
  case "$1" in
    --seeds | --first | --jobs | --best)
      [ $# -ge 2 ] || fail "$1 needs a value"
      whole_number "$1" "$2"
      case "$1" in
        --seeds) seeds="$2" ;;
        --first) first="$2" ;;
        --jobs) jobs="$2" ;;
        --best) best="$2" ;;
      esac
      shift 2
      ;;
    --out)
      [ $# -ge 2 ] && [ -n "$2" ] || fail "--out needs a folder"
      dir="$2"
      shift 2
      ;;
    -h | --help) usage 0 ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || usage
command="$1"
shift
[ "$seeds" -ge 1 ] || fail "--seeds needs at least 1"

# Every row of every seed's summary, each naming its design relative to the
# sweep's folder, ranked: rows with an objective first, best first, then the
# passes that saved no design.
merge_summaries() {
  local order="$1" table="$dir/ranked.csv" rows
  rows="$(mktemp)"
  for summary in "$dir"/seed-*/summary.csv; do
    [ -e "$summary" ] || continue
    awk -F, -v folder="$(basename "$(dirname "$summary")")" 'BEGIN { OFS = "," }
      NR > 1 && NF >= 6 { print $4, $5, $3, $2, $1, ($6 == "" ? "" : folder "/" $6) }' \
      "$summary" >>"$rows"
  done
  {
    echo "rank,objective,violated,status,seed,pass,design"
    { grep -v '^,' "$rows" | sort -t, -s -k1,1g"$order" -k2,2n -k4,4n -k5,5n || true
      grep '^,' "$rows" | sort -t, -s -k4,4n -k5,5n || true; } |
      awk '{ print NR "," $0 }'
  } >"$table"
  rm -f "$rows"
}

# The designs of the ranked table, best first, each only the first time its
# text appears (several seeds often reach the same optimum).
distinct_designs() {
  local count="$1" seen=" "
  tail -n +2 "$dir/ranked.csv" | cut -d, -f7 | while read -r design; do
    [ -n "$design" ] && [ -e "$dir/$design" ] || continue
    local sum
    sum="$(md5sum <"$dir/$design" | cut -d' ' -f1)"
    case "$seen" in *" $sum "*) continue ;; esac
    seen="$seen$sum "
    echo "$design"
    count=$((count - 1))
    [ "$count" -gt 0 ] || break
  done
}

draw_best() {
  # A tool without the command refuses it by name; with it, it asks for files.
  local asked
  asked="$("$batch" render 2>&1 || true)"
  if [[ "$asked" == *'unknown command "render"'* ]]; then
    echo "sweep: no pictures: this planwright-batch has no render command" >&2
    return 0
  fi
  local pictures="$dir/best" designs=() copies=() n=0
  rm -rf "$pictures"  # an earlier merge's
  mkdir -p "$pictures"
  mapfile -t designs < <(distinct_designs "$best")
  # Each drawn from a copy named after its seed, inside the folder, so that
  # the name titles the drawing: every seed has its own auto1, auto2, ...
  for design in "${designs[@]}"; do
    n=$((n + 1))
    local copy="${design//\//-}"
    cp "$dir/$design" "$pictures/$copy"
    copies+=("$copy")
    (cd "$pictures" && "$batch" render "$copy" "$(printf '%02d-%s.png' "$n" "$copy")") \
      >/dev/null || echo "sweep: could not draw $design" >&2
  done
  [ "${#designs[@]}" -gt 0 ] || return 0
  local sheet=("${copies[@]:0:12}")
  if (cd "$pictures" && "$batch" contact-sheet contact-sheet.png "${sheet[@]}") >/dev/null; then
    echo "sweep: pictures of the best ${#designs[@]} distinct designs in $pictures/" \
      "(contact-sheet.png shows the first ${#sheet[@]})"
  else
    echo "sweep: could not draw the contact sheet" >&2
  fi
}

report() {
  local table="$dir/ranked.csv"
  local designs rows
  designs="$(tail -n +2 "$table" | awk -F, '$7 != ""' | wc -l)"
  rows="$(($(wc -l <"$table") - 1))"
  echo "sweep: $designs designs ($rows rows) ranked in $table; the best:"
  head -n 11 "$table" | column -s, -t
}

# The topology search's score is best when highest, explore's objective when
# lowest; the ranked designs tell which ran.
finish() {
  local order=""
  if compgen -G "$dir/seed-*/GA0.top" >/dev/null; then order="r"; fi
  merge_summaries "$order"
  report
  draw_best
}

if [ "$command" = merge ]; then
  [ $# -eq 1 ] || fail "merge needs the sweep's folder"
  dir="$1"
  compgen -G "$dir/seed-*/summary.csv" >/dev/null || fail "no seed-*/summary.csv in $dir"
  finish
  exit 0
fi

case "$command" in
  explore | topology) ;;
  *) fail "unknown command \"$command\": explore, topology or merge" ;;
esac
for a in "$@"; do
  case "$a" in
    --seed | --out) fail "$a is set by the sweep for each run" ;;
  esac
done
command -v parallel >/dev/null || fail "GNU parallel is missing: run scripts/setup.sh"

[ -n "$dir" ] || dir="sweep-$(date +%Y%m%d-%H%M%S)"
mkdir -p "$dir"
# The design is read relative to where the sweep starts; the runs do too.
dir="$(cd "$dir" && pwd)"

# One seed: its folder, its run, its console output beside its designs.
run_seed() {
  local seed="$1"
  shift
  mkdir -p "$dir/seed-$seed"
  "$batch" "$@" --seed "$seed" --out "$dir/seed-$seed" \
    >"$dir/seed-$seed/console.log" 2>"$dir/seed-$seed/progress.log"
}
export -f run_seed
export dir batch

echo "sweep: $seeds seeds of $command from seed $first in $dir"
failed=0
parallel_jobs=(--jobs "$jobs")
[ "$jobs" -gt 0 ] || parallel_jobs=()
# -q passes each argument as it is; bash runs the exported function.
SHELL="$(command -v bash)" parallel --will-cite -q "${parallel_jobs[@]}" \
  run_seed {} "$command" "$@" ::: $(seq "$first" $((first + seeds - 1))) || failed=$?
if [ "$failed" -ne 0 ]; then
  echo "sweep: $failed runs failed; see seed-*/progress.log in $dir" >&2
fi
finish
[ "$failed" -eq 0 ] || exit 1
