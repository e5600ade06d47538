#pragma once

// An input that cannot be read twice (standard input given as "-", a pipe, a device) is first
// copied whole to a private temporary file, which the run then counts and reads as it would a
// file of the user's. The copy has no name in any folder: it goes with the program, however
// the program ends.

#include <string>

// Whether the input must be copied first: "-", or a name that leads to something other than a
// regular file.
bool InputNeedsACopy(const std::string& input);

class InputCopy {
 public:
  InputCopy() = default;
  ~InputCopy();
  InputCopy(const InputCopy&) = delete;
  InputCopy& operator=(const InputCopy&) = delete;

  // Copies everything `input` gives until its end; false when it cannot be read or the copy
  // cannot be written (a full disk).
  bool Make(const std::string& input);
  // The name under which the copy can be opened, as often as needed.
  const std::string& Path() const { return path; }

 private:
  int descriptor = -1;
  std::string path;
};
