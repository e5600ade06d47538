#include "settings/exclusion_file.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/exclusion_list.h"
#include "results/file_replacement.h"
#include "results/text_writer.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using InputFile = std::unique_ptr<std::FILE, FileCloser>;

enum class PieceEnd { Full, LineEnd, FileEnd };

// Consumes the LF of a CR LF; any other byte after the CR is put back.
void TakeLineFeed(std::FILE* file) {
  int next = std::getc(file);
  if (next != '\n' && next != EOF) std::ungetc(next, file);
}

// Reads the next piece of the current line: its bytes up to the line end, at most
// kExclusionPieceLength of them. The line end is consumed but not kept; a piece that is full
// leaves the rest of the line, line end included, for the next piece.
PieceEnd ReadPiece(std::FILE* file, std::string& piece) {
  piece.clear();
  while (piece.size() < kExclusionPieceLength) {
    int c = std::getc(file);
    if (c == EOF) return PieceEnd::FileEnd;
    if (c == '\n') return PieceEnd::LineEnd;
    if (c == '\r') {
      TakeLineFeed(file);
      return PieceEnd::LineEnd;
    }
    piece += static_cast<char>(c);
  }
  return PieceEnd::Full;
}

}  // namespace

ExclusionFileResult ReadExclusionFile(const std::string& path, const ExclusionEntryTaker& take) {
  InputFile file(std::fopen(path.c_str(), "rb"));
  if (!file) return ExclusionFileResult::CannotOpen;
  std::string piece;
  for (;;) {
    PieceEnd end = ReadPiece(file.get(), piece);
    if (std::ferror(file.get())) return ExclusionFileResult::Failed;
    if (!piece.empty()) take(piece);
    if (end == PieceEnd::FileEnd) return ExclusionFileResult::Done;
  }
}

// The new list takes the old one's place only once it is written whole, so that a failed save
// (a full disk) leaves the file as it was.
ExclusionFileResult WriteExclusionFile(const std::string& path,
                                       const std::vector<std::string>& entries) {
  ExclusionFileResult result = ExclusionFileResult::CannotOpen;
  const bool replaced = ReplaceFile(path, [&](const std::string& name) {
    std::unique_ptr<TextWriter> writer = TextWriter::Open(name);
    if (!writer) return false;
    result = ExclusionFileResult::Failed;
    for (const std::string& entry : entries) {
      if (!writer->Write(entry + "\n")) break;
    }
    return writer->Close();
  });
  if (replaced) return ExclusionFileResult::Done;
  return result;
}

// The entries are gathered first and added in one go: one by one, each would be inserted in
// the middle of a long list.
ExclusionFileResult LoadExclusionList(const std::string& path, ExclusionList& list) {
  std::vector<std::string> entries;
  const ExclusionFileResult result =
      ReadExclusionFile(path, [&entries](const std::string& entry) { entries.push_back(entry); });
  list.AddUnlisted(entries);
  return result;
}
