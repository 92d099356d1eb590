// Reading and writing topology program files.
#include "topology/program_file.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "model/bounded_read.h"
#include "model/file_replace.h"
#include "model/unit.h"

namespace planwright::topology {

namespace {

// The words without a version number. looksLikeProgram matches this prefix, so a file of another
// version is reported as UnknownVersion and not as NotAProgram.
constexpr const char* kFormatWords = "planwright topology program";
// Far more than 60 rooms' worth of lines; a bound so a wrong file is refused
// instead of read whole.
constexpr std::size_t kMaxProgramFileBytes = 1 << 20;

// One row of a word table. The value is kept as an int so that the same lookups serve both the
// makers and the kinds.
struct Word {
  const char* word;
  int value;
};

// Used for reading, for writing and in the error messages. roomLine appends the word without
// testing for null, so a RoomMaker value needs its row here before a program can hold it.
constexpr Word kMakerWords[] = {
    {"hall", static_cast<int>(RoomMaker::Hall)},
    {"kitchen", static_cast<int>(RoomMaker::Kitchen)},
    {"dining", static_cast<int>(RoomMaker::DiningRoom)},
    {"living", static_cast<int>(RoomMaker::LivingRoom)},
    {"bedroom", static_cast<int>(RoomMaker::Bedroom)},
    {"bathroom", static_cast<int>(RoomMaker::Bathroom)},
    {"room", static_cast<int>(RoomMaker::Room)},
};

constexpr Word kKindWords[] = {
    {"enclosure", Enclosure}, {"plain", Plain},   {"hall", Hall},
    {"bedroom", Bedroom},     {"living", Living}, {"service", Service},
};

// The size keys of a room line, in the order written.
constexpr int kLimitCount = 5;
// The index is shared with the array in limitField, so both must keep one order: index 3 is
// "max-length" here and maxLength there.
constexpr const char* kLimitWords[kLimitCount] = {"min-area", "min-length", "min-width",
                                                  "max-length", "max-width"};
// Tested before the cast in roomKey, because converting a double beyond the range of int is
// undefined.
constexpr double kMaxGroup = 1e9;  // still an int

// Returns a reference so that roomKey can store through it and roomLine can read through it; k
// must be from 0 to kLimitCount - 1.
double& limitField(SizeLimits& l, int k) {
  double* fields[] = {&l.minArea, &l.minLength, &l.minWidth, &l.maxLength, &l.maxWidth};
  return *fields[k];
}

// Returns null for a value without a row; unwritable relies on that to refuse a kind that has no
// word.
template <std::size_t N>
const char* wordOf(const Word (&words)[N], int value) {
  for (const Word& w : words) {
    if (w.value == value) return w.word;
  }
  return nullptr;
}

// Leaves value as it was when the word is not in the table.
template <std::size_t N>
bool valueOf(const Word (&words)[N], const std::string& word, int& value) {
  for (const Word& w : words) {
    if (word == w.word) {
      value = w.value;
      return true;
    }
  }
  return false;
}

template <std::size_t N>
std::string wordList(const Word (&words)[N]) {
  std::string list;
  for (const Word& w : words) list += (list.empty() ? "" : ", ") + std::string(w.word);
  return list;
}

// Adds no escapes, which is why unwritable refuses a label that itself contains a quote.
std::string quoted(const std::string& name) {
  return "\"" + name + "\"";
}

// What is wrong with a line; status Read when nothing is.
struct Fault {
  ProgramFileStatus status = ProgramFileStatus::Read;
  std::string why;
  bool any() const { return status != ProgramFileStatus::Read; }
};

// Appends the words of one line without their quotes, so a quoted keyword reads the same as a bare
// one. A '#' inside quotes belongs to the name; elsewhere it ends the line, even directly after a
// word. On a fault, the words found before it stay in the vector.
Fault splitLine(const std::string& line, std::vector<std::string>& words) {
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    // Counting '\r' as a blank lets files with CRLF line ends read the same as those with LF.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      // For "Bed 1" in quotes at i = 0, close is 6, the word is the 5 characters from 1, and
      // reading goes on at 7.
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string::npos) return {ProgramFileStatus::BadName, "a quote is not closed"};
      if (close == i + 1) return {ProgramFileStatus::BadName, "an empty name"};
      words.push_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      // A quote also ends a bare word, so ab"c d" gives the two words ab and c d.
      const std::size_t end = line.find_first_of(" \t\r#\"", i);
      words.push_back(line.substr(i, end == std::string::npos ? std::string::npos : end - i));
      i = end == std::string::npos ? line.size() : end;
    }
  }
  return {};
}

