// Writing a design file. The name is written as it is; the file as a whole
// replaces the old one only once it is complete.
#include <cstdio>
#include <cstring>
#include <string>

#include "model/design_file.h"

namespace planwright {

namespace {

// Everything hangs on ok: the first fprintf that fails stops the rest, and the false travels
// through writeDesign to replaceFile, which then leaves the old file in place.
bool writeUnit(std::FILE* f, const Unit& u) {
  // The marker brings its own leading space and newline, so it stands as a separate word whatever
  // the name ends in.
  bool ok = std::fprintf(f, "%s%s", storedName(u.name).c_str(), " <ENDNAME>\n") >= 0;
  ok = ok && std::fprintf(f, "%i\n", u.kind) >= 0;
  if (u.kind == Accessway) {
    // Only an Accessway has these two lines, so a reader must have the kind first. A null end is
    // written as kBoundary.
    ok = ok && std::fprintf(f, "%i\n%i\n", u.endA ? u.endA->index : kBoundary,
                            u.endB ? u.endB->index : kBoundary) >= 0;
  }
  // %lf keeps six decimals: 2.12345678 is stored as 2.123457.
  ok = ok && std::fprintf(f, "%lf\n%lf\n%lf\n%lf\n%lf\n%lf\n%lf\n", u.x, u.y, u.northExtent,
                          u.southExtent, u.eastExtent, u.westExtent, u.wallHeight) >= 0;
  ok = ok && std::fprintf(f, "%i\n%lf\n%i\n%lf\n%i\n%lf\n%i\n%lf\n", u.windowFlags[North],
                          u.northWindow, u.windowFlags[South], u.southWindow, u.windowFlags[East],
                          u.eastWindow, u.windowFlags[West], u.westWindow) >= 0;
  ok = ok && std::fprintf(f, "%lf\n", u.windowHeight) >= 0;
  return ok;
}

bool writeDesign(std::FILE* f, const Building& b) {
  bool ok = std::fprintf(f, "# %i\n", b.unitCount) >= 0;
  for (int i = 0; ok && i < b.unitCount; ++i) ok = writeUnit(f, *b.units[i]);
  // After a failure the remaining constraints are still visited, but ok keeps them from being
  // written.
  b.forEachConstraint([&](const Constraint& c) {
    ok = ok && std::fprintf(f, "%i%s%i%s%i%s%lf%s", c.code, "\t", c.unitA->index, "\t",
                            c.unitB->index, "\t", c.value, "\n") >= 0;
  });
  return ok;
}

}  // namespace

std::string storedName(const std::string& name) {
  static const char* const kSpace = " \t\n\r\v\f";
  std::string stored = name;
  std::size_t pos = 0;
  // With M for the marker, "a M b" loses M and keeps both spaces, while "aM b" stays whole because
  // M is not a word there. After an erase pos stays put, since the rest of the text has moved up
  // to it.
  while ((pos = stored.find(kEndOfName, pos)) != std::string::npos) {
    const std::size_t end = pos + std::strlen(kEndOfName);
    const bool wordStart = pos == 0 || std::strchr(kSpace, stored[pos - 1]) != nullptr;
    const bool wordEnd = end == stored.size() || std::strchr(kSpace, stored[end]) != nullptr;
    if (wordStart && wordEnd) {
      stored.erase(pos, end - pos);
    } else {
      pos = end;
    }
  }
  return stored;
}

SaveResult saveDesignFile(const char* fileName, const Building& b) {
  return replaceFile(fileName, [&b](std::FILE* f) { return writeDesign(f, b); });
}

bool saveDesign(const char* fileName, const Building& b) {
  return saveDesignFile(fileName, b).saved();
}

}  // namespace planwright
