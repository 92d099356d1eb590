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
  pictures=("$out"/best/01-seed-*.png)
  [ -e "${pictures[0]}" ] || fail "no picture of the best design"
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

# --- The plan-making topology search's plans rank lowest objective first -----
# Seed folders as two runs leave them (a real run takes tens of seconds).
plans="$work/plans"
for seed in 1 2; do
  mkdir -p "$plans/seed-$seed"
  touch "$plans/seed-$seed/GA0.top" "$plans/seed-$seed/gasoln"
  {
    echo "rank,seed,status,objective,violated,file,faults,score,topology"
    echo "1,$seed,Planned,$((5000 - seed * 1000)).5,0,GA0.plan,0,95000,GA0.top"
    echo "2,$seed,Planned,$((6000 - seed * 1000)).5,0,GA1.plan,0,94000,GA1.top"
    echo "3,$seed,Unacceptable,,,,2,-3,GA2.top"
  } >"$plans/seed-$seed/summary.csv"
  for k in 0 1; do echo "plan $seed $k" >"$plans/seed-$seed/GA$k.plan"; done
done
"$sweep" merge "$plans" >/dev/null 2>&1 || fail "merging the plan search's seeds failed"
check_ranked "$plans" ""
[ "$(sed -n 2p "$plans/ranked.csv" | cut -d, -f2,7)" = "3000.5,seed-2/GA0.plan" ] ||
  fail "the lowest plan does not rank first: $(sed -n 2p "$plans/ranked.csv")"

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

# --- A folder named like a pattern is only ever a name -----------------------
# A decoy that the name would match as a pattern holds topology files (which
# would turn the ranking round) and rows of seed 9.
(cd "$work" && mkdir -p "axbz/seed-1" && touch "axbz/seed-1/GA0.top" &&
  printf 'pass,seed,status,objective,violated,file\n1,9,LaidOut,99999,0,GA0.top\n' \
    >"axbz/seed-1/summary.csv")
glob='a*[b]?'
(cd "$work" && "$sweep" --seeds 2 --best 2 --out "$glob" \
  explore "$example" --passes 2 --iterations 10) >/dev/null 2>"$work/glob.err" ||
  fail "the sweep into $glob failed: $(cat "$work/glob.err")"
for merged in sweep merge; do
  check_ranked "$work/$glob" ""
  [ "$(tail -n +2 "$work/$glob/ranked.csv" | cut -d, -f5 | sort -u | tr '\n' ' ')" = "1 2 " ] ||
    fail "$glob after the $merged: seeds $(cut -d, -f5 "$work/$glob/ranked.csv" | sort -u)"
  [ "$merged" = merge ] ||
    "$sweep" merge "$work/$glob" >/dev/null 2>"$work/glob.err" ||
    fail "merging $glob failed: $(cat "$work/glob.err")"
done
[ ! -e "$work/axbz/ranked.csv" ] || fail "the decoy folder was merged"

# --- A seed's folder in use by another run: that run refused and said -------
mkdir -p "$work/busy/seed-2"
exec {held}>"$work/busy/seed-2/.planwright.lock"
flock -n "$held" || fail "could not take the lock of busy/seed-2"
status=0
(cd "$work" && "$sweep" --seeds 2 --out busy explore "$example" --passes 1 --iterations 10) \
  >/dev/null 2>"$work/busy.err" || status=$?
exec {held}>&-
[ "$status" -eq 1 ] || fail "a sweep with a refused run: status $status, not 1"
grep -q "sweep: seed 2 failed (status 4): planwright-batch: the folder \"$work/busy/seed-2\" is in use" \
  "$work/busy.err" || fail "the refused run is not said: $(cat "$work/busy.err")"
grep -q "sweep: 1 of 2 runs failed" "$work/busy.err" || fail "the count of failed runs is wrong"
[ "$(tail -n +2 "$work/busy/ranked.csv" | cut -d, -f5 | sort -u)" = 1 ] ||
  fail "the merge after a refused run does not hold seed 1 alone"