// Accepts text only if strtod uses all of it, so "12x" fails.
bool parseNumber(const std::string& text, double& value) {
  // With no text strtod converts nothing and leaves end on the terminator, which would otherwise
  // pass as a 0.
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // An overflow shows in errno, which is why it is cleared first; "inf" and "nan" parse without an
  // error and are caught by isfinite.
  return *end == '\0' && errno == 0 && std::isfinite(value);
}

// The program so far, one statement at a time.
class Reader {
 public:
  // Needs at least one word, since the first is read as the keyword.
  Fault statement(const std::vector<std::string>& w);
  // To be called once after the last statement: it fills in what depends on the full list of
  // rooms.
  Fault finish();
  TopologyProgram program;

 private:
  // These two flags tell a chance given in the file from one that finish must fill in.
  bool mutationGiven = false;
  bool inheritGiven = false;
  // From a room's name to its index in program.rooms; the other statements store that index, not
  // the name.
  std::map<std::string, int> roomOf;

  Fault room(const std::vector<std::string>& w);
  Fault roomKey(ProgramRoom& r, const std::string& key, const std::string& value, bool& kindGiven,
                bool& limitGiven);
  Fault path(const std::vector<std::string>& w);
  Fault chance(const std::vector<std::string>& w);
  Fault wall(const std::vector<std::string>& w);
  Fault link(const std::vector<std::string>& w);
  Fault find(const std::string& name, int& room) const;
};

// Looks up without inserting, so an unknown name never becomes a room; room is left unchanged on a
// fault.
Fault Reader::find(const std::string& name, int& room) const {
  const auto found = roomOf.find(name);
  if (found == roomOf.end()) {
    return {ProgramFileStatus::UnknownRoom,
            "unknown room " + quoted(name) + " (rooms are named by an earlier room line)"};
  }
  room = found->second;
  return {};
}

// Takes one key and its value. Nothing refuses a repeated key, so the last one on the line wins.
Fault Reader::roomKey(ProgramRoom& r, const std::string& key, const std::string& value,
                      bool& kindGiven, bool& limitGiven) {
  if (key == "kind") {
    if (!valueOf(kKindWords, value, r.kind)) {
      return {ProgramFileStatus::BadWord,
              "unknown kind " + quoted(value) + " (one of " + wordList(kKindWords) + ")"};
    }
    kindGiven = true;
    return {};
  }
  // For "group", as for an unknown key, the search below ends at kLimitCount, so isGroup has to be
  // tested as well.
  const bool isGroup = key == "group";
  int limit = 0;
  while (limit < kLimitCount && key != kLimitWords[limit]) ++limit;
  if (!isGroup && limit == kLimitCount) {
    return {ProgramFileStatus::UnknownKeyword,
            "unknown room key " + quoted(key) +
                " (group, kind, min-area, min-length, min-width, max-length or max-width)"};
  }
  double number = 0.0;
  // The order matters: the range tests need a parsed number, and the cast to int below needs the
  // range tests. A group of 2.5 fails on the floor test, while a min-area of 2.5 passes.
  const bool good = parseNumber(value, number) && number >= 0.0 &&
                    (!isGroup || (number == std::floor(number) && number <= kMaxGroup));
  if (!good) {
    return {ProgramFileStatus::BadNumber,
            "bad " + key + " " + quoted(value) +
                (isGroup ? " (a whole number from 0)" : " (a number from 0)")};
  }
  if (isGroup) {
    r.group = static_cast<int>(number);
  } else {
    limitField(r.limits, limit) = number;
    limitGiven = true;
  }
  return {};
}

