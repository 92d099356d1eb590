#!/usr/bin/env bash
# The sweep of scripts/sweep.sh on a Slurm cluster: one exploration seed per
# task of a job array, each in its own folder, seed = the task's index. From
# the top of the source tree (built with scripts/setup.sh):
#
#   jobid=$(sbatch --parsable scripts/sweep.slurm)
#   sbatch --dependency=afterany:"$jobid" --wrap "scripts/sweep.sh merge sweep"
#
# The second job merges the seeds' summaries into sweep/ranked.csv and draws
# the best designs once every task has ended. Change --array for more seeds;
# DESIGN, PASSES, SWEEP_DIR and EXPLORE_OPTIONS (passed with sbatch --export)
# change what each task runs.
#
#SBATCH --job-name=planwright-sweep
#SBATCH --array=1-64
#SBATCH --ntasks=1
#SBATCH --cpus-per-task=1
#SBATCH --mem=512M
#SBATCH --time=01:00:00
#SBATCH --output=slurm-%A_%a.out
set -euo pipefail

design="${DESIGN:-examples/example}"
passes="${PASSES:-50}"
sweep="${SWEEP_DIR:-sweep}"
seed="${SLURM_ARRAY_TASK_ID:?run this with sbatch, as a job array}"
read -r -a options <<<"${EXPLORE_OPTIONS:-}"

folder="$sweep/seed-$seed"
mkdir -p "$folder"
exec build/bin/planwright-batch explore "$design" --passes "$passes" "${options[@]}" \
  --seed "$seed" --out "$folder" >"$folder/console.log" 2>"$folder/progress.log"
