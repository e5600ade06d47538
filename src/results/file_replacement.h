#pragma once

// A file written whole before it takes the place of the file of its name: the bytes go to a
// temporary file in the same folder, and only a completed write puts it in place. Until then
// the file of that name stays exactly as it was, whether the write fails, the program stops it
// or the program is killed. Where the system allows it the temporary file has no name at all
// until it is put in place, so that a killed program leaves nothing behind. Temporary names
// are short (".kormidex-PID-N"), so that any name the folder takes can be replaced.
//
// Putting in place is done in steps, so that several files can be put in place as one
// (replacement_set.h): Stage syncs the bytes and gives the file its temporary name beside the
// target; Place puts it under the target's name, over an existing file (keeping the old one
// under a temporary name of its own until Finish) or only where no file has the name; Restore
// undoes a Place. Commit is all of them for one file.
//
// A name that leads to something other than a regular file (a terminal, /dev/null, a pipe) is
// written in place: such a thing cannot be replaced, and replacing it would be wrong. A pipe
// that nobody reads is refused rather than waited for.

#include <functional>
#include <string>

enum class PlaceOutcome { kPlaced, kExists, kFailed };

// What a name that cannot be written in place or replaced is; kNone for one that can.
enum class ReplacementRefusal { kNone, kNameTooLong, kPipeWithoutReader, kCannotCreate };

class FileReplacement {
 public:
  // Creates the temporary file beside `target` (beside the file a link leads to); Ready() tells
  // whether that worked, Refusal() why not.
  explicit FileReplacement(const std::string& target);
  // Removes the temporary file unless it was put in place.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  bool Ready() const { return ready; }
  ReplacementRefusal Refusal() const { return refusal; }
  // The name to write the new contents under, for any writer that opens files by name.
  const std::string& TemporaryName() const { return temporaryName; }
  // Whether the name is written in place (not a regular file): nothing is left to put in place.
  bool InPlace() const { return inPlace; }

  // Hands the written bytes to the disk and gives the file a temporary name beside the target.
  bool Stage();
  // Puts the staged file under the target's name: over the file there, which is kept until
  // Finish or Restore, when `replaceExisting`; else only where the name is free (kExists when
  // it is not, the file of that name untouched).
  PlaceOutcome Place(bool replaceExisting);
  // Undoes Place: the old file back under the name, or the name free again.
  bool Restore();
  // Removes the old file kept by Place and every temporary name; the placed file stays.
  void Finish();
  // Stage, Place over any file and Finish. False, with the target as it was and the temporary
  // file removed, when that fails.
  bool Commit();
  // Removes the temporary file; the target stays as it was.
  void Discard();

  // For tests: the n-th step from now that links, renames or syncs a file fails (0: none).
  static void FailStep(int n);

 private:
  void Refuse(ReplacementRefusal why);
  bool CheckInPlace();
  bool KeepOld();
  bool CreateUnnamed(const std::string& folder);
  bool CreateNamed(const std::string& folder);
  void KeepModeOfTarget();

  std::string target;
  std::string folder;
  std::string temporaryName;
  std::string namedTemporary;  // the temporary file's own name, when it has one
  std::string oldKept;         // the replaced file, until Finish
  int descriptor = -1;         // the unnamed temporary file, while it has no name
  bool inPlace = false;
  bool ready = false;
  bool placed = false;
  ReplacementRefusal refusal = ReplacementRefusal::kNone;
};

// Writes a file through `write`, which gets the name to write to, and puts it in place only
// when `write` returns true. False when the temporary file cannot be made, `write` fails or the
// file cannot be put in place; the file of that name is then as it was.
bool ReplaceFile(const std::string& target, const std::function<bool(const std::string&)>& write);
