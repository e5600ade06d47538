/*
 * Holds the names, streams and pending replacements of a run's three result files in arrays
 * indexed by ResultKind. Names are settled first, then checked for clashes, then opened; Open
 * chooses between a text stream and a result table, and between the final name and a temporary
 * one. Commit closes nothing itself, so when replacing, CloseText and CloseTables have to come
 * before it.
 */
#include "results/result_set.h"

#include <cerrno>
#include <vector>

#include "resources/string_ids.h"
#include "results/file_names.h"
#include "results/replacement_set.h"
#include "results/text_writer.h"
#include "sources/db_file.h"

ResultSet::ResultSet(ResultWriting writing) : writing(writing) {}

ResultSet::~ResultSet() = default;

ResultFile& ResultSet::File(ResultKind kind) { return files[SlotOf(kind)]; }

const ResultFile& ResultSet::File(ResultKind kind) const { return files[SlotOf(kind)]; }

const char* ResultSet::AutomaticName(ResultKind kind, ResultForm form) {
  // These rows, like the messages below, follow the order of ResultKind (output, log, dups), since
  // the kind's value is the index; a reordered enum needs them reordered too.
  static const char* const textNames[] = {"KORMIDEX.OUT", "KORMIDEX.LOG", "KORMIDEX.DUP"};
  static const char* const tableNames[] = {"KORMIDEX.OUT.DBF", "KORMIDEX.LOG", "KORMIDEX.DUP.DBF"};
  return (form == ResultForm::kTables ? tableNames : textNames)[SlotOf(kind)];
}

int ResultSet::CannotOpenMessage(ResultKind kind) {
  static const int messages[] = {res::kStrCannotOpenSaveFile, res::kStrCannotOpenLog,
                                 res::kStrCannotOpenDupFile};
  return messages[SlotOf(kind)];
}

std::string ResultSet::AutomaticNameOf(ResultKind kind) const {
  // The log takes neither the table form nor the list extension.
  if (kind == ResultKind::kLog) return AutomaticName(kind);
  return AutomaticName(kind, form) + listExtension;
}

void ResultSet::NameInFolder(const std::string& folder) {
  // RenameAutomaticFiles passes this very member back in, so the assignment may be to itself,
  // which std::string allows.
  automaticFolder = folder;
  for (const ResultKind kind : kResultKinds) {
    ResultFile& file = File(kind);
    // The leading :: selects the free function; without it the member of the same name would be
    // found and the call would not compile.
    if (file.nameIsDefault) file.name = ::NameInFolder(folder, AutomaticNameOf(kind).c_str());
  }
}

void ResultSet::SetListExtension(const std::string& extension) {
  listExtension = extension;
  RenameAutomaticFiles();
}

void ResultSet::SetForm(ResultForm newForm) {
  if (newForm == form) return;
  form = newForm;
  RenameAutomaticFiles();
}

// The automatic names follow the form and the extension in the folder they were last put in;
// before any folder is named there is nothing to follow.
void ResultSet::RenameAutomaticFiles() {
  // Going through NameInFolder again leaves chosen names alone, as it touches just the files still
  // marked nameIsDefault.
  if (!automaticFolder.empty()) NameInFolder(automaticFolder);
}

int ResultSet::CheckNames(const std::string& inputName, NameClashRule rule,
                          const ClashReport& clash) {
  // Each row: the file that gives way, the file it is compared with (none for the input, which
  // is always there) and the message. Later rows see the files as the earlier ones left them.
  struct Check {
    ResultKind loser;
    const ResultFile* other;
    int message;
  };
  // The order matters when files are disabled. If all three share one name that is not the
  // input's, the log and then the dup file lose to the output, and the last row is skipped: 2
  // clashes. With kReportOnly all stay enabled and the last row counts too: 3.
  const Check checks[] = {
      {ResultKind::kOutput, nullptr, res::kStrInputEqualsOutput},
      {ResultKind::kLog, nullptr, res::kStrInputEqualsLog},
      {ResultKind::kDups, nullptr, res::kStrInputEqualsDup},
      {ResultKind::kLog, &File(ResultKind::kOutput), res::kStrOutputEqualsLog},
      {ResultKind::kDups, &File(ResultKind::kOutput), res::kStrOutputEqualsDup},
      {ResultKind::kDups, &File(ResultKind::kLog), res::kStrDupEqualsLog},
  };
  int clashes = 0;
  for (const Check& check : checks) {
    ResultFile& loser = File(check.loser);
    // The enabled flags are read afresh for each row, so a file disabled by an earlier row neither
    // loses again nor makes another file lose.
    if (!loser.enabled || (check.other && !check.other->enabled)) continue;
    const std::string& other = check.other ? check.other->name : inputName;
    if (!SameFile(loser.name, other)) continue;
    if (rule == NameClashRule::kDisableTheFile) loser.enabled = 0;
    ++clashes;
    if (clash) clash(check.message, loser.name, other);
  }
  return clashes;
}

