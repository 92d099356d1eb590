#!/usr/bin/python3
"""Lists the words of a one-page PDF with their boxes, as poppler's
pdftotext finds them.

  pdf_words.py FILE

Prints "word X0 Y0 X1 Y1 TEXT" per word, in points from the page's top left.
"""
import subprocess
import sys
import xml.etree.ElementTree as ET

XHTML = "{http://www.w3.org/1999/xhtml}"


def main():
    html = subprocess.run(["pdftotext", "-bbox", sys.argv[1], "-"], check=True,
                          capture_output=True, text=True).stdout
    root = ET.fromstring(html)
    for word in root.iter(XHTML + "word"):
        box = [word.get(k) for k in ("xMin", "yMin", "xMax", "yMax")]
        print("word", *box, word.text or "")
    return 0


sys.exit(main())
