// Feeds arbitrary bytes to the design file reader. One start-up building
// takes every input, so it must stay whole whatever a file holds: a refused
// file leaves it exactly as it was, and a loaded one is a design that saves
// and loads again with the same units and constraints.
//
// Each input also goes through the file path: written as a regular file and
// read directly or through a symbolic link (which must give what the text
// gives), or put where a folder stands or padded past the size limit (which
// must be refused). The input's length picks the way.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "model/building_setup.h"
#include "model/design_file.h"

namespace {

using planwright::Building;

// Units and constraints, exactly: what a refused load must not change.
std::string signature(const Building& b) {
  std::ostringstream s;
  s.precision(17);
  s << b.unitCount << "\n";
  for (int i = 0; i < b.unitCount; ++i) {
    const planwright::Unit& u = *b.units[i];
    s << u.index << "[" << u.name << "]" << u.kind << " " << u.x << " " << u.y << " "
      << u.northExtent << " " << u.southExtent << " " << u.eastExtent << " " << u.westExtent << " "
      << u.wallHeight << " " << u.windowHeight << " " << (u.endA ? u.endA->index : -1) << " "
      << (u.endB ? u.endB->index : -1);
    for (int side = 0; side < planwright::kSideCount; ++side) {
      s << " " << u.windowFlags[side] << ":" << u.windowLength(side);
    }
    s << "\n";
  }
  b.forEachConstraint([&](const planwright::Constraint& c) {
    s << c.code << " " << c.unitA->index << " " << c.unitB->index << " " << c.value << "\n";
  });
  return s.str();
}

// The fuzzer's files, one set per process: name is "save", "input" or "link".
std::string scratchPath(const char* name) {
  static const std::string base = [] {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/planwright-fuzz-" +
           std::to_string(getpid()) + "-";
  }();
  return base + name;
}

const std::string& savePath() {
  static const std::string path = scratchPath("save");
  return path;
}

void fault(const char* what) {
  std::fprintf(stderr, "design_file_fuzzer: %s\n", what);
  std::abort();
}

enum class FileWay { Regular, ThroughALink, AFolder, OverTheLimit };

bool writeInput(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && written;
}

// Loads text through the file system the given way into a fresh building
// and checks the outcome against the in-memory load's (loadedFromText, and
// its design `expected` when it loaded).
void checkFilePath(const std::string& text, FileWay way, bool loadedFromText,
                   const std::string& expected) {
  const std::string input = scratchPath("input");
  const std::string link = scratchPath("link");
  std::string path = input;
  switch (way) {
    case FileWay::Regular:
      if (!writeInput(input, text)) fault("cannot write the input file");
      break;
    case FileWay::ThroughALink:
      if (!writeInput(input, text) || symlink(input.c_str(), link.c_str()) != 0) {
        fault("cannot make the input link");
      }
      path = link;
      break;
    case FileWay::AFolder:
      if (mkdir(input.c_str(), 0700) != 0) fault("cannot make the input folder");
      break;
    case FileWay::OverTheLimit:
      if (!writeInput(input, text) ||
          truncate(input.c_str(), static_cast<off_t>(planwright::kMaxDesignFileBytes) + 1) != 0) {
        fault("cannot pad the input file");
      }
      break;
  }
  const std::unique_ptr<Building> fresh = planwright::makeStartupBuilding();
  const std::string before = signature(*fresh);
  const bool loaded = planwright::loadDesign(path.c_str(), *fresh).loaded();
  std::remove(link.c_str());
  if (way == FileWay::AFolder) {
    rmdir(input.c_str());
  } else {
    std::remove(input.c_str());
  }

  const bool readable = way == FileWay::Regular || way == FileWay::ThroughALink;
  if (!readable) {
    if (loaded) fault("a folder or an oversized file was loaded");
    if (signature(*fresh) != before) fault("a refused file changed the design");
    return;
  }
  if (loaded != loadedFromText) fault("the file and its text load differently");
  if (loaded && signature(*fresh) != expected) fault("the file and its text differ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::unique_ptr<Building> building = planwright::makeStartupBuilding();
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::string before = signature(*building);
  const planwright::LoadResult fromText = planwright::loadDesignText(text, *building);
  const bool loadedFromText = fromText.loaded();
  if (!loadedFromText && planwright::loadReportText("fuzz", fromText).empty()) {
    fault("a refused file was refused without a word");
  }
  checkFilePath(text, static_cast<FileWay>(size % 4), loadedFromText,
                loadedFromText ? signature(*building) : std::string());
  if (!loadedFromText) {
    if (signature(*building) != before) fault("a refused file changed the design");
    return 0;
  }

  if (!planwright::saveDesign(savePath().c_str(), *building)) fault("a loaded design did not save");
  const std::unique_ptr<Building> again = planwright::makeStartupBuilding();
  const bool reloaded = planwright::loadDesign(savePath().c_str(), *again).loaded();
  // libFuzzer ends the process without running exit handlers: tidy up now.
  std::remove(savePath().c_str());
  if (!reloaded) fault("a saved design did not load");
  if (again->unitCount != building->unitCount) fault("the units changed on a save and load");
  if (again->totalConstraintCount() != building->totalConstraintCount()) {
    fault("the constraints changed on a save and load");
  }
  for (int i = 0; i < building->unitCount; ++i) {
    const planwright::Unit& was = *building->units[i];
    const planwright::Unit& now = *again->units[i];
    if (now.kind != was.kind ||
        (was.endA ? was.endA->index : -1) != (now.endA ? now.endA->index : -1) ||
        (was.endB ? was.endB->index : -1) != (now.endB ? now.endB->index : -1)) {
      fault("a unit's kind or ends changed on a save and load");
    }
  }
  return 0;
}