// Builds the room in a local and adds it only after the whole line has passed, so a refused line
// leaves no half-made room.
Fault Reader::room(const std::vector<std::string>& w) {
  if (w.size() < 3) {
    return {ProgramFileStatus::MissingValue,
            "a room needs a name and a maker (" + wordList(kMakerWords) + ")"};
  }
  if (roomOf.count(w[1]) != 0)
    return {ProgramFileStatus::DuplicateRoom, "a second room named " + quoted(w[1])};
  // Tested before adding, so a program may hold exactly kMaxProgramRooms rooms and the next room
  // line is refused.
  if (program.roomCount() == kMaxProgramRooms) {
    return {ProgramFileStatus::TooManyRooms,
            "more than " + std::to_string(kMaxProgramRooms) + " rooms"};
  }
  ProgramRoom r;
  r.label = w[1];
  int maker = 0;
  if (!valueOf(kMakerWords, w[2], maker)) {
    return {ProgramFileStatus::BadWord,
            "unknown maker " + quoted(w[2]) + " (one of " + wordList(kMakerWords) + ")"};
  }
  r.maker = static_cast<RoomMaker>(maker);
  bool kindGiven = false;
  bool limitGiven = false;
  // Keys and values come in pairs from word 3: "room A bedroom kind bedroom group 2" has 7 words
  // and is read at k = 3 and k = 5. A key left without a partner is the last word.
  for (std::size_t k = 3; k < w.size(); k += 2) {
    if (k + 1 == w.size())
      return {ProgramFileStatus::MissingValue, quoted(w[k]) + " needs a value"};
    const Fault f = roomKey(r, w[k], w[k + 1], kindGiven, limitGiven);
    if (f.any()) return f;
  }
  // Checked after the loop, so the kind may stand before or after the sizes on the line.
  if (limitGiven && !kindGiven) {
    return {
        ProgramFileStatus::LimitsWithoutKind,
        "a room with its own size values needs its kind too (kind " + wordList(kKindWords) + ")"};
  }
  // The kind alone decides this: a room with a kind but no sizes still has its own limits.
  r.ownLimits = kindGiven;
  // Must come before the push_back, while the count is still the index the new room will get.
  roomOf[r.label] = program.roomCount();
  program.rooms.push_back(r);
  return {};
}

// In "path A B through C D" the word "through" is word 3 and its rooms start at word 4, which is
// where the counts below come from.
Fault Reader::path(const std::vector<std::string>& w) {
  if (w.size() < 3)
    return {ProgramFileStatus::MissingValue, "a path needs a room and the room it must reach"};
  PathRequirement p{};
  Fault f = find(w[1], p.room);
  if (!f.any()) f = find(w[2], p.livingRoom);
  if (f.any()) return f;
  // Compares indexes, after both names have been found.
  if (p.room == p.livingRoom)
    return {ProgramFileStatus::BadPath, "a path from " + quoted(w[1]) + " to itself"};
  if (w.size() > 3 && w[3] != "through")
    return {ProgramFileStatus::BadWord, "expected \"through\", not " + quoted(w[3])};
  if (w.size() == 4) return {ProgramFileStatus::MissingValue, "\"through\" needs a room"};
  // Must stay ahead of the loop, which stores one entry a word and has no bound of its own but the
  // number of words.
  if (w.size() > 4 + static_cast<std::size_t>(kMaxPathListRooms)) {
    return {ProgramFileStatus::BadPath,
            "a path through more than " + std::to_string(kMaxPathListRooms) + " rooms"};
  }
  for (std::size_t k = 4; k < w.size(); ++k) {
    // The count goes up even if the name is unknown, which does no harm because p is then dropped.
    f = find(w[k], p.through.rooms[p.through.count++]);
    if (f.any()) return f;
  }
  program.paths.push_back(p);
  return {};
}

