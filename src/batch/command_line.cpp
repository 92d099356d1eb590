#include "batch/command_line.h"

#include <cerrno>
#include <cstdlib>

#include "model/objective.h"

namespace planwright::batch {

const char* const kUsage =
    "Usage: planwright-batch COMMAND [OPTIONS]\n"
    "\n"
    "Commands:\n"
    "  report DESIGN [--objectives LIST]\n"
    "      Load the design file DESIGN and print the objective report, the\n"
    "      constraint violation report and the constraint list.\n"
    "      LIST: comma-separated objective numbers to activate, each with\n"
    "      weight 1 (default: all five):\n"
    "        0 Minimize Heating Cost   1 Minimize Wasted Space\n"
    "        2 Minimize Hall Size      3 Minimize Cooling Cost\n"
    "        4 Minimize Lighting Cost\n"
    "\n"
    "Options:\n"
    "  -h, --help   Print this help and exit.\n"
    "\n"
    "Exit status: 0 on success, 2 on a bad command line or a design that\n"
    "cannot be loaded.\n";

bool parseObjectiveList(const std::string& text, int catalogueSize, std::vector<int>& out,
                        std::string& error) {
  out.clear();
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? comma : comma - start);
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(item.c_str(), &end, 10);
    if (item.empty() || errno != 0 || *end != '\0' || v < 0 || v >= catalogueSize) {
      error = "--objectives: \"" + item + "\" is not an objective number 0 to " +
              std::to_string(catalogueSize - 1);
      return false;
    }
    out.push_back(static_cast<int>(v));
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

namespace {

ParseResult usageError(const std::string& message) {
  ParseResult r;
  r.status = ParseStatus::Usage;
  r.message = message;
  return r;
}

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  if (args.empty()) return usageError("no command given");
  for (const std::string& a : args) {
    if (a == "-h" || a == "--help") return result;  // Command::Help
  }
  if (args[0] != "report") return usageError("unknown command \"" + args[0] + "\"");

  CommandLine& line = result.commandLine;
  line.command = Command::Report;
  for (int k = 0; k < kCatalogueObjectiveCount; ++k) line.objectives.push_back(k);
  bool haveDesign = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--objectives") {
      if (i + 1 >= args.size()) return usageError("--objectives needs a list such as 0,1");
      std::string error;
      if (!parseObjectiveList(args[++i], kCatalogueObjectiveCount, line.objectives, error)) {
        return usageError(error);
      }
    } else if (!a.empty() && a[0] == '-') {
      return usageError("unknown option \"" + a + "\"");
    } else if (!haveDesign) {
      line.design = a;
      haveDesign = true;
    } else {
      return usageError("unexpected argument \"" + a + "\"");
    }
  }
  if (!haveDesign) return usageError("report needs a design file");
  return result;
}

}  // namespace planwright::batch