# --- Ctrl-C: the runs stop at once and the last merge stays whole -----------
# The sweep in its own process group (job control on), so that the group's
# SIGINT is a Ctrl-C at a terminal; started in the background without job
# control, a shell script would ignore SIGINT altogether.
start_sweep() {
  set -m
  "$@" &
  started=$!
  set +m
}
# Waits up to 60 s for the process to end and sets ended to its status, or
# to 255 when it did not end (it is then killed with its group).
wait_for_end() {
  local pid="$1" tries=600
  while kill -0 "$pid" 2>/dev/null && [ "$tries" -gt 0 ]; do
    sleep 0.1
    tries=$((tries - 1))
  done
  ended=0
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL -- "-$pid" 2>/dev/null || true
    ended=255
  fi
  local status=0
  wait "$pid" || status=$?
  [ "$ended" -ne 0 ] || ended=$status
}
merged_state() {
  (cd "$1" && md5sum ranked.csv best/* 2>&1)
}
# What a merge or a run leaves behind when it was cut short.
leftovers() {
  (cd "$1" && find . -name '.merging-*' -o -name '*.saving-*')
}

kept="$work/interrupted"
(cd "$work" && "$sweep" --seeds 2 --best 2 --out interrupted \
  explore "$example" --passes 2 --iterations 10) >/dev/null 2>&1 || fail "the first sweep failed"
before="$(merged_state "$kept")"
# Each case: the signal, whom it goes to (the sweep's process group, as
# Ctrl-C at a terminal sends it, or the script alone, as kill or Slurm's
# scancel does), the status the sweep must end with, and the two seeds run,
# with passes enough for hours.
first_seed=3
while read -r signal target status; do
  case_name="SIG$signal to the $target"
  start_sweep "$sweep" --first "$first_seed" --seeds 2 --out "$kept" \
    explore "$example" --passes 100000 --iterations 10 >"$work/int.out" 2>"$work/int.err"
  sweeping=$started
  # Until both seeds have saved a design (a pass that repeats a layout or
  # finds no optimum writes a row without a file), so the merge after the
  # interruptions has each seed to rank.
  for _ in $(seq 1200); do
    saved=0
    for s in "$first_seed" "$((first_seed + 1))"; do
      grep -q ',auto[0-9]*$' "$kept/seed-$s/summary.csv" 2>/dev/null && saved=$((saved + 1))
    done
    [ "$saved" -eq 2 ] && break
    sleep 0.1
  done
  if [ "$target" = group ]; then kill "-$signal" -- "-$sweeping"; else kill "-$signal" "$sweeping"; fi
  wait_for_end "$sweeping"
  [ "$ended" -eq "$status" ] || fail "$case_name: status $ended, not $status"
  grep -q "interrupted: the runs were stopped and nothing was merged" "$work/int.err" ||
    fail "$case_name: the interruption is not said: $(cat "$work/int.err")"
  [ "$(merged_state "$kept")" = "$before" ] || fail "$case_name changed the last merge"
  [ -z "$(leftovers "$kept")" ] || fail "$case_name left behind: $(leftovers "$kept")"
  # shellcheck disable=SC2009 # the runs are told by their folder
  if ps -eo args | grep -F -- "--out $kept/seed-" | grep -v grep >/dev/null; then
    fail "$case_name: runs of the interrupted sweep go on"
  fi
  rows="$(tail -n +2 "$kept/seed-$first_seed/summary.csv" | wc -l)"
  [ "$rows" -lt 100000 ] || fail "$case_name: seed $first_seed ran all its passes"
  first_seed=$((first_seed + 2))
done <<'CASES'
INT group 130
TERM script 143
CASES
"$sweep" merge "$kept" >/dev/null 2>&1 || fail "merging the interrupted sweeps' seeds failed"
[ "$(tail -n +2 "$kept/ranked.csv" | cut -d, -f5 | sort -n -u | tr '\n' ' ')" = "1 2 3 4 5 6 " ] ||
  fail "the merge after the interruptions does not hold seeds 1 to 6"

# --- Ctrl-C during a merge: the last whole merge stays, no temporary files --
# A tool whose drawings take long, so that the interruption falls inside the
# merge's drawing.
slow="$work/slow-batch"
cat >"$slow" <<SLOW
#!/usr/bin/env bash
if [ "\$1" = render ] && [ \$# -ge 3 ]; then touch "$work/drawing"; sleep 60; fi
exec "$PLANWRIGHT_BATCH" "\$@"
SLOW
chmod +x "$slow"
before="$(merged_state "$kept")"
start_sweep env PLANWRIGHT_BATCH="$slow" "$sweep" merge "$kept" >/dev/null 2>"$work/merge.err"
merging=$started
for _ in $(seq 600); do
  [ -e "$work/drawing" ] && break
  sleep 0.1
done
[ -e "$work/drawing" ] || fail "the slow merge never drew"
kill -INT -- "-$merging"
wait_for_end "$merging"
[ "$ended" -eq 130 ] || fail "the interrupted merge: status $ended, not 130 (SIGINT)"
[ "$(merged_state "$kept")" = "$before" ] || fail "the interrupted merge changed the last merge"
[ -z "$(leftovers "$kept")" ] || fail "the interrupted merge left: $(leftovers "$kept")"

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
