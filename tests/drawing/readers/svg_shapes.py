#!/usr/bin/python3
"""Lists what an SVG drawing holds, read with Python's own XML parser.

  svg_shapes.py FILE

Prints "page WIDTH HEIGHT" from the root element, then one line per
axis-aligned rectangle, a <rect> or a path, outside <defs>:
  "rect fill|stroke R G B X0 Y0 X1 Y1 GROUP WIDTH"
with the paint as fractions 0..1, the corners in page units, the id of
the nearest enclosing <g> that has one ("-" for none) and the stroke's
width (0 for a fill); one line per <line>:
  "line R G B X1 Y1 X2 Y2 GROUP WIDTH"
one per group: "group ID CLASS", and one per <text>:
  "text GROUP JSON" with the text's characters as a JSON string. Exits 1 when
the file is not well-formed SVG.
"""
import json
import re
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"


def paint(style, key):
    match = re.search(key + r":rgb\(([\d.]+)%,([\d.]+)%,([\d.]+)%\)", style)
    if not match:
        return None
    return [float(v) / 100 for v in match.groups()]


def stroke_width(style):
    match = re.search(r"stroke-width:([\d.]+)", style)
    return float(match.group(1)) if match else 1.0


def rectangle(d):
    """The corners of "M a b L c b L c d L a d Z M a b", or None."""
    if re.sub(r"[^A-Za-z]", "", d) != "MLLLZM":
        return None
    v = [float(n) for n in re.findall(r"-?\d+(?:\.\d+)?(?:e-?\d+)?", d)]
    if len(v) != 10:
        return None
    xs, ys = v[0:8:2], v[1:8:2]
    corners = set(zip(xs, ys))
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    if corners != {(x0, y0), (x1, y0), (x1, y1), (x0, y1)}:
        return None
    return x0, y0, x1, y1


def main():
    try:
        root = ET.parse(sys.argv[1]).getroot()
    except ET.ParseError as error:
        print("not XML:", error, file=sys.stderr)
        return 1
    if root.tag != SVG + "svg":
        print("not SVG:", root.tag, file=sys.stderr)
        return 1
    width = float(re.sub("[a-z]+$", "", root.get("width")))
    height = float(re.sub("[a-z]+$", "", root.get("height")))
    print("page", width, height)
    in_defs = {id(e) for d in root.iter(SVG + "defs") for e in d.iter()}
    group_of = {}
    for g in root.iter(SVG + "g"):
        for e in g.iter():
            if e is not g and g.get("id"):
                group_of[id(e)] = g.get("id")  # inner groups come later and win
    for e in root.iter():
        if id(e) in in_defs:
            continue
        if e.tag == SVG + "path":
            corners = rectangle(e.get("d", ""))
        elif e.tag == SVG + "rect" and "%" not in e.get("width", "%"):
            x, y = float(e.get("x", 0)), float(e.get("y", 0))
            corners = x, y, x + float(e.get("width")), y + float(e.get("height"))
        else:
            continue
        if corners is None:
            continue
        style = e.get("style", "")
        for key in ("fill", "stroke"):
            colour = paint(style, key)
            if colour is not None:
                width = stroke_width(style) if key == "stroke" else 0
                print("rect", key, *colour, *corners, group_of.get(id(e), "-"), width)
    for g in root.iter(SVG + "g"):
        print("group", g.get("id", "-"), g.get("class", "-"))
    for e in root.iter(SVG + "line"):
        style = e.get("style", "")
        colour = paint(style, "stroke")
        if colour is not None:
            ends = [float(e.get(k)) for k in ("x1", "y1", "x2", "y2")]
            print("line", *colour, *ends, group_of.get(id(e), "-"), stroke_width(style))
    for e in root.iter(SVG + "text"):
        print("text", group_of.get(id(e), "-"), json.dumps("".join(e.itertext()), ensure_ascii=False))
    return 0


sys.exit(main())
