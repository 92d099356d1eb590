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

constexpr const char* kFormatWords = "planwright topology program";
// Far more than 60 rooms' worth of lines; a bound so a wrong file is refused
// instead of read whole.
constexpr std::size_t kMaxProgramFileBytes = 1 << 20;

struct Word {
  const char* word;
  int value;
};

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
constexpr const char* kLimitWords[kLimitCount] = {"min-area", "min-length", "min-width",
                                                  "max-length", "max-width"};
constexpr double kMaxGroup = 1e9;  // still an int

double* limitField(SizeLimits& l, int k) {
  double* fields[] = {&l.minArea, &l.minLength, &l.minWidth, &l.maxLength, &l.maxWidth};
  return fields[k];
}

template <std::size_t N>
const char* wordOf(const Word (&words)[N], int value) {
  for (const Word& w : words) {
    if (w.value == value) return w.word;
  }
  return nullptr;
}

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

// A refusal: the first fault ends the reading.
struct Fault {
  ProgramFileStatus status;
  std::string message;
};

bool splitLine(const std::string& line, std::vector<std::string>& words, std::string& fault) {
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string::npos) {
        fault = "a quote is not closed";
        return false;
      }
      if (close == i + 1) {
        fault = "an empty name";
        return false;
      }
      words.push_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      const std::size_t end = line.find_first_of(" \t\r#\"", i);
      words.push_back(line.substr(i, end == std::string::npos ? std::string::npos : end - i));
      i = end == std::string::npos ? line.size() : end;
    }
  }
  return true;
}

class Reader {
 public:
  // Empty when the line is good.
  std::string statement(const std::vector<std::string>& w, ProgramFileStatus& status);
  std::string finish(ProgramFileStatus& status);
  TopologyProgram program;

 private:
  bool mutationGiven = false;
  bool inheritGiven = false;
  std::map<std::string, int> roomOf;

  std::string room(const std::vector<std::string>& w, ProgramFileStatus& status);
  std::string path(const std::vector<std::string>& w, ProgramFileStatus& status);
  bool findRoom(const std::string& name, int& room, std::string& fault, ProgramFileStatus& status);
};

bool parseNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return *end == '\0' && errno == 0 && std::isfinite(value);
}

std::string quoted(const std::string& name) {
  return "\"" + name + "\"";
}

bool Reader::findRoom(const std::string& name, int& room, std::string& fault,
                      ProgramFileStatus& status) {
  const auto found = roomOf.find(name);
  if (found == roomOf.end()) {
    status = ProgramFileStatus::UnknownRoom;
    fault = "unknown room " + quoted(name) + " (rooms are named by an earlier room line)";
    return false;
  }
  room = found->second;
  return true;
}