// Serves both chance keywords, told apart by word 0. Both 0 and 1 are allowed, and a later line
// replaces an earlier one.
Fault Reader::chance(const std::vector<std::string>& w) {
  double number = 0.0;
  if (!parseNumber(w[1], number) || number < 0.0 || number > 1.0)
    return {ProgramFileStatus::BadNumber, "bad chance " + quoted(w[1]) + " (a number from 0 to 1)"};
  const bool mutation = w[0] == "mutation";
  (mutation ? program.bitMutationProbability : program.bitInheritProbability) =
      static_cast<float>(number);
  (mutation ? mutationGiven : inheritGiven) = true;
  return {};
}

Fault Reader::wall(const std::vector<std::string>& w) {
  int room = -1;
  const Fault f = find(w[1], room);
  if (f.any()) return f;
  double penalty = 0.0;
  if (!parseNumber(w[2], penalty) || penalty < 0.0)
    return {ProgramFileStatus::BadNumber, "bad penalty " + quoted(w[2]) + " (a number from 0)"};
  for (int r : program.wallRooms) {
    if (r == room)
      return {ProgramFileStatus::WallGivenTwice, quoted(w[1]) + " already needs an outside wall"};
  }
  // The two lists run in parallel: entry k of one belongs to entry k of the other, so they must
  // grow together.
  program.wallRooms.push_back(room);
  program.wallPenalties.push_back(penalty);
  return {};
}

Fault Reader::link(const std::vector<std::string>& w) {
  int a = -1;
  int b = -1;
  Fault f = find(w[1], a);
  if (!f.any()) f = find(w[2], b);
  if (f.any()) return f;
  const int hall = program.hall;
  if (hall < 0) return {ProgramFileStatus::BadLink, "a link before the hall line"};
  // True when both ends are the hall or neither is, so a link from the hall to itself is refused
  // too.
  if ((a == hall) == (b == hall))
    return {ProgramFileStatus::BadLink, "a link joins the hall to a room"};
  // Rooms may have been added since the last link; growing the list keeps the flags already set
  // and gives the new rooms false.
  program.forcedToHall.resize(program.rooms.size(), false);
  program.forcedToHall[static_cast<std::size_t>(a == hall ? b : a)] = true;
  return {};
}

// Checks the word count for the keywords with a fixed number of values, so chance, wall and link
// index their words without checking. room and path vary in length and count for themselves.
Fault Reader::statement(const std::vector<std::string>& w) {
  const std::string& key = w[0];
  if (key == "room") return room(w);
  if (key == "path") return path(w);
  const bool oneValue = key == "hall" || key == "mutation" || key == "inherit";
  if (!oneValue && key != "link" && key != "wall") {
    return {
        ProgramFileStatus::UnknownKeyword,
        "unknown keyword " + quoted(key) + " (room, hall, link, wall, path, mutation or inherit)"};
  }
  // Counts the keyword too, so w[wanted] below is the first word too many.
  const std::size_t wanted = oneValue ? 2 : 3;
  const std::string values = oneValue ? " value" : " values";
  if (w.size() < wanted) {
    return {ProgramFileStatus::MissingValue,
            quoted(key) + " needs " + std::to_string(wanted - 1) + values};
  }
  if (w.size() > wanted) {
    return {ProgramFileStatus::ExtraValue, "more than " + std::to_string(wanted - 1) + values +
                                               " after " + quoted(key) + ": " + quoted(w[wanted])};
  }
  if (key == "mutation" || key == "inherit") return chance(w);
  if (key == "wall") return wall(w);
  if (key == "link") return link(w);
  // Only "hall" is left at this point.
  int room = -1;
  const Fault f = find(w[1], room);
  if (f.any()) return f;
  // A second hall line is refused even if it names the same room.
  if (program.hall >= 0) {
    return {ProgramFileStatus::HallGivenTwice,
            "the hall is already " + quoted(program.rooms[program.hall].label)};
  }
  program.hall = room;
  return {};
}

