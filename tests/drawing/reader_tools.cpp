/*
 * Runs outside programs on drawing files and turns what they print into structs that tests can
 * compare. The SVG, PDF and DXF readers go through runReader to runTool, which collects the
 * child's whole output and its exit status. They then parse that output line by line: the first
 * word names the kind of record, and unknown kinds are skipped. PNG files go through a converted
 * file on disk instead. A reader script with a nonzero status fails the running test from in here.
 */
#include "drawing/reader_tools.h"

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "batch/batch_runner.h"

namespace planwright::testing {

ToolRun runTool(const std::vector<std::string>& argv) {
  std::string command;
  // popen hands the string to a shell, so each argument is quoted to keep blanks and special
  // characters literal.
  for (const std::string& a : argv) command += (command.empty() ? "" : " ") + shellQuoted(a);
  // Stays unquoted so that the shell acts on it; a tool that reads standard input meets end of
  // file instead of waiting.
  command += " 2>&1 </dev/null";
  ToolRun run;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  // Appending by count keeps zero bytes, and reading to the end before pclose lets the child
  // finish writing.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    run.out.append(buffer, n);
  const int wait = pclose(pipe);
  run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  return run;
}

ToolRun runReader(const std::string& script, const std::string& path) {
  return runTool(
      {PLANWRIGHT_READER_PYTHON, std::string(PLANWRIGHT_DRAWING_READERS) + "/" + script, path});
}

e2e::Image readPng(const std::string& path) {
  const std::string ppm = path + ".ppm";
  const std::string command = "pngtopnm " + shellQuoted(path) + " >" + shellQuoted(ppm);
  // A failed conversion gives an empty image without failing the test, as does output that
  // parsePpm rejects.
  if (std::system(command.c_str()) != 0) return {};
  std::string error;
  return e2e::parsePpm(readFile(ppm), &error).value_or(e2e::Image{});
}

SvgShapes readSvg(const std::string& path) {
  SvgShapes shapes;
  const ToolRun run = runReader("svg_shapes.py", path);
  if (run.status != 0) {
    ADD_FAILURE() << "svg_shapes.py: " << run.out;
    return shapes;
  }
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    std::string what;
    in >> what;
    if (what == "page") {
      in >> shapes.width >> shapes.height;
    } else if (what == "rect") {
      SvgRect r;
      std::string paint;
      in >> paint >> r.red >> r.green >> r.blue >> r.x0 >> r.y0 >> r.x1 >> r.y1 >> r.group >>
          r.strokeWidth;
      r.fill = paint == "fill";
      shapes.rects.push_back(r);
    } else if (what == "line") {
      SvgLine l;
      in >> l.red >> l.green >> l.blue >> l.x1 >> l.y1 >> l.x2 >> l.y2 >> l.group >> l.width;
      shapes.lines.push_back(l);
    } else if (what == "group") {
      std::string id, kind;
      in >> id >> kind;
      shapes.groups.emplace_back(id, kind);
    } else if (what == "text") {
      SvgText t;
      std::string text;
      in >> t.group;
      // The text is the rest of the line because it may hold blanks; its line breaks arrive
      // escaped, so one record stays on one line.
      std::getline(in >> std::ws, text);
      t.text = unquotedJson(text);
      shapes.texts.push_back(t);
    }
  }
  // Without a page line the width stays 0, so parsed is false even after a successful run.
  shapes.parsed = shapes.width > 0;
  return shapes;
}

std::vector<PdfWord> readPdfWords(const std::string& path) {
  std::vector<PdfWord> words;
  const ToolRun run = runReader("pdf_words.py", path);
  if (run.status != 0) {
    ADD_FAILURE() << "pdf_words.py: " << run.out;
    return words;
  }
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    std::string what;
    PdfWord w;
    if (in >> what >> w.x0 >> w.y0 >> w.x1 >> w.y1 && what == "word") {
      std::getline(in >> std::ws, w.text);
      words.push_back(w);
    }
  }
  return words;
}

std::string unquotedJson(const std::string& json) {
  std::string out;
  // Skips the quotes at both ends; writing k + 1 < size rather than k < size - 1 keeps an empty
  // string from wrapping around.
  for (std::size_t k = 1; k + 1 < json.size(); ++k) {
    if (json[k] != '\\') {
      out += json[k];
      continue;
    }
    const char c = json[++k];
    if (c == 'n') {
      out += '\n';
    } else if (c == 'r') {
      out += '\r';
    } else if (c == 't') {
      out += '\t';
    } else if (c == 'u') {
      // One byte is enough: without ensure_ascii, json.dumps uses this form for control
      // characters, so 001b becomes byte 27.
      out += static_cast<char>(std::stoi(json.substr(k + 1, 4), nullptr, 16));
      // Lands on the last hex digit; the loop's own increment steps past it.
      k += 4;
    } else {
      out += c;
    }
  }
  return out;
}

DxfContents readDxf(const std::string& path) {
  const ToolRun run = runReader("dxf_contents.py", path);
  // Parsing goes on after a failure here, so the result may be partly filled.
  EXPECT_EQ(run.status, 0) << run.out;
  DxfContents dxf;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    std::string what;
    in >> what;
    if (what == "version") in >> dxf.version;
    if (what == "insunits") in >> dxf.insunits;
    if (what == "codepage") in >> dxf.codepage;
    if (what == "audit-errors") in >> dxf.auditErrors;
    if (what == "fixed") dxf.fixes.push_back(line);
    if (what == "other") dxf.others.push_back(line);
    if (what == "layer") dxf.layers.emplace_back(), in >> dxf.layers.back();
    if (what == "polyline") {
      DxfContents::Polyline p;
      int closed = 0;
      in >> p.layer >> closed;
      p.closed = closed != 0;
      // Reads numbers up to the end of the line into one flat list: "polyline A 1 0 0 4 0 4 3" is
      // closed and gives six values.
      for (double v; in >> v;) p.xy.push_back(v);
      dxf.polylines.push_back(p);
    }
    if (what == "line") {
      DxfContents::Line l;
      in >> l.layer >> l.x1 >> l.y1 >> l.x2 >> l.y2;
      dxf.lines.push_back(l);
    }
    if (what == "text") {
      DxfContents::Text t;
      std::string text;
      in >> t.layer >> t.x >> t.y >> t.height;
      std::getline(in >> std::ws, text);
      t.text = unquotedJson(text);
      dxf.texts.push_back(t);
    }
  }
  return dxf;
}

}  // namespace planwright::testing