std::string Reader::room(const std::vector<std::string>& w, ProgramFileStatus& status) {
  if (w.size() < 3) {
    status = ProgramFileStatus::MissingValue;
    return "a room needs a name and a maker (" + wordList(kMakerWords) + ")";
  }
  if (roomOf.count(w[1]) != 0) {
    status = ProgramFileStatus::DuplicateRoom;
    return "a second room named " + quoted(w[1]);
  }
  if (program.roomCount() == kMaxProgramRooms) {
    status = ProgramFileStatus::TooManyRooms;
    return "more than " + std::to_string(kMaxProgramRooms) + " rooms";
  }
  ProgramRoom r;
  r.label = w[1];
  int maker = 0;
  if (!valueOf(kMakerWords, w[2], maker)) {
    status = ProgramFileStatus::BadWord;
    return "unknown maker " + quoted(w[2]) + " (one of " + wordList(kMakerWords) + ")";
  }
  r.maker = static_cast<RoomMaker>(maker);
  bool kindGiven = false;
  bool limitGiven = false;
  for (std::size_t k = 3; k < w.size(); k += 2) {
    const std::string& key = w[k];
    if (k + 1 == w.size()) {
      status = ProgramFileStatus::MissingValue;
      return quoted(key) + " needs a value";
    }
    const std::string& value = w[k + 1];
    double number = 0.0;
    if (key == "kind") {
      if (!valueOf(kKindWords, value, r.kind)) {
        status = ProgramFileStatus::BadWord;
        return "unknown kind " + quoted(value) + " (one of " + wordList(kKindWords) + ")";
      }
      kindGiven = true;
      continue;
    }
    const bool isGroup = key == "group";
    int limit = 0;
    while (limit < kLimitCount && key != kLimitWords[limit]) ++limit;
    if (!isGroup && limit == kLimitCount) {
      status = ProgramFileStatus::UnknownKeyword;
      return "unknown room key " + quoted(key) +
             " (group, kind, min-area, min-length, min-width, max-length or max-width)";
    }
    const bool good = parseNumber(value, number) && number >= 0.0 &&
                      (!isGroup || (number == std::floor(number) && number <= kMaxGroup));
    if (!good) {
      status = ProgramFileStatus::BadNumber;
      return "bad " + key + " " + quoted(value) +
             (isGroup ? " (a whole number from 0)" : " (a number from 0)");
    }
    if (isGroup) {
      r.group = static_cast<int>(number);
    } else {
      *limitField(r.limits, limit) = number;
      limitGiven = true;
    }
  }
  if (limitGiven && !kindGiven) {
    status = ProgramFileStatus::LimitsWithoutKind;
    return "a room with its own size values needs its kind too (kind " + wordList(kKindWords) + ")";
  }
  r.ownLimits = kindGiven;
  roomOf[r.label] = program.roomCount();
  program.rooms.push_back(r);
  return {};
}

std::string Reader::path(const std::vector<std::string>& w, ProgramFileStatus& status) {
  if (w.size() < 3) {
    status = ProgramFileStatus::MissingValue;
    return "a path needs a room and the room it must reach";
  }
  PathRequirement p{};
  std::string fault;
  if (!findRoom(w[1], p.room, fault, status) || !findRoom(w[2], p.livingRoom, fault, status))
    return fault;
  if (p.room == p.livingRoom) {
    status = ProgramFileStatus::BadPath;
    return "a path from " + quoted(w[1]) + " to itself";
  }
  if (w.size() > 3) {
    if (w[3] != "through") {
      status = ProgramFileStatus::BadWord;
      return "expected \"through\", not " + quoted(w[3]);
    }
    if (w.size() == 4) {
      status = ProgramFileStatus::MissingValue;
      return "\"through\" needs a room";
    }
    if (w.size() - 4 > static_cast<std::size_t>(kMaxPathListRooms)) {
      status = ProgramFileStatus::BadPath;
      return "a path through more than " + std::to_string(kMaxPathListRooms) + " rooms";
    }
    for (std::size_t k = 4; k < w.size(); ++k) {
      if (!findRoom(w[k], p.through.rooms[p.through.count++], fault, status)) return fault;
    }
  }
  program.paths.push_back(p);
  return {};
}

