#include "batch/output_folder.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace planwright::batch {

bool enterOutputFolder(const std::string& dir) {
  if (dir.empty()) return true;
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (!error) std::filesystem::current_path(dir, error);
  if (error) {
    std::fflush(stdout);
    std::fprintf(stderr, "planwright-batch: cannot use the folder \"%s\": %s\n", dir.c_str(),
                 error.message().c_str());
    return false;
  }
  return true;
}

}  // namespace planwright::batch
