// The console dialogs as a user meets them: answered on standard input, and
// what happens when there is no more input.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/e2e/gui_session.h"

namespace planwright::e2e {
namespace {

std::size_t occurrences(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    ++count;
  return count;
}

// The program answers a key after whatever came before it.
::testing::AssertionResult answersHelp(GuiSession& session) {
  const std::size_t mark = session.outputMark();
  if (auto pressed = session.key("H"); !pressed) return pressed;
  return session.waitForOutput("\n\n LIST OF COMMANDS", mark);
}

TEST(GuiConsole, AnEmptyAnswerCancelsLoadingAndTheMenuStillWorks) {
  GuiSession session;
  ASSERT_TRUE(session.start());
  ASSERT_TRUE(session.waitForOutput("For an example layout"));
  const std::size_t mark = session.outputMark();
  ASSERT_TRUE(session.key("l"));
  ASSERT_TRUE(session.waitForOutput("\n\nDesign file to load: ", mark));
  ASSERT_TRUE(session.answer(""));

  const std::size_t menuMark = session.outputMark();
  constexpr int kObjectiveReport = 12;
  ASSERT_TRUE(session.chooseFromMenu(kObjectiveReport));
  EXPECT_TRUE(session.waitForOutput("Objective Report", menuMark));
  // Cancelled: not asked again, nothing loaded or failed to load.
  EXPECT_EQ(occurrences(session.outputSince(mark), "Design file to load: "), 1u)
      << session.outputSince(mark);
  EXPECT_EQ(session.outputSince(mark).find("Error"), std::string::npos)
      << session.outputSince(mark);
  EXPECT_TRUE(session.running());
}

TEST(GuiConsole, AnAnswerWithoutANumberIsSaidSoAndAskedAgain) {
  GuiSession session;
  ASSERT_TRUE(session.start());
  ASSERT_TRUE(session.waitForOutput("For an example layout"));
  const std::string prompt = "\n\nMaximum iterations for CFSQP algorithm: ";
  const std::size_t mark = session.outputMark();
  ASSERT_TRUE(session.key("m"));
  ASSERT_TRUE(session.waitForOutput(prompt, mark));
  ASSERT_TRUE(session.answer("lots"));
  ASSERT_TRUE(session.waitForOutput(
      prompt + "\nNo number in \"lots\"; the answer is ignored.\n" + prompt, mark))
      << session.outputSince(mark);
  ASSERT_TRUE(session.answer("7"));
  EXPECT_TRUE(answersHelp(session));
  EXPECT_EQ(occurrences(session.outputSince(mark), prompt), 2u) << session.outputSince(mark);
}

TEST(GuiConsole, EndOfInputInADialogGivesUpInsteadOfHanging) {
  GuiSession session;
  ASSERT_TRUE(session.start());
  ASSERT_TRUE(session.waitForOutput("For an example layout"));
  session.closeInput();

  // The iteration dialog asks again until it gets a number; at the end of
  // input it has to stop asking.
  const std::string iterationPrompt = "\n\nMaximum iterations for CFSQP algorithm: ";
  const std::size_t mark = session.outputMark();
  ASSERT_TRUE(session.key("m"));
  ASSERT_TRUE(session.waitForOutput(iterationPrompt, mark));
  ASSERT_TRUE(session.waitForMoreAfter(iterationPrompt, mark))
      << "no message after the prompt at the end of input";
  ASSERT_TRUE(session.running()) << "the program ended at the first end of input";
  ASSERT_TRUE(answersHelp(session));
  EXPECT_LE(occurrences(session.outputSince(mark), iterationPrompt), 2u)
      << "the dialog kept asking with no input left";

  // A second dialog at the end of input: the program gives up again, or ends
  // cleanly; it saves nothing either way.
  const std::vector<std::string> filesBefore = session.directory().entries();
  const std::size_t saveMark = session.outputMark();
  ASSERT_TRUE(session.key("s"));
  ASSERT_TRUE(session.waitForOutput("\n\nSave design as: ", saveMark));
  EXPECT_TRUE(session.waitForMoreAfter("Save design as: ", saveMark))
      << "no message at the second end of input";
  if (!answersHelp(session)) {
    const std::optional<int> status = session.waitForExit();
    ASSERT_TRUE(status) << "the program neither answers nor ends";
    EXPECT_TRUE(exitedWith(status, 0)) << describeWaitStatus(*status);
  }
  EXPECT_EQ(session.outputSince(saveMark).find("Design saved as"), std::string::npos)
      << session.outputSince(saveMark);
  EXPECT_EQ(session.directory().entries(), filesBefore);
}

}  // namespace
}  // namespace planwright::e2e
