#!/usr/bin/env bash
# scripts/sweep.sh end to end over GNU parallel: its seed folders, its ranked
# table and its pictures; the Slurm batch script run as two array tasks and
# merged; and what the sweep refuses.
#
#   sweep_test.sh PLANWRIGHT_BATCH SOURCE_DIR
set -euo pipefail

export PLANWRIGHT_BATCH="$1"
source_dir="$(cd "$2" && pwd)"
sweep="$source_dir/scripts/sweep.sh"
example="$source_dir/examples/example"

work="$(mktemp -d "${TMPDIR:-/tmp}/planwright-sweep-XXXXXX")"
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The ranked table's designs and objectives: every row of every seed's
# summary once, the rows with an objective first in the given sort order.
check_ranked() {
  local dir="$1" order="$2" rows=0
  for summary in "$dir"/seed-*/summary.csv; do
    rows=$((rows + $(tail -n +2 "$summary" | wc -l)))
  done
  local table="$dir/ranked.csv"
  [ "$(head -n 1 "$table")" = "rank,objective,violated,status,seed,pass,design" ] ||
    fail "$table: header $(head -n 1 "$table")"
  [ "$(tail -n +2 "$table" | wc -l)" -eq "$rows" ] ||
    fail "$table: $(tail -n +2 "$table" | wc -l) rows, the summaries hold $rows"
  local objectives
  objectives="$(tail -n +2 "$table" | cut -d, -f2 | grep -v '^$' || true)"
  [ -n "$objectives" ] || fail "$table: no row has an objective"
  [ "$objectives" = "$(sort -s -g$order <<<"$objectives")" ] ||
    fail "$table: not ranked by objective"
  tail -n +2 "$table" | awk -F, '$2 == "" { blank = 1 } $2 != "" && blank { exit 1 }' ||
    fail "$table: a row with an objective after one without"
  while read -r design; do
    [ -f "$dir/$design" ] || fail "$table names $design, which is not there"
  done < <(tail -n +2 "$table" | cut -d, -f7 | grep -v '^$')
  [ "$(tail -n +2 "$table" | cut -d, -f1 | tr '\n' ' ')" = "$(seq -s ' ' 1 "$rows") " ] ||
    fail "$table: ranks are not 1 to $rows"
}

# --- Four seeds of explore on the example ---------------------------------
out="$work/explore"
(cd "$work" && "$sweep" --seeds 4 --jobs 4 --out explore \
  explore "$example" --passes 3 --iterations 10) >"$work/explore.out" 2>"$work/explore.err" ||
  fail "the explore sweep failed: $(cat "$work/explore.err")"
folders="$(cd "$out" && ls -d seed-* | tr '\n' ' ')"
[ "$folders" = "seed-1 seed-2 seed-3 seed-4 " ] || fail "seed folders: $folders"
for seed in 1 2 3 4; do
  summary="$out/seed-$seed/summary.csv"
  [ "$(tail -n +2 "$summary" | wc -l)" -eq 3 ] || fail "$summary: not three passes"
  [ "$(tail -n +2 "$summary" | cut -d, -f2 | sort -u)" = "$seed" ] ||
    fail "$summary: not all of seed $seed"
done
check_ranked "$out" ""
grep -q "ranked in $out/ranked.csv" "$work/explore.out" || fail "the table's place is not printed"
asked="$("$PLANWRIGHT_BATCH" render 2>&1 || true)"
if [[ "$asked" != *'unknown command "render"'* ]]; then
  sheet="$out/best/contact-sheet.png"
  [ "$(head -c 8 "$sheet" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
    fail "$sheet is not a PNG"
  [ -n "$(compgen -G "$out/best/01-seed-*.png")" ] || fail "no picture of the best design"
  grep -q "$out/best/" "$work/explore.out" || fail "the pictures' place is not printed"
else
  grep -q "no pictures: this planwright-batch has no render command" "$work/explore.err" ||
    fail "a tool without render is not reported"
fi

# --- Two seeds of the topology search: the score ranks highest first --------
# (The search as specified keeps the summary whose objective is the score.)
(cd "$work" && "$sweep" --seeds 2 --best 3 --out topology \
  topology --generations 3 --population 10 --as-specified) >/dev/null 2>"$work/topology.err" ||
  fail "the topology sweep failed: $(cat "$work/topology.err")"
check_ranked "$work/topology" "r"

# --- The Slurm batch script as two array tasks, then merged ----------------
bash -n "$source_dir/scripts/sweep.slurm" || fail "sweep.slurm does not parse"
tree="$work/tree"
mkdir -p "$tree/build/bin" "$tree/examples"
ln -s "$PLANWRIGHT_BATCH" "$tree/build/bin/planwright-batch"
cp "$example" "$tree/examples/example"
for task in 5 6; do
  (cd "$tree" && SLURM_ARRAY_TASK_ID=$task PASSES=2 EXPLORE_OPTIONS="--iterations 10" \
    bash "$source_dir/scripts/sweep.slurm") || fail "array task $task failed"
done
"$sweep" merge "$tree/sweep" >/dev/null 2>&1 || fail "merging the array's seeds failed"
check_ranked "$tree/sweep" ""
[ "$(tail -n +2 "$tree/sweep/ranked.csv" | cut -d, -f5 | sort -u | tr '\n' ' ')" = "5 6 " ] ||
  fail "the merged table does not hold seeds 5 and 6"

# --- Refusals ---------------------------------------------------------------
for args in "explore $example --passes 1 --seed 3" "explore $example --passes 1 --out x" \
  "--seeds x explore $example" "frobnicate" "merge $work/empty"; do
  status=0
  # shellcheck disable=SC2086 # the cases are words
  (cd "$work" && "$sweep" $args) >/dev/null 2>&1 || status=$?
  [ "$status" -eq 2 ] || fail "sweep.sh $args: status $status, not 2"
done

[ "$failures" -eq 0 ] || exit 1
echo "sweep tests passed"
