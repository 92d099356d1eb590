// The console dialogs fed from a string: valid answers, invalid ones that
// are asked again, answers without a number, and the end of input.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gui/answer_number.h"
#include "gui/console_dialogs.h"
#include "gui_fixtures.h"
#include "model/constraint_types/size_constraints.h"
#include "model/design_file.h"

namespace planwright::testing {
namespace {

using namespace gui;

// Each test feeds the answers with setConsole, runs one dialog inside printed, and then checks the
// text, the building and what the log recorded of the menu's detaches and rebuilds and of program
// exits.
class DialogTest : public FrontEndTest {
 protected:
  // Covers the unit count, the constraints and the names, but not positions or sizes. A test that
  // compares signatures says nothing about those.
  std::string signature() {
    std::string s = std::to_string(building().unitCount) + "|" + constraintSignature(building());
    for (int i = 0; i < building().unitCount; ++i) s += std::string("|") + unit(i).name;
    return s;
  }
  static std::string constraintSignature(const Building& b) {
    std::string s;
    b.forEachConstraint([&](const Constraint& c) {
      // std::to_string writes six decimals, so a smaller change of a value does not show in the
      // signature.
      s += std::to_string(c.code) + ":" + std::to_string(c.unitA->index) + ":" +
           std::to_string(c.unitB->index) + ":" + std::to_string(c.value) + " ";
    });
    return s;
  }
};

TEST_F(DialogTest, SaveWritesTheNamedFileAndConfirms) {
  addRoom("Study", 3, 4);
  setConsole("my design\n");
  EXPECT_EQ(printed([&] { saveDialog(ui); }), "\n\nSave design as: \n\nDesign saved as my design");
  EXPECT_TRUE(fileExists("my design"));
  // The menu is taken off before the dialog reads the console and built again after it, once each.
  EXPECT_EQ(log.detaches, 1);
  EXPECT_EQ(log.rebuilds, 1);

  // Read back into a fresh building, so the design must come from the file. Unit 0 is the
  // boundary, and the room added is unit 1.
  auto reloaded = makeStartupBuilding();
  ASSERT_TRUE(loadDesign("my design", *reloaded).loaded());
  ASSERT_EQ(reloaded->unitCount, 2);
  EXPECT_STREQ(reloaded->units[1]->name, "Study");
}

TEST_F(DialogTest, FailedSaveSaysSoAndKeepsTheEarlierFile) {
  { std::ofstream("kept") << "earlier contents\n"; }
  setConsole("kept\n");
  // A file-size limit below the design's size stops the write halfway. It
  // holds for the dialog's call only: the captured output is a file too.
  void (*const oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // The hard limit stays as it was. Lowering it too could not be undone without privileges, and
  // the old soft limit could then not be restored.
  rlimit lower = old;
  // Forty bytes: less than the design needs.
  lower.rlim_cur = 40;
  bool limited = false;
  const std::string out = printed([&] {
    limited = setrlimit(RLIMIT_FSIZE, &lower) == 0;
    saveDialog(ui);
    setrlimit(RLIMIT_FSIZE, &old);
  });
  signal(SIGXFSZ, oldHandler);
  // Checked after the limit and the handler are back, since a failing ASSERT leaves the test at
  // once and would leave later tests under the limit.
  ASSERT_TRUE(limited);
  EXPECT_EQ(out.find("Design saved as"), std::string::npos) << out;
  EXPECT_NE(out.find("ERROR"), std::string::npos) << out;
  std::ifstream in("kept");
  std::string line;
  std::getline(in, line);
  // The earlier line is still there, so a failed save must not have opened the named file for
  // writing in place.
  EXPECT_EQ(line, "earlier contents");
  EXPECT_EQ(log.rebuilds, 1);  // the menu comes back

  setConsole("\n");  // no name at all: the way to cancel
  EXPECT_EQ(printed([&] { saveDialog(ui); }),
            "\n\nSave design as: \n\nSave cancelled: no name given.");
}

TEST_F(DialogTest, SaveOverAFileItsOwnerMadeReadOnlyKeepsItAndSaysSo) {
  { std::ofstream("kept") << "earlier contents\n"; }
  ASSERT_EQ(chmod("kept", 0444), 0);
  setConsole("kept\n");
  EXPECT_EQ(printed([&] { saveDialog(ui); }),
            "\n\nSave design as: \n\nERROR: Could not save kept: it is read-only, so it is not "
            "replaced; the design was not saved.");
  std::ifstream in("kept");
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "earlier contents");
  // A save that failed must not adopt the name, or the design would be taken for the one in that
  // file.
  EXPECT_EQ(ui.designName, "");
  chmod("kept", 0644);
}

// The cut applies to file names and unit names alike. It is silent: the file is found under the
// first 99 characters, and the rename goes to the boundary, unit 0.
TEST_F(DialogTest, LongNamesAreCutToNinetyNineCharacters) {
  const std::string longName(150, 'n');
  setConsole(longName + "\n");
  printed([&] { saveDialog(ui); });
  EXPECT_TRUE(fileExists(std::string(99, 'n').c_str()));

  setConsole(std::string(300, 'r') + "\n");
  printed([&] { renameDialog(ui, 0); });
  EXPECT_EQ(std::string(unit(0).name), std::string(99, 'r'));
}

TEST_F(DialogTest, LoadAsksAgainAfterAFailureAndClearsTheSelectionOnSuccess) {
  addRoom("Den");
  ASSERT_TRUE(saveDesign("good", building()));
  // Makes the building differ from the saved file, so that a unit count of 2 below proves the
  // load.
  building().deleteUnit(1);
  // The selection and the navigation mode are set to something first, so that clearing them can be
  // seen.
  ui.selectedUnit = 0;
  ui.navigationMode = NavigationMode::ZoomPan;
  setConsole("missing\ngood\n");
  const std::string out = printed([&] { loadDialog(ui); });
  const std::string prompt = "\n\nDesign file to load: ";
  EXPECT_EQ(out.find(prompt), 0u);
  // The search starts behind the first prompt, so what it finds is a second one.
  EXPECT_NE(out.find(prompt, prompt.size()), std::string::npos) << out;  // asked again
  EXPECT_NE(out.find("good loaded"), std::string::npos) << out;
  EXPECT_EQ(building().unitCount, 2);
  EXPECT_EQ(ui.selectedUnit, -1);
  EXPECT_EQ(ui.navigationMode, NavigationMode::None);
  // Asking twice is still one dialog: the menu is detached once and rebuilt once.
  EXPECT_EQ(log.detaches, 1);
  EXPECT_EQ(log.rebuilds, 1);
}

// A device never ends: it is refused unread, and the dialog asks again.
TEST_F(DialogTest, LoadRefusesADeviceAndAsksAgain) {
  addRoom("Den");
  // The empty second line cancels the repeated prompt. Without it the dialog would run into the
  // end of input.
  setConsole("/dev/zero\n\n");
  const std::string out = printed([&] { loadDialog(ui); });
  EXPECT_NE(out.find("\nFILE READ ERROR\t/dev/zero: not a regular file or a pipe"),
            std::string::npos)
      << out;
  EXPECT_EQ(building().unitCount, 2);
}

// Three ways out: an empty line at once, an empty line after a failed load, and the end of input.
// The last comes once, at the end of the list, so it cancels the dialog without ending the
// program.
TEST_F(DialogTest, LoadCancelledByAnEmptyLineOrTheEndOfInputChangesNothing) {
  addRoom("Den");
  ui.selectedUnit = 1;
  for (const char* answers : {"\n", "missing\n\n", ""}) {
    const std::string before = signature();
    // The log counts across the loop, so each round compares with the count before it.
    const int rebuilds = log.rebuilds;
    setConsole(answers);
    printed([&] { loadDialog(ui); });
    EXPECT_EQ(signature(), before) << answers;
    EXPECT_EQ(ui.selectedUnit, 1) << answers;
    EXPECT_EQ(log.rebuilds, rebuilds + 1) << answers;  // the menu is attached again
  }
  EXPECT_TRUE(log.exits.empty());
}

// The count of ends is kept in the ui state and not in one dialog, so an end in the save dialog
// and the next in the load dialog add up. The first cancels and the second ends the program.
TEST_F(DialogTest, ASecondEndOfInputInARowEndsTheProgram) {
  setConsole("");
  const std::string first = printed([&] { saveDialog(ui); });
  EXPECT_NE(first.find("End of console input: Save Design cancelled."), std::string::npos);
  EXPECT_TRUE(log.exits.empty());

  const std::string second = printed([&] { loadDialog(ui); });
  EXPECT_NE(second.find("\n\n  Planwright"), std::string::npos) << second;
  // The fixture records the exit code instead of leaving the process, which lets the test go on
  // after the program would have ended.
  EXPECT_EQ(log.exits, (std::vector<int>{0}));

  // Unsaved changes are kept, as key x keeps them (the count is still at
  // two and more: this end of input ends the program again).
  addRoom("Den");
  setConsole("");
  const std::string third = printed([&] { saveDialog(ui); });
  EXPECT_NE(third.find("recovery file untitled.recovery"), std::string::npos) << third;
  EXPECT_TRUE(fileExists("untitled.recovery"));
}

// Even an empty line, which cancels the load, is an answer and sets the count back to zero. The
// end after it is again a first one, so the program goes on.
TEST_F(DialogTest, AnAnswerBetweenEndsOfInputStartsTheCountAgain) {
  setConsole("");
  printed([&] { saveDialog(ui); });
  setConsole("\n");
  printed([&] { loadDialog(ui); });
  setConsole("");
  printed([&] { saveDialog(ui); });
  EXPECT_TRUE(log.exits.empty());
}

// The selection is cleared even when the load fails, unlike in the load dialog, where a cancelled
// load keeps it.
TEST_F(DialogTest, ExampleLoaderReportsAFailureAndRestoresTheMenuEitherWay) {
  ui.selectedUnit = 0;
  EXPECT_FALSE(loadExample(ui, "nowhere"));
  EXPECT_EQ(ui.selectedUnit, -1);
  EXPECT_EQ(log.rebuilds, 1);
  ASSERT_TRUE(saveDesign("there", building()));
  EXPECT_TRUE(loadExample(ui, "there"));
  EXPECT_EQ(log.rebuilds, 2);
}

TEST_F(DialogTest, RenameSetsTheNameAsTyped) {
  const int den = addRoom("Den");
  ui.selectedUnit = den;
  setConsole("Reading Room\n");
  EXPECT_EQ(printed([&] { renameDialog(ui, den); }), "\nNew name for Den: ");
  EXPECT_STREQ(unit(den).name, "Reading Room");
  EXPECT_EQ(ui.selectedUnit, -1);

  // An empty line is a valid name here and leaves the unit without one. In the save and load
  // dialogs the same answer cancels.
  setConsole("\n");
  printed([&] { renameDialog(ui, den); });
  EXPECT_STREQ(unit(den).name, "");
  EXPECT_EQ(log.rebuilds, 2);
}

// The cases share one objective and run in order, so each expected weight depends on the ones
// before: 2.5 is set first, kept through three answers that give no number, and then replaced by
// -100.
TEST_F(DialogTest, ObjectiveWeight) {
  Objective& heating = *building().objectives[kHeatingCostObjective];
  struct Case {
    const char* answer;
    double weight;
  };
  // An answer without a number keeps the weight, as an empty one does.
  const Case cases[] = {{"2.5\n", 2.5}, {"\n", 2.5}, {"abc\n", 2.5}, {"", 2.5}, {"-1e2\n", -100}};
  for (const Case& c : cases) {
    setConsole(c.answer);
    // Taken before the dialog runs, because the prompt shows the old weight, with the six decimals
    // that std::to_string gives.
    const double before = heating.weight;
    const std::string out = printed([&] { objectiveWeightDialog(ui, kHeatingCostObjective); });
    // rfind with position 0 matches at the very start, so this checks that the output begins with
    // the prompt.
    EXPECT_EQ(out.rfind("\nNew value for weight of Minimize Heating Cost objective <" +
                            std::to_string(before) + ">: ",
                        0),
              0u)
        << out;
    EXPECT_DOUBLE_EQ(heating.weight, c.weight) << c.answer;
  }
  // Text without a number draws a remark of its own, besides leaving the weight alone.
  setConsole("abc\n");
  EXPECT_NE(printed([&] {
              objectiveWeightDialog(ui, kHeatingCostObjective);
            }).find("\nNo number in \"abc\"; the answer is ignored.\n"),
            std::string::npos);
}

TEST_F(DialogTest, AccesswayDialogChecksBothEnds) {
  const int a = addRoom("A");
  const int b = addRoom("B");
  // The units are now 0 for the boundary, 1 and 2 for the rooms and 3 for this accessway, which
  // the dialog must refuse as an end.
  const int way = building().addAccessway(&unit(a), &unit(b));
  // -1 and 9: out of range; the accessway: refused; then 1; then 1 again
  // (same unit), the accessway, then 0 (the boundary is a unit like others).
  setConsole("-1\n9\n" + std::to_string(way) + "\n1\n1\n" + std::to_string(way) + "\n0\n");
  const std::string out = printed([&] { addAccesswayDialog(ui); });
  const std::string first = "\nAdd Accessway\n\nFirst Unit number to add accessway to: ";
  const std::string second = "\nAdd Accessway\n\nSecond Unit number to add accessway to: ";
  const std::string refused =
      "\nUnit " + std::to_string(way) + " is an accessway.  Enter a room or hall.";
  // A refusal repeats the prompt of the end being asked for. After a bad second answer the first
  // unit stays chosen and is not asked for again.
  EXPECT_EQ(out, first + "\nInvalid entry.\n" + first + "\nInvalid entry.\n" + first + refused +
                     first + second + "\nCannot use same unit twice" + second + refused + second);
  // The existing accessway has index way, and the new one follows it at way + 1, so the count is
  // way + 2.
  ASSERT_EQ(building().unitCount, way + 2);
  const Unit& added = unit(way + 1);
  EXPECT_EQ(added.kind, Accessway);
  // The ends keep the order in which they were typed.
  EXPECT_EQ(added.endA, &unit(1));
  EXPECT_EQ(added.endB, &unit(0));
  EXPECT_EQ(log.rebuilds, 1);
}

// The first unit is answered and the second never comes. Half an answer must leave no accessway
// behind.
TEST_F(DialogTest, AccesswayDialogAtEndOfInputAddsNothing) {
  addRoom("A");
  setConsole("1\n");
  const std::string before = signature();
  printed([&] { addAccesswayDialog(ui); });
  EXPECT_EQ(signature(), before);
}

TEST_F(DialogTest, AccesswayDialogInAFullBuildingSaysSo) {
  while (building().unitCount < kMaxUnits) building().addUnit();
  // Both numbers are valid, so the refusal can come only from the building being full.
  setConsole("0\n1\n");
  const std::string out = printed([&] { addAccesswayDialog(ui); });
  EXPECT_NE(out.find("1000 units"), std::string::npos) << out;
  EXPECT_EQ(building().unitCount, kMaxUnits);
}

TEST_F(DialogTest, ConstraintDialogsAddAndDeleteAPairType) {
  const int outer = addRoom("Outer");
  const int inner = addRoom("Inner");
  ConstraintType& inside = *building().constraintType(kForceInsideType);
  // The units are 0 to 2, so 7 is out of range and the first prompt comes again.
  setConsole("7\n" + std::to_string(inner) + "\n" + std::to_string(outer) + "\n");
  const std::string out = printed([&] { constraintDialog(ui, AddConstraint, kForceInsideType); });
  EXPECT_EQ(out,
            "\nForce Inside\n\nFirst Unit number to apply constraint to: \nInvalid entry.\n"
            "\nForce Inside\n\nFirst Unit number to apply constraint to: "
            "\nForce Inside\n\nSecond Unit number to apply constraint to: ");
  // The order matters for this type: the unit named first is the one that is checked as lying
  // inside the second.
  EXPECT_TRUE(inside.isAppliedToPair(&unit(inner), &unit(outer)));

  // Deleting asks for the same pair in the same order, with its own wording in the prompts.
  setConsole(std::to_string(inner) + "\n" + std::to_string(outer) + "\n");
  EXPECT_EQ(printed([&] { constraintDialog(ui, DeleteConstraint, kForceInsideType); }),
            "\nForce Inside\n\nFirst Unit number to delete constraint from: "
            "\nForce Inside\n\nSecond Unit number to delete constraint from: ");
  EXPECT_FALSE(inside.isAppliedToPair(&unit(inner), &unit(outer)));
  EXPECT_EQ(log.rebuilds, 2);
}

// The accessway dialog refuses the same unit twice, and this one must not: a pair of a unit with
// itself is accepted here, for a room and for the boundary.
TEST_F(DialogTest, ConstraintDialogsTakeTheBoundaryAndTheSameUnitTwice) {
  ConstraintType& overlap = *building().constraintType(kForceMinIntersectionType);
  const int room = addRoom("Room");
  setConsole(std::to_string(room) + "\n" + std::to_string(room) + "\n");
  printed([&] { constraintDialog(ui, AddConstraint, kForceMinIntersectionType); });
  EXPECT_TRUE(overlap.isAppliedToPair(&unit(room), &unit(room)));
  setConsole("0\n0\n");
  printed([&] { constraintDialog(ui, AddConstraint, kForceMinIntersectionType); });
  EXPECT_TRUE(overlap.isAppliedToPair(&unit(0), &unit(0)));
}

TEST_F(DialogTest, ModifyingSizeConstraintsReadsTheSameConsole) {
  const int room = addRoom("Den");
  // An arity of 1 means one unit prompt, so the answers after the room's number go to the values.
  ASSERT_EQ(building().constraintType(kSizeConstraintsType)->arity, 1);
  // 90 is the minimum area and 7 the minimum for both length and width. The empty line leaves the
  // maximum as it is.
  setConsole(std::to_string(room) + "\n90\n7\n\n");
  const std::string out =
      printed([&] { constraintDialog(ui, ModifyConstraint, kSizeConstraintsType); });
  EXPECT_EQ(out.rfind("\nSize Constraints\n\nUnit number to modify: ", 0), 0u) << out;
  // A constraint on a single unit is stored with that unit in both places, hence the repeated
  // argument.
  EXPECT_DOUBLE_EQ(building().findConstraint(kMinArea, &unit(room), &unit(room))->value, 90);
  EXPECT_DOUBLE_EQ(building().findConstraint(kMinLength, &unit(room), &unit(room))->value, 7);
  EXPECT_DOUBLE_EQ(building().findConstraint(kMinWidth, &unit(room), &unit(room))->value, 7);
}

TEST_F(DialogTest, ConstraintDialogAtEndOfInputChangesNothing) {
  addRoom("A");
  addRoom("B");
  for (ConstraintDialog dialog : {AddConstraint, DeleteConstraint, ModifyConstraint}) {
    setConsole("1\n");  // the second unit never comes
    const std::string before = signature();
    const std::string out = printed([&] { constraintDialog(ui, dialog, kForceInsideType); });
    EXPECT_EQ(signature(), before) << out;
    EXPECT_NE(out.find("cancelled"), std::string::npos) << out;
    // Each round ends the input once. Without this reset the second round would be the second end
    // in a row and would end the program.
    ui.endsOfInputInARow = 0;
  }
}

TEST_F(DialogTest, UnitNumbersWithoutANumberAreSaidSoAndAskedAgain) {
  const int room = addRoom("Room");
  const std::string number = std::to_string(room);
  // Valid answers read as atoi reads them: blanks first, anything after.
  setConsole("\nfirst\n99999999999\n  " + number + "\n" + number + " again\n");
  const std::string out =
      printed([&] { constraintDialog(ui, AddConstraint, kForceMinIntersectionType); });
  const std::string first =
      "\nForce Min Intersection\n\nFirst Unit number to apply constraint to: ";
  const std::string second =
      "\nForce Min Intersection\n\nSecond Unit number to apply constraint to: ";
  // Each is said, then refused as any invalid unit number is.
  const std::string invalid = "\nInvalid entry.\n";
  // Three bad answers and two good ones: the first prompt appears four times and the second once.
  // The number with blanks before it and the one with a word after it are both taken as the
  // room's.
  EXPECT_EQ(out, first + answerNumberText("", AnswerNumberStatus::NoNumber) + invalid + first +
                     answerNumberText("first", AnswerNumberStatus::NoNumber) + invalid + first +
                     answerNumberText("99999999999", AnswerNumberStatus::OutOfRange) + invalid +
                     first + second);
  EXPECT_TRUE(building()
                  .constraintType(kForceMinIntersectionType)
                  ->isAppliedToPair(&unit(room), &unit(room)));

  // The accessway dialog says the same about text without a number, then goes on to connect the
  // boundary and the room.
  setConsole("one\n0\n1\n");
  EXPECT_NE(printed([&] { addAccesswayDialog(ui); })
                .find("\nAdd Accessway\n\nFirst Unit number to add accessway to: "
                      "\nNo number in \"one\"; the answer is ignored.\n\nInvalid entry.\n"
                      "\nAdd Accessway\n\nFirst Unit number to add accessway to: "),
            std::string::npos);
  EXPECT_EQ(building().units[building().unitCount - 1]->kind, Accessway);
}

TEST_F(DialogTest, AnswerNumbersReadAsAtoiAndAtofDoAndSayWhatTheyCannotRead) {
  using S = AnswerNumberStatus;
  // Each text is read once as a whole number and once as a real one, and the two may differ in
  // status as well as in value.
  struct Case {
    const char* answer;
    S wholeStatus;
    int whole;
    S realStatus;
    double real;
  };
  // Some rows split the two readings. "0x10" is 0 as a whole number, which stops at the x, and 16
  // as a real one. "1e-400" underflows to 0 and still counts as read, while "1e999" is out of
  // range. 2147483648 is one more than an int of 32 bits holds, but fine as a double.
  const Case cases[] = {
      {"7", S::Read, 7, S::Read, 7},
      {"  -12", S::Read, -12, S::Read, -12},
      {"\t+3", S::Read, 3, S::Read, 3},
      {"7 runs", S::Read, 7, S::Read, 7},
      {"2.5", S::Read, 2, S::Read, 2.5},
      {"-1e2", S::Read, -1, S::Read, -100},
      {"0x10", S::Read, 0, S::Read, 16},
      {"2147483647", S::Read, 2147483647, S::Read, 2147483647},
      {"1e-400", S::Read, 1, S::Read, 0},
      {"", S::NoNumber, 0, S::NoNumber, 0},
      {"   ", S::NoNumber, 0, S::NoNumber, 0},
      {"abc", S::NoNumber, 0, S::NoNumber, 0},
      {"- 5", S::NoNumber, 0, S::NoNumber, 0},
      {".", S::NoNumber, 0, S::NoNumber, 0},
      {"nan", S::NoNumber, 0, S::NoNumber, 0},
      {"2147483648", S::OutOfRange, 0, S::Read, 2147483648.0},
      {"-99999999999999999999", S::OutOfRange, 0, S::Read, -1e20},
      {"1e999", S::Read, 1, S::OutOfRange, 0},
      {"-inf", S::NoNumber, 0, S::OutOfRange, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.answer + "\"");
    const AnswerNumber<int> whole = parseAnswerNumber<int>(c.answer);
    EXPECT_EQ(whole.status, c.wholeStatus);
    // The comparison with atoi is made just for numbers that were read, since atoi's behaviour is
    // undefined for values that do not fit an int.
    if (whole.read()) {
      EXPECT_EQ(whole.value, c.whole);
      EXPECT_EQ(whole.value, std::atoi(c.answer));
    }
    const AnswerNumber<double> real = parseAnswerNumber<double>(c.answer);
    EXPECT_EQ(real.status, c.realStatus);
    if (real.read()) {
      EXPECT_DOUBLE_EQ(real.value, c.real);
      // Exact, so the parser must give the same double as atof and not a nearby one.
      EXPECT_EQ(real.value, std::atof(c.answer));
    }

    // What is not read is said in one line, and the value stays.
    double kept = 42;
    const std::string said = printed([&] { readAnswerNumber(c.answer, kept); });
    if (real.read()) {
      EXPECT_EQ(said, "");
      EXPECT_EQ(kept, real.value);
    } else {
      EXPECT_EQ(kept, 42);
      EXPECT_EQ(said, answerNumberText(c.answer, c.realStatus));
      // The text starts with a line break, so the search begins at 1. The next break must be the
      // last character, which makes the remark a single line.
      EXPECT_EQ(said.find('\n', 1), said.size() - 1) << said;
      EXPECT_NE(said.find(std::string("\"") + c.answer + "\""), std::string::npos) << said;
    }
  }
}

class SizeDialogTest : public DialogTest {
 protected:
  // The base class is built first, so the building is there when the room is added to it.
  SizeDialogTest() : room(addRoom("Den")) {}
  // Modify Constraint of Size Constraints for the room, with the answers to
  // its three prompts; what it printed after the unit number's prompt.
  std::string modifyWith(const std::string& answers) {
    // The room's number is put in front, so a test gives just the answers to the value prompts.
    setConsole(std::to_string(room) + "\n" + answers);
    const std::string out =
        printed([&] { constraintDialog(ui, ModifyConstraint, kSizeConstraintsType); });
    const std::string unitPrompt = "\nSize Constraints\n\nUnit number to modify: ";
    EXPECT_EQ(out.rfind(unitPrompt, 0), 0u) << out;
    // Cuts off the unit prompt, whose presence was checked above, and leaves what the value
    // prompts printed.
    return out.substr(unitPrompt.size());
  }
  // Minimum area, length and width, maximum length and width.
  std::vector<double> values() {
    std::vector<double> v;
    // Relies on the five codes being consecutive and in this order. A code inserted between them
    // would add an element and break the expected lists.
    for (int code = kMinArea; code <= kMaxWidth; ++code) {
      // The constraint is dereferenced unchecked, so this may be called only while the room has
      // its size constraints.
      v.push_back(building().findConstraint(code, &unit(room), &unit(room))->value);
    }
    return v;
  }
  int room;
};

TEST_F(SizeDialogTest, EachAnswerSetsItsValuesAndAnEmptyOneKeepsThem) {
  EXPECT_EQ(modifyWith("150\n\n50\n"),
            "\nNew value for minimum area of Den <100.000000 sq. ft.>: "
            "\nNew value for minimum length & width of Den <8.000000'>: "
            "\nNew value for maximum length & width of Den <100.000000'>: ");
  // Five values from three prompts: the first sets the area, and the others set length and width
  // together. The empty second answer leaves both minimums at 8.
  EXPECT_EQ(values(), (std::vector<double>{150, 8, 8, 50, 50}));

  // Text that is not a number is said so and keeps the value; a number
  // followed by words is read as atof reads it.
  EXPECT_EQ(modifyWith("lots\n12.5 feet\n\n"),
            "\nNew value for minimum area of Den <150.000000 sq. ft.>: "
            "\nNo number in \"lots\"; the answer is ignored.\n"
            "\nNew value for minimum length & width of Den <8.000000'>: "
            "\nNew value for maximum length & width of Den <50.000000'>: ");
  // The second dialog starts from what the first one set, so 150 and 50 carry over, and "12.5
  // feet" gives 12.5 to both minimums.
  EXPECT_EQ(values(), (std::vector<double>{150, 12.5, 12.5, 50, 50}));
}

TEST_F(SizeDialogTest, AClosedConsoleChangesNothingAndNoSizesMeansNoDialog) {
  const std::string before = signature();
  // The input ends right after the unit's number, so each value prompt meets a closed console and
  // keeps its value.
  modifyWith("");
  EXPECT_EQ(signature(), before);
  EXPECT_EQ(ui.endsOfInputInARow, 0);  // the prompts give up without a word
  building().constraintType(kSizeConstraintsType)->removeFromUnit(&unit(room));
  // With the size constraints gone there is nothing to modify: the dialog takes the unit's number
  // and prints no value prompt, whatever answers are waiting.
  EXPECT_EQ(modifyWith("1\n2\n3\n"), "");
}

TEST_F(DialogTest, OnlyTheSizeTypeHasValuesToModify) {
  const int a = addRoom("A");
  const int c = addRoom("C");
  for (ConstraintTypePosition p : {kProhibitIntersectionType, kForceInsideType,
                                   kMinNaturalLightingType, kLengthToWidthRatiosType}) {
    ConstraintType& type = *building().constraintType(p);
    SCOPED_TRACE(type.name);
    // The inside type needs two different units. For the other types here the room is passed
    // twice.
    ASSERT_TRUE(type.apply(&unit(a), p == kForceInsideType ? &unit(c) : &unit(a)));
    const std::string before = signature();
    // The unit answers follow the type's arity. A missing second number would let the 1 below be
    // read as a unit.
    const std::string second = type.arity == 1 ? "" : std::to_string(c) + "\n";
    // The three numbers are there to be taken by a value prompt, should one appear. The unchanged
    // signature shows that none of them reached a constraint.
    setConsole(std::to_string(a) + "\n" + second + "1\n2\n3\n");
    const std::string out = printed([&] { constraintDialog(ui, ModifyConstraint, p); });
    EXPECT_EQ(out.find("New value"), std::string::npos) << out;
    EXPECT_EQ(signature(), before);
  }
}

}  // namespace
}  // namespace planwright::testing
