/*
 * Writes and reads the options file byte by byte, so the layout does not depend on the machine's
 * byte order. The writer's calls report nothing themselves: Put remembers a failure and Close
 * returns it. The reader keeps no position but the stream's own, so numbers and parts must be read
 * in the order in which they were written.
 */
#include "settings/options_file.h"

#include <cstdint>

using options_file_detail::FileHandle;

namespace {

// The blanks that end an entry, as the C library's "%s" knows them.
bool IsBlank(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::unique_ptr<OptionsFileWriter> OptionsFileWriter::Create(const std::string& path) {
  FileHandle file(std::fopen(path.c_str(), "wb"));
  if (!file) return nullptr;
  return std::unique_ptr<OptionsFileWriter>(new OptionsFileWriter(std::move(file)));
}

void OptionsFileWriter::Put(int byte) {
  if (std::fputc(byte, file_.get()) == EOF) failed_ = true;
}

void OptionsFileWriter::WriteNumber(int value) {
  // The unsigned form makes the shift well defined for negative values: -2 becomes 0xFFFE and is
  // stored as FE FF.
  const auto bits = static_cast<std::uint16_t>(value);
  Put(bits & 0xFF);
  Put(bits >> 8);
}

void OptionsFileWriter::WritePart(const std::vector<std::string>& labels) {
  WriteNumber(static_cast<int>(labels.size()));
  for (const std::string& label : labels) {
    for (char c : label) Put(static_cast<unsigned char>(c));
    Put('\n');
  }
}

bool OptionsFileWriter::Close() {
  if (!file_) return !failed_;
  // release() gives up ownership first, so the handle does not close the file a second time.
  // fclose also writes out what stdio still buffers, so a full disk may show only here.
  if (std::fclose(file_.release()) != 0) failed_ = true;
  return !failed_;
}

std::unique_ptr<OptionsFileReader> OptionsFileReader::Open(const std::string& path) {
  FileHandle file(std::fopen(path.c_str(), "rb"));
  if (!file) return nullptr;
  // Opening a folder for reading can succeed and fail only at the first read, hence this trial
  // byte. It is put back afterwards; an empty file passes.
  const int first = std::getc(file.get());
  if (first == EOF && std::ferror(file.get())) return nullptr;
  if (first != EOF) std::ungetc(first, file.get());
  return std::unique_ptr<OptionsFileReader>(new OptionsFileReader(std::move(file)));
}

std::optional<int> OptionsFileReader::ReadNumber() {
  const int low = std::getc(file_.get());
  if (low == EOF) return std::nullopt;
  const int high = std::getc(file_.get());
  if (high == EOF) return std::nullopt;
  // Going through 16 bits restores the sign: FE FF gives 65534, then -2.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

// The byte that ended an entry is its line end; a CR that is followed by LF takes the LF along,
// so that the number after a part's last entry starts where it should.
void OptionsFileReader::TakeLineEndAfter(int delimiter) {
  // Left unread, the LF would become the low byte of the next number: a count stored as 02 00
  // would be read as 0A 02, which is 522.
  if (delimiter != '\r') return;
  const int next = std::getc(file_.get());
  if (next != '\n' && next != EOF) std::ungetc(next, file_.get());
}

bool OptionsFileReader::ReadEntry(std::string& entry) {
  int c = std::getc(file_.get());
  while (c != EOF && IsBlank(c)) c = std::getc(file_.get());
  if (c == EOF) return false;
  entry.clear();
  while (c != EOF && !IsBlank(c)) {
    entry += static_cast<char>(c);
    c = std::getc(file_.get());
  }
  TakeLineEndAfter(c);
  return true;
}

std::vector<std::string> OptionsFileReader::ReadPart() {
  const std::optional<int> count = ReadNumber();
  if (!count || *count < 1) return {};
  std::vector<std::string> entries;
  std::string entry;
  for (int i = 0; i < *count; ++i) {
    // Entries already gathered are dropped too, so the caller never gets part of a list.
    if (!ReadEntry(entry)) return {};
    entries.push_back(entry);
  }
  return entries;
}
