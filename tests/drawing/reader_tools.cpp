#include "drawing/reader_tools.h"

#include <sys/wait.h>

#include <cstdio>
#include <sstream>

#include "batch/batch_runner.h"

namespace planwright::testing {

ToolRun runTool(const std::vector<std::string>& argv) {
  std::string command;
  for (const std::string& a : argv) command += (command.empty() ? "" : " ") + shellQuoted(a);
  command += " 2>&1 </dev/null";
  ToolRun run;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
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
      in >> paint >> r.red >> r.green >> r.blue >> r.x0 >> r.y0 >> r.x1 >> r.y1 >> r.group;
      r.fill = paint == "fill";
      shapes.rects.push_back(r);
    }
  }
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

}  // namespace planwright::testing
