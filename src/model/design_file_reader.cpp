// Reading a design file. The text is parsed and checked whole into plain
// records before the building is touched, so a bad file never costs the
// designer the design in memory.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "model/constraint_factory.h"
#include "model/design_file.h"

namespace planwright {

namespace {

const char* const kEndOfName = "<ENDNAME>";

struct UnitRecord {
  std::string name;
  int kind = Plain;
  int ends[2] = {-1, -1};
  double x = 0, y = 0, north = 0, south = 0, east = 0, west = 0, wallHeight = 0;
  int flags[kSideCount] = {0, 0, 0, 0};
  double windows[kSideCount] = {0, 0, 0, 0};  // indexed by side
  double windowHeight = 0;
};

struct ConstraintRecord {
  int code = 0;
  int a = 0;
  int b = 0;
  double value = 0;
  int line = 0;
};

// Whitespace-separated tokens with the line each starts on.
class Tokenizer {
 public:
  explicit Tokenizer(const std::string& text) : text_(text) {}

  bool startsWith(char c) const { return !text_.empty() && text_[0] == c; }
  void skip(std::size_t n) { pos_ += n; }
  int line() const { return line_; }

  // False at the end of the text.
  bool next(std::string& token) {
    while (pos_ < text_.size() && isSpace(text_[pos_])) {
      if (text_[pos_] == '\n') ++line_;
      ++pos_;
    }
    if (pos_ >= text_.size()) return false;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !isSpace(text_[pos_])) ++pos_;
    token.assign(text_, start, pos_ - start);
    return true;
  }

