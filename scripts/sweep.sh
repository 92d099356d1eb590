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
# A merge builds both beside the old ones and swaps them in whole, so
# ranked.csv and best/ are always those of the last merge that ended;
# merges of one folder take turns.
# "merge" does only the merging and the drawing, for seeds run elsewhere,
# such as the tasks of a Slurm job array (scripts/sweep.slurm), or for the
# seeds of a sweep that was interrupted. A sweep run again with the same
# --out and a new --first adds its seeds to those there.
#
# Ctrl-C (SIGINT) or SIGTERM stops every run at once and ends the sweep
# without merging (status 130 or 143); an interrupted merge leaves the last
# whole ranked.csv and best/ and no temporary files. Exit status: 0 done,
# 1 when some runs failed (the rest are merged), 2 on a bad command line.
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

# The merge's new ranked table and pictures, built beside the old ones (so
# on the same file system, where a rename is whole); what is left of them
# when the merge stops early is removed.
staging=""

# True when a file of the given name is in some seed's folder. The folder's
# own name is quoted: only seed-* is a pattern.
some_seed_has() {
  local file
  for file in "$dir"/seed-*/"$1"; do
    [ -e "$file" ] && return 0
  done
  return 1
}

# Every row of every seed's summary, each naming its design relative to the
# sweep's folder, ranked: rows with an objective first, best first, then the
# passes that saved no design.
merge_summaries() {
  local order="$1" table="$staging/ranked.csv" rows="$staging/rows"
  : >"$rows"
  for summary in "$dir"/seed-*/summary.csv; do
    [ -e "$summary" ] || continue
    awk -F, -v folder="$(basename -- "$(dirname -- "$summary")")" 'BEGIN { OFS = "," }
      NR > 1 && NF >= 6 { print $4, $5, $3, $2, $1, ($6 == "" ? "" : folder "/" $6) }' \
      "$summary" >>"$rows"
  done
  {
    echo "rank,objective,violated,status,seed,pass,design"
    { grep -v '^,' "$rows" | sort -t, -s -k1,1g"$order" -k2,2n -k4,4n -k5,5n || true
      grep '^,' "$rows" | sort -t, -s -k4,4n -k5,5n || true; } |
      awk '{ print NR "," $0 }'
  } >"$table"
  rm -f -- "$rows"
}

# The designs of the ranked table, best first, each only the first time its
# text appears (several seeds often reach the same optimum).
distinct_designs() {
  local count="$1" seen=" "
  tail -n +2 "$staging/ranked.csv" | cut -d, -f7 | while read -r design; do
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
  local pictures="$staging/best" designs=() copies=() n=0
  mkdir -p -- "$pictures"
  mapfile -t designs < <(distinct_designs "$best")
  # Each drawn from a copy named after its seed, inside the folder, so that
  # the name titles the drawing: every seed has its own auto1, auto2, ...
  for design in "${designs[@]}"; do
    n=$((n + 1))
    local copy="${design//\//-}"
    cp -- "$dir/$design" "$pictures/$copy"
    copies+=("$copy")
    (cd "$pictures" && "$batch" render "$copy" "$(printf '%02d-%s.png' "$n" "$copy")") \
      >/dev/null || echo "sweep: could not draw $design" >&2
  done
  [ "${#designs[@]}" -gt 0 ] || return 0
  local sheet=("${copies[@]:0:12}")
  if (cd "$pictures" && "$batch" contact-sheet contact-sheet.png "${sheet[@]}") >/dev/null; then
    echo "sweep: pictures of the best ${#designs[@]} distinct designs in $dir/best/" \
      "(contact-sheet.png shows the first ${#sheet[@]})"
  else
    echo "sweep: could not draw the contact sheet" >&2
  fi
}

report() {
  local table="$staging/ranked.csv"
  local designs rows
  designs="$(tail -n +2 "$table" | awk -F, '$7 != ""' | wc -l)"
  rows="$(($(wc -l <"$table") - 1))"
  echo "sweep: $designs designs ($rows rows) ranked in $dir/ranked.csv; the best:"
  head -n 11 "$table" | column -s, -t
}

# The new table and pictures take the old ones' places, each by a rename,
# which is whole. Run again after an interruption, it completes what it had
# begun: every step looks first at what is still to do.
swapping=""
swap_in() {
  swapping=1
  if [ -e "$staging/ranked.csv" ]; then mv -f -T -- "$staging/ranked.csv" "$dir/ranked.csv"; fi
  if [ -d "$staging/best" ]; then
    if [ -e "$dir/best" ]; then mv -T -- "$dir/best" "$staging/best.old"; fi
    mv -T -- "$staging/best" "$dir/best"
  fi
  rm -rf -- "$staging"
  staging=""
  swapping=""
}

