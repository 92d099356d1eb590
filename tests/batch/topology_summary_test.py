"""planwright-batch topology's summary.csv read by Python's csv module: the
columns say what they hold, a topology with faults has no plan columns, and
--as-specified keeps the original columns.

    python3 topology_summary_test.py PLANWRIGHT_BATCH
"""
import csv
import os
import subprocess
import sys
import tempfile

batch = sys.argv[1]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(folder, *extra, status=0):
    done = subprocess.run([batch, "topology", "--generations", "5", "--population", "10",
                           "--seed", "3", "--out", folder, *extra],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    check(done.returncode == status, f"exit status {done.returncode} for {extra}")
    with open(folder + "/summary.csv", newline="") as f:
        reader = csv.DictReader(f)
        return reader.fieldnames, list(reader)


with tempfile.TemporaryDirectory() as work:
    fields, rows = run(work + "/plans")
    check(fields == ["rank", "seed", "status", "objective", "violated", "file", "faults",
                     "score", "topology"], f"plan columns: {fields}")
    check(len(rows) == 10, f"{len(rows)} rows")
    for k, row in enumerate(rows):
        check(row["rank"] == str(k + 1), f"rank {row}")
        check(row["topology"] == f"GA{k}.top", f"topology file {row}")
        faults = int(row["faults"])
        score = float(row["score"])
        if faults > 0:
            check(row["status"] == "Unacceptable" and score < 0, f"faulty topology {row}")
            check(row["objective"] == row["violated"] == row["file"] == "",
                  f"a topology with faults has no plan: {row}")
        if row["file"]:
            check(row["file"] == f"GA{k}.plan", f"plan file {row}")

    # A GA0.top that cannot be written (a folder of that name) is named nowhere.
    os.makedirs(work + "/blocked/GA0.top")
    fields, rows = run(work + "/blocked", status=3)
    check(rows[0]["status"] == "NotSaved" and rows[0]["topology"] == "", f"unwritten: {rows[0]}")
    check(all(r["topology"] == f"GA{k}.top" for k, r in enumerate(rows) if k > 0), "the others")

    fields, rows = run(work + "/specified", "--as-specified")
    check(fields == ["pass", "seed", "status", "objective", "violated", "file"],
          f"original columns: {fields}")
    check(all(r["file"] == f"GA{k}.top" for k, r in enumerate(rows)), "original files")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
