#!/usr/bin/python3
"""Lists what a DXF drawing holds, read and audited with ezdxf.

  dxf_contents.py FILE

Prints "version V", "insunits N", "codepage C", "audit-errors N", one
"fixed MESSAGE" line per repair the audit made, then the model space:
"polyline LAYER CLOSED X Y X Y ...", "line LAYER X1 Y1 X2 Y2",
"text LAYER X Y HEIGHT JSON" with the text as a CAD program shows it (its
\\U+XXXX letters, %% codes and carets decoded) as a JSON string, and
"other TYPE LAYER". Numbers are printed exactly (repr). Exits 1 when ezdxf
cannot read the file.
"""
import json
import sys

import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode
from ezdxf.tools.text import plain_text


def main():
    try:
        doc = ezdxf.readfile(sys.argv[1])
    except (IOError, ezdxf.DXFStructureError) as error:
        print("unreadable:", error, file=sys.stderr)
        return 1
    auditor = doc.audit()
    print("version", doc.dxfversion)
    print("insunits", doc.header.get("$INSUNITS", "none"))
    print("codepage", doc.header.get("$DWGCODEPAGE", "none"))
    print("audit-errors", len(auditor.errors))
    for fix in auditor.fixes:
        print("fixed", fix.message)
    for layer in doc.layers:
        print("layer", layer.dxf.name)
    for e in doc.modelspace():
        kind = e.dxftype()
        if kind == "LWPOLYLINE":
            points = [repr(c) for p in e.get_points("xy") for c in p]
            print("polyline", e.dxf.layer, int(e.closed), *points)
        elif kind == "LINE":
            s, t = e.dxf.start, e.dxf.end
            print("line", e.dxf.layer, repr(s.x), repr(s.y), repr(t.x), repr(t.y))
        elif kind == "TEXT":
            # "%%%" is one literal percent sign in AutoCAD's TEXT; ezdxf 0.18's
            # plain_text leaves it, so it is decoded here first.
            shown = decode_dxf_unicode(plain_text(e.dxf.text.replace("%%%", "\x00"))).replace("\x00", "%")
            x, y = e.dxf.align_point.x, e.dxf.align_point.y
            print("text", e.dxf.layer, repr(x), repr(y), repr(e.dxf.height),
                  json.dumps(shown, ensure_ascii=False))
        else:
            print("other", kind, e.dxf.layer)
    return 0


sys.exit(main())