// The caller has to say which form is in use, because a file opened as a result table leaves its
// text stream null.
bool ResultSet::IsOpen(ResultKind kind, bool tableForm) const {
  if (tableForm && kind == ResultKind::kOutput) return tables.OutFileOpen();
  if (tableForm && kind == ResultKind::kDups) return tables.DupFileOpen();
  return File(kind).IsOpen();
}

namespace {

// The reason of a failure just met: the system's, else (a refusal of our own, such as a result
// table named as its input) that the name is not allowed.
ResultOpening FailedOpening() { return {errno != 0 ? errno : EINVAL}; }

}  // namespace

ResultOpening ResultSet::Open(ResultKind kind, const DbFile* table) {
  ResultFile& file = File(kind);
  std::string path = file.name;
  // Cleared so that FailedOpening does not report an error left over from some earlier call; if it
  // is still 0 after a failure, the reason becomes EINVAL.
  errno = 0;
  if (writing == ResultWriting::kReplacing) {
    replacements[SlotOf(kind)] = std::make_unique<FileReplacement>(file.name);
    if (!replacements[SlotOf(kind)]->Ready()) return FailedOpening();
    // Just the path changes: file.name keeps the final name, which Commit later reports.
    path = replacements[SlotOf(kind)]->TemporaryName();
  }
  // The log is opened as text even when a table is given.
  if (table && kind != ResultKind::kLog) {
    const bool opened = tables.Open(kind == ResultKind::kOutput ? WriteOutMode::TO_OUTFILE
                                                                : WriteOutMode::TO_DUPFILE,
                                    path, *table);
    return opened ? ResultOpening{} : FailedOpening();
  }
  file.stream = TextWriter::Open(path);
  return file.stream ? ResultOpening{} : FailedOpening();
}

bool ResultSet::CloseText(ResultKind kind) {
  ResultFile& file = File(kind);
  if (!file.stream) return true;
  // The result is taken before the writer is destroyed, and the stream is dropped even when
  // closing failed, so a second call returns true.
  const bool written = file.stream->Close();
  file.stream.reset();
  return written;
}

bool ResultSet::CloseTables() { return !tables.AnyOpen() || tables.Close(); }

ReplacementRefusal ResultSet::RefusalOf(ResultKind kind) const {
  const std::unique_ptr<FileReplacement>& replacement = replacements[SlotOf(kind)];
  // Commit empties these slots, so the reason has to be asked for before it; afterwards the answer
  // is kNone.
  return replacement ? replacement->Refusal() : ReplacementRefusal::kNone;
}

PlaceOutcome ResultSet::Commit(bool replaceExisting,
                               const std::function<void(const std::string& name)>& notPlaced) {
  std::vector<FileReplacement*> all;
  for (const std::unique_ptr<FileReplacement>& replacement : replacements) {
    // Null entries are kept so that positions in the list equal the slots; files[committed.at]
    // below relies on that.
    all.push_back(replacement.get());
  }
  const SetCommit committed = CommitTogether(all, replaceExisting);
  if (committed.outcome != PlaceOutcome::kPlaced && notPlaced) {
    notPlaced(files[committed.at].name);
  }
  // Dropped whatever the outcome, so a failed commit cannot be repeated: a second call would find
  // nothing to place and return kPlaced.
  for (std::unique_ptr<FileReplacement>& replacement : replacements) replacement.reset();
  return committed.outcome;
}

// The file's name stays as it was, and a stream already open for this kind is replaced. No
// FileReplacement is made, so Commit has nothing to place for it.
void ResultSet::WriteIntoMemory(ResultKind kind, std::string& into) {
  ResultFile& file = File(kind);
  file.enabled = 1;
  file.stream = TextWriter::IntoMemory(into);
}