std::string Reader::statement(const std::vector<std::string>& w, ProgramFileStatus& status) {
  const std::string& key = w[0];
  if (key == "room") return room(w, status);
  if (key == "path") return path(w, status);
  const bool known =
      key == "hall" || key == "link" || key == "wall" || key == "mutation" || key == "inherit";
  if (!known) {
    status = ProgramFileStatus::UnknownKeyword;
    return "unknown keyword " + quoted(key) +
           " (room, hall, link, wall, path, mutation or inherit)";
  }
  const std::size_t wanted = key == "hall" || key == "mutation" || key == "inherit" ? 2 : 3;
  if (w.size() < wanted) {
    status = ProgramFileStatus::MissingValue;
    return quoted(key) + " needs " + std::to_string(wanted - 1) + " value(s)";
  }
  if (w.size() > wanted) {
    status = ProgramFileStatus::ExtraValue;
    return "more than " + std::to_string(wanted - 1) + " value(s) after " + quoted(key) + ": " +
           quoted(w[wanted]);
  }
  std::string fault;
  double number = 0.0;
  if (key == "mutation" || key == "inherit") {
    if (!parseNumber(w[1], number) || number < 0.0 || number > 1.0) {
      status = ProgramFileStatus::BadNumber;
      return "bad chance " + quoted(w[1]) + " (a number from 0 to 1)";
    }
    (key == "mutation" ? program.bitMutationProbability : program.bitInheritProbability) =
        static_cast<float>(number);
    (key == "mutation" ? mutationGiven : inheritGiven) = true;
    return {};
  }
  int a = -1;
  if (!findRoom(w[1], a, fault, status)) return fault;
  if (key == "hall") {
    if (program.hall >= 0) {
      status = ProgramFileStatus::HallGivenTwice;
      return "the hall is already " + quoted(program.rooms[program.hall].label);
    }
    program.hall = a;
    return {};
  }
  if (key == "wall") {
    if (!parseNumber(w[2], number)) {
      status = ProgramFileStatus::BadNumber;
      return "bad penalty " + quoted(w[2]);
    }
    for (int r : program.wallRooms) {
      if (r == a) {
        status = ProgramFileStatus::WallGivenTwice;
        return quoted(w[1]) + " already needs an outside wall";
      }
    }
    program.wallRooms.push_back(a);
    program.wallPenalties.push_back(number);
    return {};
  }
  int b = -1;
  if (!findRoom(w[2], b, fault, status)) return fault;
  if (program.hall < 0 || (a == program.hall) == (b == program.hall)) {
    status = ProgramFileStatus::BadLink;
    return program.hall < 0 ? "a link before the hall line" : "a link joins the hall to a room";
  }
  const int other = a == program.hall ? b : a;
  program.forcedToHall.resize(program.rooms.size(), false);
  program.forcedToHall[static_cast<std::size_t>(other)] = true;
  return {};
}

std::string Reader::finish(ProgramFileStatus& status) {
  if (program.rooms.empty()) {
    status = ProgramFileStatus::NoRooms;
    return "no rooms";
  }
  program.forcedToHall.resize(program.rooms.size(), false);
  const float mutation = program.bitMutationProbability;
  const float inherit = program.bitInheritProbability;
  setDefaultBitChances(program);
  if (mutationGiven) program.bitMutationProbability = mutation;
  if (inheritGiven) program.bitInheritProbability = inherit;
  return {};
}

ProgramFileResult refuse(ProgramFileStatus status, int line, const std::string& why) {
  ProgramFileResult r;
  r.status = status;
  r.line = line;
  r.message = line > 0 ? "line " + std::to_string(line) + ": " + why : why;
  return r;
}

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
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (static_cast<T>(std::strtod(text, nullptr)) == value) break;
  }
  return text;
}

std::string nameText(const std::string& name) {
  return name.find_first_of(" \t#") == std::string::npos ? name : quoted(name);
}

}  // namespace

bool looksLikeProgram(const std::string& text) {
  return text.compare(0, std::strlen(kFormatWords), kFormatWords) == 0;
}

ProgramFileResult readProgramText(const std::string& text) {
  if (!looksLikeProgram(text)) {
    return refuse(
        ProgramFileStatus::NotAProgram, 1,
        std::string("not a program file (it begins with \"") + kProgramFileFirstLine + "\")");
  }
  if (firstLine(text) != kProgramFileFirstLine) {
    return refuse(ProgramFileStatus::UnknownVersion, 1,
                  "unknown version " + quoted(firstLine(text)) + " (this program reads " +
                      quoted(kProgramFileFirstLine) + ")");
  }
  Reader reader;
  int lineNumber = 1;
  std::size_t start = text.find('\n');
  while (start != std::string::npos) {
    ++start;
    ++lineNumber;
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end == std::string::npos ? end : end - start);
    start = end;
    std::vector<std::string> words;
    std::string fault;
    if (!splitLine(line, words, fault))
      return refuse(ProgramFileStatus::BadName, lineNumber, fault);
    if (words.empty()) continue;
    ProgramFileStatus status = ProgramFileStatus::Read;
    fault = reader.statement(words, status);
    if (!fault.empty()) return refuse(status, lineNumber, fault);
  }
  ProgramFileStatus status = ProgramFileStatus::Read;
  const std::string fault = reader.finish(status);
  if (!fault.empty()) return refuse(status, 0, fault);
  ProgramFileResult result;
  result.program = std::move(reader.program);
  return result;
}

