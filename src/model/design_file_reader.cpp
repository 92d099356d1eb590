// Reading a design file. The text is parsed and checked whole into plain
// records before the building is touched, so a bad file never costs the
// designer the design in memory.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "model/bounded_read.h"
#include "model/constraint_factory.h"
#include "model/design_file.h"

namespace planwright {

namespace {

// One unit as read from the text. The ends are unit numbers, not pointers, because no unit exists
// yet while parsing; they stay -1 for kinds other than Accessway.
struct UnitRecord {
  std::string name;
  int kind = Plain;
  int ends[2] = {-1, -1};
  UnitGeometry geometry;
  double wallHeight = 0;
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

// Spelled out so that the result depends neither on the locale nor on the sign of char, as
// std::isspace would.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The name in the text between the value before it and its "<ENDNAME>". The
// writer puts it at the start of a line and one space after it; blank lines
// before it are layout, not name. A name that shares the line of the value
// before it (a file typed by hand) begins at its first word.
std::string nameFromRaw(const std::string& raw) {
  std::size_t begin = 0;
  // Each round looks at one complete line and steps past it if blank. For "\nHall A " the first
  // line is blank, begin becomes 1, no further line break is found, and the name comes out as
  // "Hall A".
  for (std::size_t lineEnd; (lineEnd = raw.find('\n', begin)) != std::string::npos;) {
    std::size_t k = begin;
    while (k < lineEnd && isSpace(raw[k])) ++k;
    if (k < lineEnd) break;
    begin = lineEnd + 1;
  }
  // Still 0 means that no line break came before the name, so leading spaces only separate it from
  // the value before. After a line break they belong to the name.
  if (begin == 0) {
    while (begin < raw.size() && isSpace(raw[begin])) ++begin;
  }
  std::size_t end = raw.size();
  // Drops just the one space the writer adds; further trailing spaces are part of the name.
  if (end > begin && isSpace(raw[end - 1])) --end;
  return raw.substr(begin, end - begin);
}

// Whitespace-separated tokens with the line each starts on.
class Tokenizer {
 public:
  explicit Tokenizer(const std::string& text) : text_(text) {}

  // Looks at the first character of the whole text, wherever reading has got to.
  bool startsWith(char c) const { return !text_.empty() && text_[0] == c; }
  // Passes characters without counting line breaks, so it must not be used to skip over one.
  void skip(std::size_t n) { pos_ += n; }
  int line() const { return line_; }

  // The text from here to the next word "<ENDNAME>", which is passed; false
  // when the text ends first.
  bool upToEndOfName(std::string& raw) {
    // Taken before any whitespace is skipped, because nameFromRaw needs the line break in front of
    // the name.
    const std::size_t start = pos_;
    std::string word;
    for (;;) {
      if (!next(word)) return false;
      if (word == kEndOfName) break;
    }
    // The position is now just past the end word. For "\nHall <ENDNAME>" it is 15, and taking off
    // the word's 9 characters leaves the 6 of "\nHall ".
    raw.assign(text_, start, pos_ - word.size() - start);
    return true;
  }