Fault Reader::finish() {
  if (program.rooms.empty()) return {ProgramFileStatus::NoRooms, "no rooms"};
  // Gives rooms added after the last link an entry too, so that programText can index the list by
  // room.
  program.forcedToHall.resize(program.rooms.size(), false);
  // Has to wait for the end, because the defaults are worked out from the connection bit count of
  // the finished program.
  const BitChances chances = defaultBitChances(program.connectionBitCount());
  if (!mutationGiven) program.bitMutationProbability = chances.mutation;
  if (!inheritGiven) program.bitInheritProbability = chances.inherit;
  return {};
}

ProgramFileResult refuse(const Fault& f, int line) {
  ProgramFileResult r;
  r.status = f.status;
  r.line = line;
  r.message = line > 0 ? "line " + std::to_string(line) + ": " + f.why : f.why;
  return r;
}

// Blanks and a '\r' at the end are dropped, so they do not make a known version look unknown.
std::string firstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
    line.pop_back();
  return line;
}

// The shortest text that reads back as the same value.
template <typename T>
std::string numberText(T value) {
  char text[64];
  // 17 significant digits are enough for any double. The comparison is made in T, so the float
  // nearest 0.1 stops at one digit as "0.1" instead of showing the digits of its double value.
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (static_cast<T>(std::strtod(text, nullptr)) == value) break;
  }
  return text;
}

// Quotes only where splitLine would otherwise cut the name. Labels containing quotes or line
// breaks must have been refused by unwritable before this.
std::string nameText(const std::string& name) {
  return name.find_first_of(" \t#") == std::string::npos ? name : quoted(name);
}

// Why the program cannot be written, or empty.
std::string unwritable(const TopologyProgram& p) {
  std::map<std::string, int> seen;
  for (const ProgramRoom& r : p.rooms) {
    // The format has no escapes: a quote would close the name early, and a line break would end
    // the statement.
    if (r.label.empty() || r.label.find_first_of("\"\n\r") != std::string::npos)
      return "a room name a program file cannot hold: " + quoted(r.label);
    // The first sight of a label counts 0 and passes, the second counts 1. Names must differ
    // because the other statements refer to rooms by name.
    if (seen[r.label]++ > 0) return "two rooms share the name " + quoted(r.label);
    if (r.ownLimits && wordOf(kKindWords, r.kind) == nullptr)
      return "the room " + quoted(r.label) + " has a kind with no word";
  }
  return {};
}

std::string roomLine(const ProgramRoom& r) {
  std::string t = "room " + nameText(r.label) + " " +
                  wordOf(kMakerWords, static_cast<int>(r.maker)) + " group " +
                  std::to_string(r.group);
  if (r.ownLimits) {
    t += std::string(" kind ") + wordOf(kKindWords, r.kind);
    // A copy, because limitField needs limits it could change.
    SizeLimits limits = r.limits;
    for (int k = 0; k < kLimitCount; ++k) {
      const double v = limitField(limits, k);
      // A field that still has kMakersLimit is left out of the line, so reading it back assigns
      // nothing there.
      if (v != kMakersLimit) t += std::string(" ") + kLimitWords[k] + " " + numberText(v);
    }
  }
  return t + "\n";
}

}  // namespace

bool looksLikeProgram(const std::string& text) {
  return text.compare(0, std::strlen(kFormatWords), kFormatWords) == 0;
}

// Stops at the first fault and reports its line. The two tests of the first line come before any
// statement is read.
ProgramFileResult readProgramText(const std::string& text) {
  if (!looksLikeProgram(text)) {
    return refuse(
        {ProgramFileStatus::NotAProgram,
         std::string("not a program file (it begins with ") + quoted(kProgramFileFirstLine) + ")"},
        1);
  }
  if (firstLine(text) != kProgramFileFirstLine) {
    return refuse({ProgramFileStatus::UnknownVersion, "unknown version " + quoted(firstLine(text)) +
                                                          " (this program reads " +
                                                          quoted(kProgramFileFirstLine) + ")"},
                  1);
  }
  Reader reader;
  int lineNumber = 1;
  for (std::size_t start = text.find('\n'); start != std::string::npos;) {
    ++start;
    ++lineNumber;
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end == std::string::npos ? end : end - start);
    start = end;
    std::vector<std::string> words;
    Fault f = splitLine(line, words);
    // Lines that are blank or only a comment have no words and must not reach statement.
    if (!f.any() && !words.empty()) f = reader.statement(words);
    if (f.any()) return refuse(f, lineNumber);
  }
  const Fault f = reader.finish();
  if (f.any()) return refuse(f, 0);
  ProgramFileResult result;
  result.program = std::move(reader.program);
  return result;
}

