#pragma once

// An input that cannot be read twice (standard input given as "-", a pipe, a device) is first
// copied whole to a private temporary file, which the run then counts and reads as it would a
// file of the user's. The copy has no name in any folder: it goes with the program, however
// the program ends.

#include <string>

#include "results/file_names.h"  // TemporaryFolder(), where the copy is made

// Whether the input must be copied first: "-", or a name that leads to something other than a
// regular file.
bool InputNeedsACopy(const std::string& input);

// What stopped a copy, with the system's reason (an errno value).
struct InputCopyFailure {
  enum class Where { kNone, kTemporaryFolder, kInput } where = Where::kNone;
  int error = 0;
  explicit operator bool() const { return where != Where::kNone; }
};

class InputCopy {
 public:
  InputCopy() = default;
  ~InputCopy();
  InputCopy(const InputCopy&) = delete;
  InputCopy& operator=(const InputCopy&) = delete;

  // Copies everything `input` gives until its end. What failed when the input cannot be read,
  // or the copy cannot be made or written in the temporary folder (missing, or full).
  InputCopyFailure Make(const std::string& input);
  // The name under which the copy can be opened, as often as needed.
  const std::string& Path() const { return path; }

 private:
  int descriptor = -1;
  std::string path;
};
