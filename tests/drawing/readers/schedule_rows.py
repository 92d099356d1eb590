#!/usr/bin/python3
"""Lists an area schedule, read with Python's own CSV or JSON parser.

  schedule_rows.py FILE.csv|FILE.json

Prints "row UNIT LENGTH WIDTH AREA KIND NAME" per room (NAME as a JSON
string) and "total ROOMS_AND_HALLS BUILDING_AREA". Exits 1 when the file
does not parse.
"""
import csv
import json
import sys


def main():
    path = sys.argv[1]
    with open(path, newline="", encoding="utf-8") as f:
        if path.endswith(".json"):
            doc = json.load(f)
            rooms = [(r["unit"], r["length"], r["width"], r["area"], r["kind"], r["name"])
                     for r in doc["rooms"]]
            totals = (doc["totals"]["rooms_and_halls"], doc["totals"]["building"])
        else:
            rows = list(csv.DictReader(f))
            rooms = [(int(r["unit"]), float(r["length_ft"]), float(r["width_ft"]),
                      float(r["area_sqft"]), r["kind"], r["name"])
                     for r in rows if r["kind"]]
            by_name = {r["name"]: float(r["area_sqft"]) for r in rows if not r["kind"]}
            totals = (by_name["Total rooms and halls"], by_name["Building"])
    for unit, length, width, area, kind, name in rooms:
        print("row", unit, length, width, area, kind, json.dumps(name, ensure_ascii=False))
    print("total", *totals)
    return 0


sys.exit(main())