# True when a seed's summary is the plan-making topology search's, whose
# rows rank plans by their objective (its header begins with "rank,").
some_summary_ranks_plans() {
  local summary
  for summary in "$dir"/seed-*/summary.csv; do
    [ -e "$summary" ] && [ "$(head -n 1 -- "$summary" | cut -d, -f1)" = rank ] && return 0
  done
  return 1
}

# The score of the topology search as specified is best when highest; an
# objective (explore's designs, the plan-making search's plans) when lowest.
# The seeds' files tell which ran.
finish() {
  local order=""
  if { some_seed_has GA0.top || some_seed_has gasoln; } && ! some_summary_ranks_plans; then
    order="r"
  fi
  # One merge at a time in a folder (a second one, say the Slurm job's and
  # one by hand, waits): two swaps at once could leave neither whole.
  exec {merge_lock}>>"$dir/.merge.lock"
  if ! flock -n "$merge_lock"; then
    echo "sweep: waiting for another merge of $dir to end" >&2
    flock "$merge_lock"
  fi
  staging="$(mktemp -d "$dir/.merging-XXXXXX")"
  merge_summaries "$order"
  report
  draw_best
  swap_in
}

# SIGINT (Ctrl-C) or SIGTERM: the runs stop (GNU parallel ends them and
# waits for them), nothing is merged, a merge under way is dropped or, when
# its swap had begun, completed, and the sweep ends by the same signal, so
# that whoever started it sees it was interrupted.
interrupted() {
  local signal="$1"
  trap - INT TERM
  if [ -n "${runs:-}" ]; then
    kill -INT "$runs" 2>/dev/null || true
    wait "$runs" 2>/dev/null || true
    echo "sweep: interrupted: the runs were stopped and nothing was merged;" \
      "scripts/sweep.sh merge $dir merges what they saved" >&2
  fi
  if [ -n "$swapping" ]; then
    swap_in
    echo "sweep: interrupted as the merge ended; ranked.csv and best/ are its own" >&2
  elif [ -n "$staging" ]; then
    rm -rf -- "$staging"
    echo "sweep: interrupted: the merge was left out; ranked.csv and best/ are the last" \
      "whole merge's" >&2
  fi
  kill -s "$signal" "$$"
}
trap 'interrupted INT' INT
trap 'interrupted TERM' TERM

if [ "$command" = merge ]; then
  [ $# -eq 1 ] || fail "merge needs the sweep's folder"
  [ -d "$1" ] || fail "no folder \"$1\""
  # Whole, so that no name of it can read as an option.
  dir="$(CDPATH='' cd -- "$1" && pwd)"
  some_seed_has summary.csv || fail "no seed-*/summary.csv in $dir"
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
mkdir -p -- "$dir"
# The design is read relative to where the sweep starts; the runs do too.
dir="$(CDPATH='' cd -- "$dir" && pwd)"

# One seed: its folder, its run, its console output beside its designs. A
# failed run says why: the last error line of its progress.log (a run that
# the sweep's interruption stopped says nothing; the sweep does).
run_seed() {
  local seed="$1" status=0 folder="$dir/seed-$1"
  shift
  mkdir -p -- "$folder"
  "$batch" "$@" --seed "$seed" --out "$folder" \
    >"$folder/console.log" 2>"$folder/progress.log" || status=$?
  case "$status" in
    0 | 130 | 143) ;;
    *)
      local why
      why="$(grep -E '^(planwright-batch|ERROR):' "$folder/progress.log" | tail -n 1 || true)"
      echo "sweep: seed $seed failed (status $status): ${why:-see $folder/progress.log}" >&2
      ;;
  esac
  return "$status"
}
export -f run_seed
export dir batch

echo "sweep: $seeds seeds of $command from seed $first in $dir"
failed=0
parallel_jobs=(--jobs "$jobs")
[ "$jobs" -gt 0 ] || parallel_jobs=()
# -q passes each argument as it is; bash runs the exported function. In the
# background, so that a signal runs its trap at once instead of after the
# runs; GNU parallel sets its own SIGINT handling, which ends the runs.
mapfile -t seed_list < <(seq "$first" $((first + seeds - 1)))
SHELL="$(command -v bash)" parallel --will-cite -q "${parallel_jobs[@]}" \
  run_seed {} "$command" "$@" ::: "${seed_list[@]}" &
runs=$!
wait "$runs" || failed=$?
runs=""
# GNU parallel's status: how many runs failed, up to 100; 101 for more.
if [ "$failed" -ge 1 ] && [ "$failed" -le 100 ]; then
  echo "sweep: $failed of $seeds runs failed; see seed-*/progress.log in $dir" >&2
elif [ "$failed" -eq 101 ]; then
  echo "sweep: more than 100 of $seeds runs failed; see seed-*/progress.log in $dir" >&2
elif [ "$failed" -ne 0 ]; then
  echo "sweep: GNU parallel failed (status $failed); see seed-*/progress.log in $dir" >&2
fi
finish
[ "$failed" -eq 0 ] || exit 1
