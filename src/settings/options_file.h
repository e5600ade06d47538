#pragma once

// The byte layout of the options file. It starts with signed 16-bit little-endian numbers (the
// fixed options); then, where the program has field dialogs, come parts of entries: a 16-bit
// count followed by that many labels, each written as its text and one line feed. The reader
// and the writer move numbers and parts and nothing else: which option a number is, what a
// missing number means and where the labels come from are the caller's (the main dialog's
// options operations).

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The file's bare name; where it is kept is the caller's.
inline constexpr const char* kOptionsFileName = "KORMIDEX.CFG";

namespace options_file_detail {
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace options_file_detail

class OptionsFileWriter {
 public:
  // Creates or truncates the file; null when it cannot be created.
  static std::unique_ptr<OptionsFileWriter> Create(const std::string& path);

  // Low byte first; a value outside the 16-bit range keeps its low 16 bits.
  void WriteNumber(int value);
  // The count of labels, then each label followed by one line feed.
  void WritePart(const std::vector<std::string>& labels);
  // Closes the file; false when any write failed, now or before.
  bool Close();

 private:
  explicit OptionsFileWriter(options_file_detail::FileHandle file) : file_(std::move(file)) {}
  void Put(int byte);

  options_file_detail::FileHandle file_;
  bool failed_ = false;
};

class OptionsFileReader {
 public:
  // Null when the file cannot be opened or its first byte cannot be read (a folder, say).
  static std::unique_ptr<OptionsFileReader> Open(const std::string& path);

  // The next signed 16-bit number; nothing when the file ends before its second byte.
  std::optional<int> ReadNumber();
  // A part's entries in file order. An entry is a run of non-blank bytes, kept whole whatever
  // its length; blanks and line ends before it are skipped and one line end (LF or CR LF)
  // after it is consumed. A part that the file does not hold whole (it ends before the count
  // or before the last entry) is empty, as if its count were 0; so is a part with a count
  // below 1.
  std::vector<std::string> ReadPart();

 private:
  explicit OptionsFileReader(options_file_detail::FileHandle file) : file_(std::move(file)) {}
  bool ReadEntry(std::string& entry);
  void TakeLineEndAfter(int delimiter);

  options_file_detail::FileHandle file_;
};
