#pragma once

// The exclusion words file: plain text, one entry per line. Reading accepts lines ended by LF,
// CR LF or CR alone (files written on other systems) and cuts a long line into pieces, each
// piece an entry; writing ends every line, the last one included, with LF. Which entries are kept,
// their order and what the user is told about a failure are left to the caller (the exclusion words
// dialog).

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The file's bare name: it is opened in the current directory of the moment.
inline constexpr const char* kExclusionFileName = "KORMIDEX.EXW";

// The longest piece of a line that makes one entry; the rest of a longer line makes more.
inline constexpr std::size_t kExclusionPieceLength = 77;

enum class ExclusionFileResult { Done, CannotOpen, Failed };

using ExclusionEntryTaker = std::function<void(const std::string& entry)>;

// Hands every non-empty piece of every line to `take`, in file order, without its line end.
// A lone CR (not followed by LF) is an ordinary byte of the entry. On a read failure the pieces
// taken so far stay taken and the piece being read is dropped.
ExclusionFileResult ReadExclusionFile(const std::string& path, const ExclusionEntryTaker& take);

// Adds every entry of the file to the list, in file order, unless the list already has it.
class ExclusionList;
ExclusionFileResult LoadExclusionList(const std::string& path, ExclusionList& list);

// Writes each entry as one line to a new file that then replaces the old one (results/
// file_replacement.h); a save that fails leaves the old file as it was. CannotOpen when the new
// file cannot be made, Failed when a write or the replacement failed.
ExclusionFileResult WriteExclusionFile(const std::string& path,
                                       const std::vector<std::string>& entries);
