// Topology program files: the shipped example is the built-in program (the
// example's own tables), writing and reading back keeps a program whole, a
// bad file is refused at its faulty line, and planwright-batch topology
// --program on the shipped file writes what the default search writes.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "batch/topology_command.h"
#include "model/building_setup.h"
#include "model/design_file.h"
#include "optimizer/optimizer_fixtures.h"
#include "topology/building_genome.h"
#include "topology/program_file.h"
#include "topology/program_generator.h"
#include "topology/topology_program.h"
#include "topology/topology_score.h"

namespace planwright::topology {
namespace {

// The example as its tables give it, made apart from any file.
TopologyProgram exampleFromTables() {
  TopologyProgram p;
  for (const TopologyRoom& r : topologyRooms) {
    // The room's own limits, and below the two chances, are never set here, so comparing with this
    // program also checks the defaults of ProgramRoom and TopologyProgram.
    ProgramRoom room;
    room.label = r.label;
    room.maker = r.maker;
    room.group = r.apartment;
    // Rooms go in by table order, so a room's place in the vector is the number that kEntryway,
    // kLivingRooms and the path requirements use for it.
    p.rooms.push_back(room);
  }
  p.hall = kEntryway;
  // One flag per room, sized before the living rooms are set by index.
  p.forcedToHall.assign(kRoomCount, false);
  for (int living : kLivingRooms) p.forcedToHall[static_cast<std::size_t>(living)] = true;
  // wallRooms and wallPenalties run in parallel: entry k of one belongs to entry k of the other,
  // so each push to one needs its push to the other. The entryway comes first because the vectors
  // are later compared in order.
  p.wallRooms.push_back(kEntryway);
  p.wallPenalties.push_back(kEntrywayWithoutWallPenalty);
  for (int bedroom : kBedroomsOnWalls) {
    p.wallRooms.push_back(bedroom);
    p.wallPenalties.push_back(kBedroomWithoutWallPenalty);
  }
  p.paths.assign(pathRequirements.begin(), pathRequirements.end());
  return p;
}

// Compares field by field so that a failure names the room or path it lies in. An ASSERT here
// leaves only this helper, and the calling test goes on to its next line. The counts are asserted
// because the loops index both programs by the length of the first.
void expectSameProgram(const TopologyProgram& a, const TopologyProgram& b) {
  ASSERT_EQ(a.roomCount(), b.roomCount());
  for (int r = 0; r < a.roomCount(); ++r) {
    SCOPED_TRACE("room " + std::to_string(r));
    const ProgramRoom& x = a.rooms[static_cast<std::size_t>(r)];
    const ProgramRoom& y = b.rooms[static_cast<std::size_t>(r)];
    EXPECT_EQ(x.label, y.label);
    EXPECT_EQ(x.maker, y.maker);
    EXPECT_EQ(x.group, y.group);
    EXPECT_EQ(x.ownLimits, y.ownLimits);
    // Kind and limits are compared only when both rooms carry their own. Where just one does, the
    // check above has already failed.
    if (!x.ownLimits || !y.ownLimits) continue;
    EXPECT_EQ(x.kind, y.kind);
    // These comparisons are exact, with no tolerance, so a size value that loses its last digit on
    // the way through a file fails here.
    EXPECT_EQ(x.limits.minArea, y.limits.minArea);
    EXPECT_EQ(x.limits.minLength, y.limits.minLength);
    EXPECT_EQ(x.limits.minWidth, y.limits.minWidth);
    EXPECT_EQ(x.limits.maxLength, y.limits.maxLength);
    EXPECT_EQ(x.limits.maxWidth, y.limits.maxWidth);
  }
  EXPECT_EQ(a.hall, b.hall);
  // Compared whole: GAlib's headers keep gtest from printing a vector<bool>.
  EXPECT_TRUE(a.forcedToHall == b.forcedToHall);
  EXPECT_EQ(a.wallRooms, b.wallRooms);
  EXPECT_EQ(a.wallPenalties, b.wallPenalties);
  ASSERT_EQ(a.paths.size(), b.paths.size());
  for (std::size_t k = 0; k < a.paths.size(); ++k) {
    SCOPED_TRACE("path " + std::to_string(k));
    EXPECT_EQ(a.paths[k].room, b.paths[k].room);
    EXPECT_EQ(a.paths[k].livingRoom, b.paths[k].livingRoom);
    // Asserted before the loop, which reads only the first count entries of each list. Whatever
    // stands beyond the count is not compared.
    ASSERT_EQ(a.paths[k].through.count, b.paths[k].through.count);
    for (int i = 0; i < a.paths[k].through.count; ++i)
      EXPECT_EQ(a.paths[k].through.rooms[i], b.paths[k].through.rooms[i]);
  }
  EXPECT_EQ(a.bitMutationProbability, b.bitMutationProbability);
  EXPECT_EQ(a.bitInheritProbability, b.bitInheritProbability);
}

TEST(ExampleProgramFileTest, TheShippedFileIsTheBuiltInExample) {
  const ProgramFileResult shipped = readProgramFile(PLANWRIGHT_EXAMPLE_PROGRAM);
  ASSERT_TRUE(shipped.read()) << shipped.message;
  const TopologyProgram tables = exampleFromTables();
  expectSameProgram(shipped.program, tables);
  expectSameProgram(builtInProgram(), tables);
  // exampleFromTables leaves the chances at their defaults, so the comparisons above show only
  // that all three programs agree. These two lines tie them to the example's constants.
  EXPECT_EQ(builtInProgram().bitMutationProbability, kExampleBitMutationProbability);
  EXPECT_EQ(builtInProgram().bitInheritProbability, kExampleBitInheritProbability);
}

// A file names every room once; a design need not.
void nameUniquely(TopologyProgram& p) {
  // The index after the last dash differs for every room, so no two labels stay equal: two rooms
  // called Bedroom at 0 and 1 become Bedroom-0 and Bedroom-1.
  for (std::size_t r = 0; r < p.rooms.size(); ++r) p.rooms[r].label += "-" + std::to_string(r);
}

// Each program goes to text and back and is compared with the one it came from. The four cover the
// example, a generated design with awkward names and sizes, the largest room count, and a program
// with its own chances and no hall.
TEST(ProgramFileRoundTripTest, WrittenProgramsReadBackTheSame) {
  const auto design = generateProgram(12, 3);
  ASSERT_NE(design, nullptr);
  ProgramResult fromDesign = programFromDesign(*design);
  ASSERT_EQ(fromDesign.status, ProgramStatus::Made);
  // Names a bare word cannot hold, and size values that need every digit.
  nameUniquely(fromDesign.program);
  // A space would end a bare word and # would start a comment, so both names survive only if the
  // writer quotes them.
  fromDesign.program.rooms[1].label = "Guest room";
  fromDesign.program.rooms[2].label = "Room#2";
  // In doubles this sum is 0.30000000000000004, not 0.3. A writer that rounds to fewer than 17
  // significant digits would read back as a different number.
  fromDesign.program.rooms[3].limits.minArea = 0.1 + 0.2;
  fromDesign.program.rooms[3].limits.maxWidth = kMakersLimit;
  const auto large = generateProgram(kMaxProgramRooms, 5);
  ASSERT_NE(large, nullptr);
  ProgramResult scaled = programFromDesign(*large);  // chances scaled down
  ASSERT_EQ(scaled.status, ProgramStatus::Made);
  nameUniquely(scaled.program);
  TopologyProgram ownChances = builtInProgram();
  ownChances.bitMutationProbability = 0.01f;
  // A third has no finite binary or decimal form, so the text must carry enough digits to give the
  // same float again.
  ownChances.bitInheritProbability = 1.0f / 3.0f;
  // A hall of -1 means the program has none. The forced connections are cleared with it, since a
  // link line is refused unless a hall line comes before it.
  ownChances.hall = -1;
  ownChances.forcedToHall.assign(ownChances.rooms.size(), false);

  const TopologyProgram* programs[] = {&builtInProgram(), &fromDesign.program, &scaled.program,
                                       &ownChances};
  for (const TopologyProgram* p : programs) {
    const ProgramWriteResult written = programText(*p);
    ASSERT_TRUE(written.written()) << written.message;
    // Puts the whole written text into the message of any failure below, where a faulty line can
    // be looked up.
    SCOPED_TRACE(written.text);
    const ProgramFileResult read = readProgramText(written.text);
    ASSERT_TRUE(read.read()) << read.message;
    expectSameProgram(read.program, *p);
  }
}

// The writer has to refuse whatever the reader could not give back, instead of writing a file that
// fails or changes when read.
TEST(ProgramFileRoundTripTest, WhatAFileCannotHoldIsRefused) {
  for (const char* label : {"", "say \"hi\"", "two\nlines"}) {
    TopologyProgram p = builtInProgram();
    p.rooms[5].label = label;
    EXPECT_EQ(programText(p).status, ProgramWriteStatus::CannotHold) << label;
  }
  TopologyProgram twice = builtInProgram();
  // Later lines refer to a room by its name, so two rooms with one name could not be told apart,
  // and the reader refuses the second.
  twice.rooms[5].label = twice.rooms[4].label;
  EXPECT_EQ(programText(twice).status, ProgramWriteStatus::CannotHold);
  TopologyProgram accessway = builtInProgram();
  accessway.rooms[5].ownLimits = true;
  accessway.rooms[5].kind = Accessway;
  EXPECT_EQ(programText(accessway).status, ProgramWriteStatus::CannotHold);
}

struct BadFile {
  const char* label;
  const char* body;  // after the first line
  ProgramFileStatus status;
  int line;
  // A part of the message that must appear, not the whole of it.
  const char* says;
};

const BadFile kBadFiles[] = {
    {"unknown keyword", "room Hall hall\ndoor Hall\n", ProgramFileStatus::UnknownKeyword, 3,
     "unknown keyword \"door\""},
    {"unknown room key", "room Hall hall colour red\n", ProgramFileStatus::UnknownKeyword, 2,
     "\"colour\""},
    {"unknown maker", "room Hall lobby\n", ProgramFileStatus::BadWord, 2,
     "unknown maker \"lobby\""},
    {"unknown kind", "room Hall hall kind atrium\n", ProgramFileStatus::BadWord, 2,
     "unknown kind \"atrium\""},
    {"bad group", "room Hall hall group 1.5\n", ProgramFileStatus::BadNumber, 2,
     "bad group \"1.5\""},
    {"negative group", "room Hall hall group -1\n", ProgramFileStatus::BadNumber, 2, "bad group"},
    {"bad size value", "room Hall hall kind hall min-area 12x\n", ProgramFileStatus::BadNumber, 2,
     "bad min-area \"12x\""},
    {"size value without kind", "room Hall hall min-area 12\n",
     ProgramFileStatus::LimitsWithoutKind, 2, "needs its kind"},
    {"key without value", "room Hall hall group\n", ProgramFileStatus::MissingValue, 2,
     "\"group\" needs a value"},
    {"room without maker", "room Hall\n", ProgramFileStatus::MissingValue, 2, "a maker"},
    {"bad penalty", "room Hall hall\nwall Hall ten\n", ProgramFileStatus::BadNumber, 3,
     "bad penalty \"ten\""},
    {"chance above 1", "room Hall hall\nmutation 2\n", ProgramFileStatus::BadNumber, 3,
     "bad chance \"2\""},
    {"unknown room in a wall", "room Hall hall\nwall Hal 1\n", ProgramFileStatus::UnknownRoom, 3,
     "unknown room \"Hal\""},
    {"room named before its line", "hall Hall\nroom Hall hall\n", ProgramFileStatus::UnknownRoom, 2,
     "unknown room \"Hall\""},
    {"unknown room in a path's list",
     "room Hall hall\nroom Den living\npath Hall Den through Attic\n",
     ProgramFileStatus::UnknownRoom, 4, "unknown room \"Attic\""},
    {"duplicate room", "room Hall hall\n\n# again\nroom Hall bedroom\n",
     ProgramFileStatus::DuplicateRoom, 5, "a second room named \"Hall\""},
    {"second hall", "room Hall hall\nroom Den living\nhall Hall\nhall Den\n",
     ProgramFileStatus::HallGivenTwice, 5, "already \"Hall\""},
    {"link before the hall", "room Hall hall\nroom Den living\nlink Hall Den\n",
     ProgramFileStatus::BadLink, 4, "before the hall"},
    {"link without the hall",
     "room Hall hall\nroom Den living\nroom Bed bedroom\nhall Hall\nlink Den Bed\n",
     ProgramFileStatus::BadLink, 6, "joins the hall"},
    {"wall twice", "room Hall hall\nwall Hall 1\nwall Hall 2\n", ProgramFileStatus::WallGivenTwice,
     4, "already needs an outside wall"},
    {"path to itself", "room Hall hall\npath Hall Hall\n", ProgramFileStatus::BadPath, 3,
     "to itself"},
    {"path without through", "room Hall hall\nroom Den living\npath Hall Den via Den\n",
     ProgramFileStatus::BadWord, 4, "expected \"through\""},
    {"too long a path list", "room A room\nroom B room\npath A B through A B A B A B A\n",
     ProgramFileStatus::BadPath, 4, "more than 6 rooms"},
    {"extra value", "room Hall hall\nhall Hall now\n", ProgramFileStatus::ExtraValue, 3, "\"now\""},
    {"unclosed quote", "room \"Hall hall\n", ProgramFileStatus::BadName, 2, "not closed"},
    {"no rooms", "# nothing yet\n", ProgramFileStatus::NoRooms, 0, "no rooms"},
};

class ProgramFileErrorTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(ProgramFileErrorTest, IsRefusedAtItsLine) {
  const BadFile& bad = GetParam();
  const ProgramFileResult r = readProgramText(std::string(kProgramFileFirstLine) + "\n" + bad.body);
  EXPECT_EQ(r.status, bad.status) << r.message;
  EXPECT_EQ(r.line, bad.line) << r.message;
  EXPECT_NE(r.message.find(bad.says), std::string::npos) << r.message;
  if (bad.line > 0) {
    // rfind with position 0 looks for a match at the very start only, so this checks that the
    // message opens with its line number.
    EXPECT_EQ(r.message.rfind("line " + std::to_string(bad.line) + ": ", 0), 0u);
  }
}

// GoogleTest takes only letters, digits and underscores in a case name, so the rest is dropped:
// "bad group" becomes badgroup. Names must also be unique, so two labels may not differ in spaces
// or punctuation alone.
std::string caseName(const ::testing::TestParamInfo<BadFile>& c) {
  std::string name;
  for (const char* ch = c.param.label; *ch != '\0'; ++ch) {
    // isalnum is undefined for negative values, which a plain char can hold.
    if (std::isalnum(static_cast<unsigned char>(*ch))) name += *ch;
  }
  return name;
}

// The cases run under the suite name Table/ProgramFileErrorTest, which keeps them apart from the
// plain TESTs of the same name below.
INSTANTIATE_TEST_SUITE_P(Table, ProgramFileErrorTest, ::testing::ValuesIn(kBadFiles), caseName);

TEST(ProgramFileErrorTest, MoreRoomsThanAProgramHoldsAreRefusedAtTheFirstTooMany) {
  std::string text = std::string(kProgramFileFirstLine) + "\n";
  for (int r = 0; r <= kMaxProgramRooms; ++r) text += "room R" + std::to_string(r) + " room\n";
  const ProgramFileResult r = readProgramText(text);
  EXPECT_EQ(r.status, ProgramFileStatus::TooManyRooms);
  EXPECT_EQ(r.line, kMaxProgramRooms + 2);
}

TEST(ProgramFileErrorTest, TheFirstLineTellsAProgramFromADesignAndNamesItsVersion) {
  // This text opens the way a design file does, and must be told from a program of a later
  // version, tried next.
  EXPECT_EQ(readProgramText("# 13\nSite <ENDNAME>\n").status, ProgramFileStatus::NotAProgram);
  const ProgramFileResult later = readProgramText("planwright topology program 2\nroom A room\n");
  EXPECT_EQ(later.status, ProgramFileStatus::UnknownVersion);
  EXPECT_EQ(later.line, 1);
  // Windows line ends and comments after a statement read as well.
  const ProgramFileResult crlf = readProgramText(std::string(kProgramFileFirstLine) +
                                                 "\r\nroom A room  # first\r\nroom B room\r\n");
  ASSERT_TRUE(crlf.read()) << crlf.message;
  EXPECT_EQ(crlf.program.rooms[1].label, "B");
  EXPECT_EQ(readProgramFile("absent.program").status, ProgramFileStatus::CannotOpen);
}

// A file that cannot be opened gives an empty string and no error, so callers that compare two
// files must also check that there is something in them.
std::string fileText(const std::string& name) {
  std::ifstream in(name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

constexpr const char* kOutputs[] = {"GA0.top", "GA1.top", "GA2.top",    "GA3.top", "GA4.top",
                                    "GA5.top", "GA6.top", "GA7.top",    "GA8.top", "GA9.top",
                                    "gasoln",  "bog.dat", "summary.csv"};

class ProgramFileCommandTest : public planwright::testing::InScratchDirectory {
 protected:
  // Runs the command in-process with fixed counts and seed, so two calls differ only in program
  // and output folder. Returns the command's status and leaves its error output in err.
  int run(const std::string& program, const std::string& outDir) {
    batch::TopologyRun r;
    r.generations = 300;
    r.population = 20;
    r.seed = 4;
    r.program = program;
    r.outDir = outDir;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // Without going back, the next run's relative folder would be made inside this one's, and the
    // tests' own relative paths would miss.
    const std::filesystem::path here = std::filesystem::current_path();
    const int status = batch::runTopology(r);
    std::filesystem::current_path(here);  // the run works in its output folder
    // Both captures have to be ended on each call, because GoogleTest aborts when a stream is
    // captured a second time while still held.
    err = ::testing::internal::GetCapturedStderr();
    ::testing::internal::GetCapturedStdout();
    return status;
  }
  std::string err;
};

// The default search is the shipped file's: every output byte agrees.
TEST_F(ProgramFileCommandTest, TheShippedFileWritesWhatTheDefaultWrites) {
  ASSERT_EQ(run("", "default"), 0) << err;
  ASSERT_EQ(run(PLANWRIGHT_EXAMPLE_PROGRAM, "file"), 0) << err;
  for (const char* name : kOutputs) {
    // Two missing files would compare equal as empty strings, so the default run's file must have
    // content first.
    EXPECT_FALSE(fileText(std::string("default/") + name).empty()) << name;
    EXPECT_EQ(fileText(std::string("default/") + name), fileText(std::string("file/") + name))
        << name;
  }
}

// An edited copy runs on its own rooms; a faulty one is refused with its
// line before anything is written.
TEST_F(ProgramFileCommandTest, AnEditedCopyRunsAndAFaultyOneIsRefused) {
  std::string text = fileText(PLANWRIGHT_EXAMPLE_PROGRAM);
  // Must match the shipped file to the space. If that line is edited there, the assertion below
  // stops the test before replace is given a bad position.
  const std::string from = "room 4-Bathroom  bathroom group 4";
  ASSERT_NE(text.find(from), std::string::npos);
  text.replace(text.find(from), from.size(), "room 4-Bath      bathroom group 4");
  // The path line names the room too. Left with the old name, it would be refused as an unknown
  // room.
  text.replace(text.find("path 4-Bathroom"), std::string("path 4-Bathroom").size(), "path 4-Bath");
  { std::ofstream("edited.program") << text; }
  ASSERT_EQ(run("edited.program", "edited"), 0) << err;
  const auto b = makeStartupBuilding();
  ::testing::internal::CaptureStdout();
  ASSERT_TRUE(loadDesign("edited/GA0.top", *b).loaded());
  ::testing::internal::GetCapturedStdout();
  // The new name has to travel from the program through the search into the saved design.
  EXPECT_STREQ(b->units[23]->name, "4-Bath");

  { std::ofstream("faulty.program") << text << "wall 5-Bedroom1 1\n"; }
  EXPECT_EQ(run("faulty.program", "faulty"), 2);
  const int lastLine = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  EXPECT_NE(err.find("line " + std::to_string(lastLine) + ": unknown room \"5-Bedroom1\""),
            std::string::npos)
      << err;
  // The refusal comes before the output folder is even created.
  EXPECT_FALSE(fileExists("faulty"));
}

}  // namespace
}  // namespace planwright::topology