// Only failures to get the text are handled here; faults in the text come from readProgramText.
ProgramFileResult readProgramFile(const std::string& fileName) {
  const ReadResult file = readBoundedFile(fileName.c_str(), kMaxProgramFileBytes);
  if (file.status == ReadStatus::Read) return readProgramText(file.text);
  const std::string why = file.status == ReadStatus::TooLarge ? "larger than 1 MB"
                          : file.error != 0                   ? std::strerror(file.error)
                                                              : "not a readable file";
  return refuse({ProgramFileStatus::CannotOpen, "cannot read " + quoted(fileName) + ": " + why}, 0);
}

// Writes in an order the reader accepts: the rooms before the statements that name them, and the
// hall before its links.
ProgramWriteResult programText(const TopologyProgram& p) {
  ProgramWriteResult result;
  result.message = unwritable(p);
  if (!result.message.empty()) {
    result.status = ProgramWriteStatus::CannotHold;
    return result;
  }
  const auto name = [&p](int room) {
    return nameText(p.rooms[static_cast<std::size_t>(room)].label);
  };
  std::string& t = result.text;
  t = std::string(kProgramFileFirstLine) + "\n";
  for (const ProgramRoom& r : p.rooms) t += roomLine(r);
  // A negative hall means none was set; links are written only with a hall, since the reader
  // refuses them without one.
  if (p.hall >= 0) {
    t += "hall " + name(p.hall) + "\n";
    for (int r = 0; r < p.roomCount(); ++r) {
      if (p.forcedToHall[static_cast<std::size_t>(r)])
        t += "link " + name(p.hall) + " " + name(r) + "\n";
    }
  }
  for (std::size_t k = 0; k < p.wallRooms.size(); ++k)
    t += "wall " + name(p.wallRooms[k]) + " " + numberText(p.wallPenalties[k]) + "\n";
  for (const PathRequirement& path : p.paths) {
    t += "path " + name(path.room) + " " + name(path.livingRoom);
    // Left out for an empty list, because the reader refuses "through" without a room.
    if (path.through.count > 0) t += " through";
    for (int k = 0; k < path.through.count; ++k) t += " " + name(path.through.rooms[k]);
    t += "\n";
  }
  // Only chances that differ from the defaults are written; for the others finish works out the
  // same defaults again from the same rooms and links.
  const BitChances chances = defaultBitChances(p.connectionBitCount());
  if (chances.mutation != p.bitMutationProbability)
    t += "mutation " + numberText(p.bitMutationProbability) + "\n";
  if (chances.inherit != p.bitInheritProbability)
    t += "inherit " + numberText(p.bitInheritProbability) + "\n";
  return result;
}

// A program that cannot be written is refused before replaceFile is called. After a failed save
// the result still holds the text, with the status and message changed.
ProgramWriteResult writeProgramFile(const std::string& fileName, const TopologyProgram& program) {
  ProgramWriteResult result = programText(program);
  if (!result.written()) return result;
  // A short write returns false, which tells replaceFile that the content is not complete.
  const SaveResult saved = replaceFile(fileName.c_str(), [&result](std::FILE* f) {
    return std::fwrite(result.text.data(), 1, result.text.size(), f) == result.text.size();
  });
  if (!saved.saved()) {
    result.status = ProgramWriteStatus::CannotSave;
    result.message = saveFailureText(fileName.c_str(), saved);
  }
  return result;
}

}  // namespace planwright::topology