  // False at the end of the text.
  bool next(std::string& token) {
    while (pos_ < text_.size() && isSpace(text_[pos_])) {
      // Lines are counted only in the whitespace before a token, so line() gives the line of the
      // token last read.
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
  // A reference, not a copy: the text must outlive the tokenizer and the parser that holds it.
  const std::string& text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

bool parseInt(const std::string& token, int& out) {
  if (token.empty()) return false;
  // strtol sets errno on overflow but does not clear it on success, so an old error would
  // otherwise reject a good number.
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(token.c_str(), &end, 10);
  // The end must be reached, which refuses "12x" and "3.5".
  if (errno != 0 || end != token.c_str() + token.size()) return false;
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v);
  return true;
}

bool parseDouble(const std::string& token, double& out) {
  if (token.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(token.c_str(), &end);
  // strtod also accepts "inf" and "nan" and returns infinity on overflow; isfinite turns all of
  // these away.
  if (end != token.c_str() + token.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

std::string bound(double limit, const char* unit) {
  return "-" + std::to_string(static_cast<long long>(limit)) + " to " +
         std::to_string(static_cast<long long>(limit)) + unit + ", larger than any building";
}

// Parses and checks a whole design; on a fault, `fault` says what and where.
class DesignParser {
 public:
  explicit DesignParser(const std::string& text) : tokens_(text) {}

  // The order is fixed: the header gives the unit count that the checks on units and constraints
  // rely on. The first fault stops the parse.
  bool parse() { return parseHeader() && parseUnits() && parseConstraints(); }

  std::vector<UnitRecord> units;
  std::vector<ConstraintRecord> constraints;
  LoadResult fault;  // Loaded until parse() finds one

 private:
  // Returns false so that a caller can record a fault and leave in one statement. The line
  // recorded is that of the last token read.
  bool fail(const std::string& what) {
    fault.status = LoadStatus::Malformed;
    fault.line = tokens_.line();
    fault.fault = what;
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

  // A number of the building: a length, a position or a height in feet.
  bool readDouble(double& out, const std::string& what) {
    std::string token;
    if (!nextToken(token, what)) return false;
    if (!parseDouble(token, out)) return fail(what + " must be a number, not \"" + token + "\"");
    if (std::fabs(out) > kMaxCoordinate)
      return fail(what + " is outside " + bound(kMaxCoordinate, " feet"));
    return true;
  }

  bool parseHeader() {
    // The sign must be the very first character; even a blank line before it is refused.
    if (!tokens_.startsWith('#')) {
      return fail("a design file begins with \"#\" and its unit count; this one has no units");
    }
    // Passing only the sign lets both "#5" and "# 5" be read.
    tokens_.skip(1);
    std::string token;
    if (!tokens_.next(token) || !parseInt(token, unitCount_) || unitCount_ < 1 ||
        unitCount_ > kMaxUnits) {
      // Set directly, not through fail(), since this status has its own message without a line
      // number.
      fault.status = LoadStatus::BadUnitCount;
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
    std::string raw;
    if (!tokens_.upToEndOfName(raw)) {
      return fail(std::string("the file ends early, before the name") + of + " ends with " +
                  kEndOfName);
    }
    u.name = nameFromRaw(raw);
    if (!readInt(u.kind, "the kind" + of)) return false;
    if (u.kind < kFirstUnitKind || u.kind > kLastUnitKind) {
      return fail("the kind" + of + " must be 1 to 7, not " + std::to_string(u.kind));
    }
    // Only an accessway has these two fields. Reading them for another kind would shift every
    // value after them.
    if (u.kind == Accessway) {
      if (!readInt(u.ends[0], "the first end" + of) || !readInt(u.ends[1], "the second end" + of)) {
        return false;
      }
      for (int end : u.ends) {
        // An end may name a unit further down the file: the header has already given the count,
        // and pointers are set only after all units exist.
        if (end < 0 || end >= unitCount_ || end == i) {
          return fail("accessway" + of + " joins unit " + std::to_string(end) +
                      ", which is not another unit of the design (0 to " +
                      std::to_string(unitCount_ - 1) + ")");
        }
      }
    }
    UnitGeometry& g = u.geometry;
    // The values in file order. The names below must follow the same order, and the loop count
    // must match both.
    double* const geometry[] = {&g.x,          &g.y,          &g.northExtent, &g.southExtent,
                                &g.eastExtent, &g.westExtent, &u.wallHeight};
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
    // Indexed by inequality, then nonlinear. Counting here refuses an overfull design before the
    // building is changed.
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
      if (std::fabs(r.value) > kMaxConstraintValue) {
        return fail("a constraint value is outside " + bound(kMaxConstraintValue, ""));
      }
      // Done for records of unknown codes too. loadDesignText uses these numbers as indices into
      // the building's units without a further check.
      for (int unit : {r.a, r.b}) {
        if (unit < 0 || unit >= unitCount_) {
          return fail("a constraint names unit " + std::to_string(unit) +
                      ", but the design has units 0 to " + std::to_string(unitCount_ - 1));
        }
      }
      int inequality = 0;
      int nonlinear = 0;
      // A code that constraintTableOf does not accept is not counted, but the record is kept so
      // that the load can report it as skipped.
      if (constraintTableOf(r.code, &inequality, &nonlinear) &&
          ++tableCounts[inequality][nonlinear] > kMaxConstraintsPerTable) {
        return fail("more constraints than a design can hold (" +
                    std::to_string(kMaxConstraintsPerTable) + " of a kind)");
      }
      constraints.push_back(r);
    }
  }

  Tokenizer tokens_;
  int unitCount_ = 0;
};

// Leaves endA and endB to the caller, because the units they point to may not have been added yet.
void fillUnit(const UnitRecord& r, Unit& u) {
  // Cutting a long name can leave a trailing space or a word "<ENDNAME>";
  // keep only what a later save will write and read back the same.
  u.setName(r.name.c_str());
  u.setName(storedName(u.name).c_str());
  u.kind = r.kind;
  u.setGeometry(r.geometry);
  u.wallHeight = r.wallHeight;
  for (int side = 0; side < kSideCount; ++side) {
    u.windowFlags[side] = r.flags[side];
    u.setWindowLength(side, r.windows[side]);
  }
  u.windowHeight = r.windowHeight;
}

// Called only when the read did not succeed; for Read the result would keep its starting status,
// Loaded.
LoadResult readFailure(const ReadResult& file) {
  LoadResult r;
  switch (file.status) {
    case ReadStatus::Read:
      break;
    case ReadStatus::CannotOpen:
    case ReadStatus::ReadFailed:
      r.status = LoadStatus::Unreadable;
      r.error = file.error;
      break;
    case ReadStatus::NotAFile:
      r.status = LoadStatus::NotRegularFile;
      break;
    case ReadStatus::TooLarge:
      r.status = LoadStatus::TooLarge;
      break;
    case ReadStatus::NoData:
      r.status = LoadStatus::NoDataFromPipe;
      break;
  }
  return r;
}

}  // namespace

LoadResult loadDesignText(const std::string& text, Building& b) {
  DesignParser parser(text);
  // Past this point the building is changed, so every check that can refuse the file has to come
  // before it.
  if (!parser.parse()) return parser.fault;

  b.deleteAllUnits();
  // Units are added in file order, since the links and constraints below use a record's number as
  // the unit's index.
  for (const UnitRecord& r : parser.units) fillUnit(r, *b.units[b.addUnit()]);
  for (int i = 0; i < b.unitCount; ++i) {
    const UnitRecord& r = parser.units[i];
    if (r.kind != Accessway) continue;
    // A second pass, because an accessway may join a unit listed after it. The pointers do not own
    // the units.
    b.units[i]->endA = b.units[r.ends[0]].get();
    b.units[i]->endB = b.units[r.ends[1]].get();
  }
  LoadResult loaded;
  for (const ConstraintRecord& r : parser.constraints) {
    std::unique_ptr<Constraint> c =
        makeConstraint(r.code, b.units[r.a].get(), b.units[r.b].get(), r.value);
    // Null means the code is not known; the record is counted and the rest of the design still
    // loads.
    if (c != nullptr) {
      b.addConstraint(std::move(c));
    } else {
      ++loaded.skippedConstraints;
    }
  }
  return loaded;
}

LoadResult loadDesign(const char* fileName, Building& b) {
  const ReadResult file = readBoundedFile(fileName, kMaxDesignFileBytes);
  if (file.status != ReadStatus::Read) return readFailure(file);
  return loadDesignText(file.text, b);
}

std::string loadReportText(const char* fileName, const LoadResult& r, LoadNotice notice) {
  const std::string name = fileName;
  const std::string readError = "\nFILE READ ERROR\t" + name + ": ";
  // Each fault returns its own text; only Loaded goes on to the lines below.
  switch (r.status) {
    case LoadStatus::Loaded:
      break;
    case LoadStatus::Unreadable:
      return readError + std::strerror(r.error) + "\n";
    case LoadStatus::NotRegularFile:
      return readError + "not a regular file or a pipe; only those are read\n";
    case LoadStatus::TooLarge:
      // Shifting by 20 bits divides by 1024 * 1024, so the limit shows as 64 MB beside the exact
      // byte count.
      return readError + "larger than " + std::to_string(kMaxDesignFileBytes >> 20) + " MB (" +
             std::to_string(kMaxDesignFileBytes) + " bytes), the most a design file may hold\n";
    case LoadStatus::NoDataFromPipe:
      return readError + "no data arrived from the pipe within " +
             std::to_string(kPipeWaitMilliseconds / 1000) + " seconds\n";
    case LoadStatus::BadUnitCount:
      return "\nERROR: Invalid number of units\n\t" + name + " must give 1 to " +
             std::to_string(kMaxUnits) + " units after \"#\"\n";
    case LoadStatus::Malformed:
      return "\nERROR: " + name + ", line " + std::to_string(r.line) + ": " + r.fault + "\n";
  }
  std::string text;
  for (int k = 0; k < r.skippedConstraints; ++k) text += "\nERROR: Constraint not recognized.\n";
  if (notice == LoadNotice::SayLoaded) text += "\n\n" + name + " loaded\n";
  return text;
}

}  // namespace planwright
