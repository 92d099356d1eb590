// Replacing a file whole: the new text goes to a temporary file of a unique
// name in the target's folder, is flushed to the disk and then renamed over
// the target, so the target holds either its old text or the complete new
// one, whoever else saves the same name at the same time. A symbolic link is
// followed to the file it names; a folder, a device or any other thing that
// is not a regular file is never replaced, nor is a file whose owner has
// taken away its write permission.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace planwright {

enum class SaveStatus {
  Saved,
  NotAFile,       // the name, or where its links lead, is a folder, a device or such
  ReadOnly,       // the file there has no write permission for its owner
  TooManyLinks,   // the links do not end in a file
  CannotCreate,   // no temporary file could be made in the target's folder
  WriteFailed,    // writing the temporary file or flushing it to the disk failed
  CannotReplace,  // renaming the temporary file over the target failed
};

struct SaveResult {
  SaveStatus status = SaveStatus::Saved;
  int error = 0;  // errno of the call that failed; 0 when there is none
  bool saved() const { return status == SaveStatus::Saved; }
};

// Writes the text that `write` puts into the stream (false when it failed)
// as the new content of fileName. Nothing is left behind on failure: the
// target keeps its old text and the temporary file is gone.
SaveResult replaceFile(const char* fileName, const std::function<bool(std::FILE*)>& write);

// The same for a writer that opens the file by its name itself (a drawing
// library's surface, say): write fills the temporary file at temporaryPath
// and returns false when it failed.
SaveResult replaceFileByName(const char* fileName,
                             const std::function<bool(const std::string& temporaryPath)>& write);

// "Could not save NAME: why" for a failed save, without line breaks.
std::string saveFailureText(const char* fileName, const SaveResult& r);

// Makes SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE remove the temporary
// file of a save in progress before the program ends as the signal says, and
// turns SIGXFSZ (a file grown past the size limit) from a silent end into a
// failed write that the save reports. Signals whose handling the program has
// set already are left alone. Safe to call more than once; every save calls
// it.
void installSaveSignalHandlers();

}  // namespace planwright
