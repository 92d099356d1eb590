// Key E's dialog fed from a string: a drawing of each format written, and
// what happens to a name it cannot use.
#include "gui/export_dialog.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "gui_fixtures.h"

namespace planwright::testing {
namespace {

using namespace gui;

// Answers the export dialog with a file name through the scripted console, then checks the exact
// text printed, the state of the scratch directory and, for a successful export, the first bytes
// written. Names are relative, so the tests depend on the fixture having made the scratch
// directory current. Menu detaches and rebuilds are read from the hook log.
class ExportDialogTest : public FrontEndTest {
 protected:
  std::string exportAs(const std::string& answer) {
    setConsole(answer + "\n");
    return printed([&] { exportDrawingDialog(ui); });
  }
  // Cut to the count actually read, so a missing or short file gives a shorter string and fails
  // the comparison instead of being padded with zeros.
  static std::string head(const std::string& path, std::size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
  }
};

constexpr const char* kPrompt = "\n\nExport drawing as (.svg, .png, .pdf or .dxf): ";

TEST_F(ExportDialogTest, WritesTheFormatItsNameAsksFor) {
  addRoom("Study", 3, 4);
  struct Case {
    const char* name;
    const char* start;  // how a file of that format begins (dxflib: with its comment)
  };
  // The capitals in plan.PNG check that the case of an extension does not matter.
  for (const Case& c : {Case{"plan.svg", "<?xml"}, Case{"plan.PNG", "\x89PNG"},
                        Case{"plan.pdf", "%PDF"}, Case{"plan.dxf", "999\ndxflib"}}) {
    EXPECT_EQ(exportAs(c.name), std::string(kPrompt) + "\n\nDrawing written to " + c.name);
    EXPECT_EQ(head(c.name, std::string(c.start).size()), c.start) << c.name;
  }
  EXPECT_EQ(log.detaches, 4);
  EXPECT_EQ(log.rebuilds, 4);
}

TEST_F(ExportDialogTest, AnUnknownExtensionOrAFailedWriteChangesNothing) {
  { std::ofstream("kept.svg") << "earlier"; }
  std::filesystem::create_directory("folder.svg");  // cannot be replaced by a file
  const std::string unknown = exportAs("plan.txt");
  EXPECT_NE(unknown.find("ERROR: plan.txt: a drawing's name must end in .svg, .png, .pdf or .dxf"),
            std::string::npos)
      << unknown;
  const std::string failed = exportAs("folder.svg");
  EXPECT_NE(failed.find("ERROR: Could not write the drawing folder.svg"), std::string::npos)
      << failed;
  EXPECT_EQ(exportAs(""), kPrompt);  // cancelled
  EXPECT_FALSE(std::filesystem::exists("plan.txt"));
  EXPECT_TRUE(std::filesystem::is_directory("folder.svg"));
  std::ifstream in("kept.svg");
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "earlier");
  // Each regular file adds 1 and folder.svg adds 0, so kept.svg alone gives 1; a leftover from the
  // failed write would make it 2.
  std::size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(".")) files += e.is_regular_file();
  EXPECT_EQ(files, 1u) << "no temporary file left behind";
}

}  // namespace
}  // namespace planwright::testing