ProgramFileResult readProgramFile(const std::string& fileName) {
  const ReadResult file = readBoundedFile(fileName.c_str(), kMaxProgramFileBytes);
  if (file.status != ReadStatus::Read) {
    const std::string why = file.status == ReadStatus::TooLarge ? "larger than 1 MB"
                            : file.error != 0                   ? std::strerror(file.error)
                                                                : "not a readable file";
    return refuse(ProgramFileStatus::CannotOpen, 0, "cannot read " + quoted(fileName) + ": " + why);
  }
  return readProgramText(file.text);
}

ProgramWriteResult programText(const TopologyProgram& p) {
  ProgramWriteResult result;
  std::map<std::string, int> seen;
  for (const ProgramRoom& r : p.rooms) {
    const bool unwritable = r.label.empty() || r.label.find_first_of("\"\n\r") != std::string::npos;
    if (unwritable || seen[r.label]++ > 0) {
      result.status = ProgramWriteStatus::UnwritableName;
      result.message =
          (unwritable ? "a room name a program file cannot hold: " : "two rooms share the name ") +
          quoted(r.label);
      return result;
    }
  }
  const auto name = [&p](int room) {
    return nameText(p.rooms[static_cast<std::size_t>(room)].label);
  };
  std::string& t = result.text;
  t = std::string(kProgramFileFirstLine) + "\n";
  for (const ProgramRoom& r : p.rooms) {
    t += "room " + nameText(r.label) + " " + wordOf(kMakerWords, static_cast<int>(r.maker)) +
         " group " + std::to_string(r.group);
    if (r.ownLimits) {
      const char* kind = wordOf(kKindWords, r.kind);
      t += std::string(" kind ") + (kind != nullptr ? kind : "plain");
      SizeLimits limits = r.limits;
      for (int k = 0; k < kLimitCount; ++k) {
        const double v = *limitField(limits, k);
        if (v != kMakersLimit) t += std::string(" ") + kLimitWords[k] + " " + numberText(v);
      }
    }
    t += "\n";
  }
  if (p.hall >= 0) {
    t += "hall " + name(p.hall) + "\n";
    for (int r = 0; r < p.roomCount(); ++r) {
      if (p.forcedToHall[static_cast<std::size_t>(r)])
        t += "link " + name(p.hall) + " " + name(r) + "\n";
    }
  }
  for (std::size_t k = 0; k < p.wallRooms.size(); ++k) {
    t += "wall " + name(p.wallRooms[k]) + " " + numberText(p.wallPenalties[k]) + "\n";
  }
  for (const PathRequirement& path : p.paths) {
    t += "path " + name(path.room) + " " + name(path.livingRoom);
    if (path.through.count > 0) t += " through";
    for (int k = 0; k < path.through.count; ++k) t += " " + name(path.through.rooms[k]);
    t += "\n";
  }
  TopologyProgram scaled;
  scaled.rooms.resize(p.rooms.size());
  setDefaultBitChances(scaled);
  if (scaled.bitMutationProbability != p.bitMutationProbability)
    t += "mutation " + numberText(p.bitMutationProbability) + "\n";
  if (scaled.bitInheritProbability != p.bitInheritProbability)
    t += "inherit " + numberText(p.bitInheritProbability) + "\n";
  return result;
}

ProgramWriteResult writeProgramFile(const std::string& fileName, const TopologyProgram& program) {
  ProgramWriteResult result = programText(program);
  if (!result.written()) return result;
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