 private:
  static bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  }
  const std::string& text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

bool parseInt(const std::string& token, int& out) {
  if (token.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(token.c_str(), &end, 10);
  if (errno != 0 || end != token.c_str() + token.size()) return false;
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v);
  return true;
}

bool parseDouble(const std::string& token, double& out) {
  if (token.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(token.c_str(), &end);
  if (end != token.c_str() + token.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Parses and checks a whole design; on a fault, error says what and where.
class DesignParser {
 public:
  DesignParser(const std::string& text, const char* fileName)
      : tokens_(text), fileName_(fileName) {}

  bool parse() { return parseHeader() && parseUnits() && parseConstraints(); }

  std::vector<UnitRecord> units;
  std::vector<ConstraintRecord> constraints;
  std::string error;

 private:
  bool fail(const std::string& what) {
    std::ostringstream message;
    message << "\nERROR: " << fileName_ << ", line " << tokens_.line() << ": " << what << "\n";
    error = message.str();
    return false;
  }

  bool nextToken(std::string& token, const std::string& what) {
    if (tokens_.next(token)) return true;
    return fail("the file ends early, before " + what);
  }

  bool readInt(int& out, const std::string& what) {
    std::string token;
    if (!nextToken(token, what)) return false;
    if (!parseInt(token, out)) return fail(what + " must be a whole number, not \"" + token + "\"");
    return true;
  }

  bool readDouble(double& out, const std::string& what) {
    std::string token;
    if (!nextToken(token, what)) return false;
    if (!parseDouble(token, out)) return fail(what + " must be a number, not \"" + token + "\"");
    return true;
  }

  bool parseHeader() {
    if (!tokens_.startsWith('#')) {
      return fail("a design file begins with \"#\" and its unit count; this one has no units");
    }
    tokens_.skip(1);
    std::string token;
    if (!tokens_.next(token) || !parseInt(token, unitCount_) || unitCount_ < 1 ||
        unitCount_ > kMaxUnits) {
      std::ostringstream what;
      what << "\nERROR: Invalid number of units\n\t" << fileName_ << " must give 1 to " << kMaxUnits
           << " units after \"#\"\n";
      error = what.str();
      return false;
    }
    return true;
  }

  bool parseUnits() {
    units.resize(unitCount_);
    for (int i = 0; i < unitCount_; ++i) {
      if (!parseUnit(i, units[i])) return false;
    }
    return true;
  }

  bool parseUnit(int i, UnitRecord& u) {
    const std::string of = " of unit " + std::to_string(i);
    std::string word;
    std::string name;
    for (;;) {
      if (!nextToken(word, "the name" + of + " ends with " + kEndOfName)) return false;
      if (word == kEndOfName) break;
      if (!name.empty()) name += ' ';
      name += word;
    }
    u.name = name;
    if (!readInt(u.kind, "the kind" + of)) return false;
    if (u.kind < kFirstUnitKind || u.kind > kLastUnitKind) {
      return fail("the kind" + of + " must be 1 to 7, not " + std::to_string(u.kind));
    }
    if (u.kind == Accessway) {
      if (!readInt(u.ends[0], "the first end" + of) || !readInt(u.ends[1], "the second end" + of)) {
        return false;
      }
      for (int end : u.ends) {
        if (end < 0 || end >= unitCount_ || end == i) {
          return fail("accessway" + of + " joins unit " + std::to_string(end) +
                      ", which is not another unit of the design (0 to " +
                      std::to_string(unitCount_ - 1) + ")");
        }
      }
    }
    double* const geometry[] = {&u.x, &u.y, &u.north, &u.south, &u.east, &u.west, &u.wallHeight};
    const char* const geometryNames[] = {"x",
                                         "y",
                                         "the north extent",
                                         "the south extent",
                                         "the east extent",
                                         "the west extent",
                                         "the wall height"};
    for (int k = 0; k < 7; ++k) {
      if (!readDouble(*geometry[k], geometryNames[k] + of)) return false;
    }
    static const char* const kSideNames[kSideCount] = {"north", "south", "east", "west"};
    for (int side = 0; side < kSideCount; ++side) {
      const std::string window = std::string("the ") + kSideNames[side] + " window";
      if (!readInt(u.flags[side], window + " flag" + of)) return false;
      if (u.flags[side] != 0 && u.flags[side] != 1) {
        return fail(window + " flag" + of + " must be 0 or 1, not " +
                    std::to_string(u.flags[side]));
      }
      if (!readDouble(u.windows[side], window + " length" + of)) return false;
    }
    return readDouble(u.windowHeight, "the window height" + of);
  }

  bool parseConstraints() {
    int tableCounts[2][2] = {{0, 0}, {0, 0}};
    std::string fields[4];
    for (;;) {
      if (!tokens_.next(fields[0])) return true;
      const int line = tokens_.line();
      // A record that the end of the file cuts short is not a record.
      if (!tokens_.next(fields[1]) || !tokens_.next(fields[2]) || !tokens_.next(fields[3])) {
        return true;
      }
      ConstraintRecord r;
      r.line = line;
      if (!parseInt(fields[0], r.code) || !parseInt(fields[1], r.a) || !parseInt(fields[2], r.b) ||
          !parseDouble(fields[3], r.value)) {
        return fail("a constraint record is four numbers: code, unit, unit, value");
      }
      for (int unit : {r.a, r.b}) {
        if (unit < 0 || unit >= unitCount_) {
          return fail("a constraint names unit " + std::to_string(unit) +
                      ", but the design has units 0 to " + std::to_string(unitCount_ - 1));
        }
      }
      int inequality = 0;
      int nonlinear = 0;
      if (constraintTableOf(r.code, &inequality, &nonlinear) &&
          ++tableCounts[inequality][nonlinear] > kMaxConstraintsPerTable) {
        return fail("more constraints than a design can hold (" +
                    std::to_string(kMaxConstraintsPerTable) + " of a kind)");
      }
      constraints.push_back(r);
    }
  }

  Tokenizer tokens_;
  const char* fileName_;
  int unitCount_ = 0;
};

void fillUnit(const UnitRecord& r, Unit& u) {
  // Cutting a long name can leave a trailing space or a word "<ENDNAME>";
  // keep only what a later save will write and read back the same.
  u.setName(r.name.c_str());
  u.setName(storedName(u.name).c_str());
  u.kind = r.kind;
  u.x = r.x;
  u.y = r.y;
  u.northExtent = r.north;
  u.southExtent = r.south;
  u.eastExtent = r.east;
  u.westExtent = r.west;
  u.wallHeight = r.wallHeight;
  for (int side = 0; side < kSideCount; ++side) {
    u.windowFlags[side] = r.flags[side];
    u.setWindowLength(side, r.windows[side]);
  }
  u.windowHeight = r.windowHeight;
}

// loadDesignText but for its line on success.
int readDesignText(const std::string& text, const char* fileName, Building& b) {
  DesignParser parser(text, fileName);
  if (!parser.parse()) {
    std::fputs(parser.error.c_str(), stdout);
    return 0;
  }

  b.deleteAllUnits();
  for (const UnitRecord& r : parser.units) fillUnit(r, *b.units[b.addUnit()]);
  for (int i = 0; i < b.unitCount; ++i) {
    const UnitRecord& r = parser.units[i];
    if (r.kind != Accessway) continue;
    b.units[i]->endA = b.units[r.ends[0]].get();
    b.units[i]->endB = b.units[r.ends[1]].get();
  }
  for (const ConstraintRecord& r : parser.constraints) {
    std::unique_ptr<Constraint> c =
        makeConstraint(r.code, b.units[r.a].get(), b.units[r.b].get(), r.value);
    if (c != nullptr) b.addConstraint(std::move(c));
  }
  return 1;
}

}  // namespace

int loadDesignText(const std::string& text, const char* fileName, Building& b) {
  if (readDesignText(text, fileName, b) == 0) return 0;
  std::printf("\n\n%s loaded\n", fileName);
  return 1;
}

int loadDesign(const char* fileName, Building& b) {
  if (readDesign(fileName, b) == 0) return 0;
  std::printf("\n\n%s loaded\n", fileName);
  return 1;
}

int readDesign(const char* fileName, Building& b) {
  std::FILE* f = std::fopen(fileName, "rb");
  if (f == nullptr) {
    std::printf("\nFILE READ ERROR\t%s: %s\n", fileName, std::strerror(errno));
    return 0;
  }
  std::string text;
  char buffer[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, got);
  const bool failed = std::ferror(f) != 0;
  const int readError = errno;
  std::fclose(f);
  if (failed) {
    std::printf("\nFILE READ ERROR\t%s: %s\n", fileName, std::strerror(readError));
    return 0;
  }
  return readDesignText(text, fileName, b);
}

}  // namespace planwright
