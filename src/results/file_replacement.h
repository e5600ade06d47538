#pragma once

// A file written whole before it takes the place of the file of its name: the bytes go to a
// temporary file in the same folder, and only a completed write renames it over the name it is
// meant for. Until then the file of that name stays exactly as it was, whether the write fails,
// the program stops it or the program is killed. Where the system allows it the temporary file
// has no name at all until it is put in place, so that a killed program leaves nothing behind.
//
// A name that leads to something other than a regular file (a terminal, /dev/null, a pipe) is
// written in place: such a thing cannot be replaced, and replacing it would be wrong.

#include <functional>
#include <string>

class FileReplacement {
 public:
  // Creates the temporary file beside `target` (beside the file a link leads to); Ready() tells
  // whether that worked.
  explicit FileReplacement(const std::string& target);
  // Removes the temporary file unless it was put in place.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  bool Ready() const { return ready; }
  // The name to write the new contents under, for any writer that opens files by name.
  const std::string& TemporaryName() const { return temporaryName; }
  // Hands the written bytes to the disk and renames the file over the target. False, with the
  // target as it was and the temporary file removed, when that fails.
  bool Commit();
  // Removes the temporary file; the target stays as it was.
  void Discard();

 private:
  bool CreateUnnamed(const std::string& folder);
  bool CreateNamed(const std::string& folder, const std::string& base);
  void KeepModeOfTarget();

  std::string target;
  std::string temporaryName;
  std::string namedTemporary;  // the temporary file's own name, when it has one
  int descriptor = -1;         // the unnamed temporary file, while it has no name
  bool inPlace = false;
  bool ready = false;
};

// Writes a file through `write`, which gets the name to write to, and puts it in place only
// when `write` returns true. False when the temporary file cannot be made, `write` fails or the
// file cannot be put in place; the file of that name is then as it was.
bool ReplaceFile(const std::string& target, const std::function<bool(const std::string&)>& write);
