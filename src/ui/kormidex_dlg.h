#pragma once

// KormidexDlg is the main dialog (template 100), the window front end of the duplicate finder.
// It owns everything that lives longer than a call: the input source, the result files, the
// exclusion list, the progress display and every dialog. A run is a FinderRun (run/), built by
// FindDups from the input source, a reviewer around the review dialog, the result set and this
// dialog as its observer. This header is the map, grouped by concern, each group naming the
// file that holds it.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/exclusion_list.h"
#include "engine/option_kinds.h"
#include "engine/run_observer.h"
#include "engine/run_options.h"
#include "kit/dialog_frame.h"
#include "kit/geometry.h"
#include "results/result_file.h"
#include "results/result_set.h"
#include "settings/matching_settings.h"
#include "settings/stored_options.h"
#include "ui/control_states.h"

namespace kit {
class PushButton;
class StaticText;
class EditBox;
}  // namespace kit

class AddressSource;
class BmpPane;
class CsvAddressSource;
class DbFile;
class DbfAddressSource;
class DbOptDlg;
class DupDlg;
class FinderRun;
class DupPrefDlg;
class ExcludeDlg;
class FieldDlg;
class FieldOrderDlg;
class LookupIndex;
class MatchingRulesDlg;
class OpenedInput;
class PreviewRun;
class SizDlg;
class TextAddressSource;
class ThrDlg;
class WaitSortDlg;
class XrLongCtr;
class XrProgBar;

namespace kit {
class Platform;
}

class KormidexDlg : public kit::DialogFrame, public RunObserver {
 public:
  // --- The window itself: construction and exit (src/ui/kormidex_dlg.cpp); commands
  // (src/ui/main_commands.cpp); enabling, result-file display, colours (src/ui/main_display.cpp)
  // ---
  // `platform` serves every message box, form, drain and cursor of the window and its run;
  // `blockSize` is the addresses compared with each other at a time (THOUSANDUNIT at start-up).
  KormidexDlg(kit::Window* parent, kit::Platform& platform, std::int32_t blockSize);
  ~KormidexDlg() override;

  int Command(int id) override;  // the command table (src/ui/main_commands.cpp)
  int Dispatch(kit::Event& event) override;
  void CloseRequested() override;
  // Enables the controls and menus for the idle state (non-zero) or locks them for a run (0).
  int EnableButtons(Availability controls);
  // Shows the enabled state of the three result files and closes the streams of disabled ones.
  void WantsOutLogDisp();
  // Disables a result file whose name collides with the input's or another result file's.
  void CheckFileNames();
  // Resets the bars, phase words and counters and hides the review dialog.
  void ClearDisplay();

  // --- The processing run (src/ui/run.cpp): the finder, built from the window's options ---
  void FindDups();
  // Asks whether to stop the run; on Yes stops the finder and closes the files. True when the
  // run was stopped.
  bool InterruptPressed();
  // The options the next run takes, from the option dialogs.
  RunOptions CurrentRunOptions() const;
  // The threads a run's whole-list search and its reading take: one for each processor unless
  // set otherwise.
  void SetSearchThreads(int threads) { searchThreads = std::max(threads, 1); }

  // --- Preview Matches (src/ui/preview_matches.cpp): a search that removes nothing, with the
  // run's progress and Interrupt, then the Preview Matches dialog over what it found ---
  void PreviewMatches();

  // The finder's observer: phase words and colours, the bars, the counters and the drains.
  void EnterPhase(RunPhase phase) override;
  void PhaseProgress(RunPhase phase, float fraction) override;
  void OverallProgress(float fraction) override;
  void NextBlock() override;
  void DuplicateFound() override;
  void Failed(RunFailure failure) override;
  void Yield() override;
  void Drain() override;

  // --- Text input: counting (src/ui/text_input.cpp) ---
  void CountAddresses();
  void ResetInFile();

 private:
  void AskForLineCount();
  // A list that could not be counted, or has too few addresses, is no input.
  void ForgetCountedInput();

 public:
  // --- Opening the input file (src/ui/input_opening.cpp) ---
  void DoInFile(NamePrompt prompt);

 private:
  void ForgetInput();
  // The open-file form; false, with the input forgotten, when the user cancels.
  bool AskForInputFile();
  // Only a regular file can be counted and read again: anything else (a pipe, a device) is
  // refused before it is opened, and the input forgotten. True when the input may be opened.
  bool InputIsARegularFile();
  void ForgetInputName();
  void SetUpForTable();
  void SetUpForText();
  void AskForLayout();
  // Shows what the input's opening has to tell, a box each.
  void ShowInputMessages();
  // Opens the input as a dBase table: refusals told and the input forgotten (false), the
  // field dialogs made and shown, the records counted.
  bool OpenTable();
  // Opens the input as a CSV list (src/ui/csv_list.cpp): refusals told and the input forgotten,
  // the result names given the list's extension, the field dialog made for its columns (the
  // stored choice, else the default columns checked) and shown, the rows counted.
  void OpenCsvList();
  // A CSV list's output and dup files start with its header row.
  void WriteOutputListHeader();
  void WriteDupListHeader();
  void WriteListHeader(ResultKind kind);
  // The columns checked in the field dialog become the ones compared.
  void SelectCheckedColumns();
  // The end of the automatic output and dup names: a CSV list's extension, else "".
  void UseListExtension(const std::string& extension);
  // With showDialogs, the field dialog until a field is checked, then the sort-order dialog;
  // with doSort, then the sort by the sort-order dialog's picks. Nothing for a table of fewer
  // than two records.
  void DoSelects(SelectionDialogs dialogs, SortAfter sort);
  // The sort step under the wait dialog (src/ui/table_sorting.cpp).
  void SortTable();
  void EnableDbaseItems(bool enable);

 public:
  // --- Output and dup files (src/ui/output_files.cpp) ---
  void DoOutFile(NamePrompt prompt);
  void DoDupFile(NamePrompt prompt);
  // A write to a result file failed: tells the user, closes that file and stops the run.
  void WriteFailed(const std::string& fileName);

 private:
  // What sets the output, dup and log files apart while one is chosen, confirmed and opened.
  struct ResultFileRole {
    ResultKind kind;
    kit::EditBox& nameField;
    int saveTitle;                      // string id of the save-as form's title
    int replaceTitle;                   // string id of the replace question's title
    bool refreshFirst;                  // the display is refreshed before an open stream is closed
    void (KormidexDlg::*writeStart)();  // writes the start of a newly opened file, or null
  };
  // The automatic names of the output and dup files end in .DBF while they are result tables
  // (a table's input in the table form), and the display shows the names.
  void NameResultsForTheirForm();
  ResultFileRole RoleOf(ResultKind kind);
  // Asks for a name where needed, confirms replacing a file, opens it; shared by the three.
  // What to tell the user when the file cannot be created (its name and the reason), else
  // nothing; the file is then given up.
  std::string OpenResultFile(ResultKind kind, NamePrompt prompt);
  // The same, telling at once what cannot be created.
  void DoResultFile(ResultKind kind, NamePrompt prompt);
  void ShowCannotCreate(const std::string& text);

 public:
  // --- Log file (src/ui/log_file.cpp) ---
  void DoLogFile(NamePrompt prompt);
  void ShowLog();

 private:
  void WriteLogHeader();

 public:
  // --- Options and the configuration file (src/ui/options.cpp) ---
  void ReadOpts();  // the startup file: startDirectory + "/KORMIDEX.CFG"
  void WriteOpts();
  void ReadOpts(const char* name);
  void WriteOpts(const char* name);
  void ReadOptsFile();
  void WriteOptsFile();
  void DefaultOpts();
  void ReverseSaveOnExit();
  void SetOutputMode(FileMode mode);
  bool SaveOptionsOnExit() const { return saveOptionsOnExit != 0; }
  bool SearchesWholeList() const { return matching.wholeList; }
  FileMode OutputMode() const { return outputMode; }
  const std::vector<std::string>& SelectedFieldNames() const { return selectedFieldNames; }
  const std::vector<std::string>& SortFieldNames() const { return sortFieldNames; }

 private:
  // The field dialogs' side of the options file. CheckedFieldLabels and CheckedSortLabels give
  // the labels of the checked boxes in box order and return false while their dialog does not
  // exist, so the file gets no such part; ShowLoaded... pre-checks a dialog from the list just
  // read and runs it, where it exists.
  bool CheckedFieldLabels(std::vector<std::string>& labels) const;
  bool CheckedSortLabels(std::vector<std::string>& labels) const;
  void ShowLoadedFieldSelection();
  void ShowLoadedSortOrder();
  void CannotWriteOptions();
  // The window's options as the options file holds them.
  StoredOptions CurrentStoredOptions() const;

 public:
  // --- The matching rules and the whole list, kept in the rules file beside the options file
  // (src/ui/matching_rules.cpp) ---
  // Reads the rules file that goes with the options file at `optionsPath`, over the defaults;
  // without such a file the settings stay as they are.
  void ReadRules(const std::string& optionsPath);
  bool WriteRules(const std::string& optionsPath);
  void EditMatchingRules();
  void ToggleWholeList();
  const MatchingSettings& Matching() const { return matching; }
  MatchingRulesDlg& MatchingRulesDialog() { return *matchingRulesDialog; }

 private:
  void ShowWholeListItem();
  // The options of the run about to start on the counted input: the whole list whose search
  // would not fit in the free memory is searched in blocks instead, and the user told so.
  RunOptions RunOptionsForTheList();

 public:
  // --- Field and sort-order dialogs (src/ui/field_dialogs.cpp) ---
  // Replaces the pair of a dBase input with a new one for its fields, pre-checked from the
  // field lists of the options file; shows neither.
  void MakeFieldDialogs(const std::vector<std::string>& fieldNames);

  // --- Accessors for the dialogs that act on the run, and for tests ---
  ExcludeDlg& ExclusionDialog() { return *exclusionDialog; }
  ThrDlg& ThresholdDialog() { return *thresholdDialog; }
  SizDlg& FileTypeDialog() { return *fileTypeDialog; }
  DupPrefDlg& DupPrefDialog() { return *dupPrefDialog; }
  DupDlg& DupDialog() { return *dupDialog; }
  DbOptDlg& DbOptionsDialog() { return *dbOptionsDialog; }

  XrProgBar& IndexBar() { return *indexBar; }
  XrProgBar& FillBar() { return *fillBar; }
  XrProgBar& FindBar() { return *findBar; }
  XrProgBar& WriteBar() { return *writeBar; }
  XrProgBar& OverallBar() { return *overallBar; }
  XrLongCtr& DupCounter() { return *dupCounter; }
  XrLongCtr& TotalCounter() { return *totalCounter; }
  BmpPane& Logo() { return *logo; }
  kit::StaticText& PhaseText1() { return *phaseText1; }
  kit::StaticText& PhaseText2() { return *phaseText2; }
  kit::Color PhaseColor() const { return phaseColor; }

  const std::string& StartDirectory() const { return startDirectory; }
  const std::string& InputFileName() const { return inputFileName; }
  const std::string& OutputFileName() const { return output.name; }
  const std::string& LogFileName() const { return log.name; }
  const std::string& DupFileName() const { return dups.name; }
  bool InputReady() const { return inputReady != 0; }
  bool OutputEnabled() const { return output.enabled != 0; }
  bool LogEnabled() const { return log.enabled != 0; }
  bool DupEnabled() const { return dups.enabled != 0; }
  bool StopRequested() const;
  std::int32_t AddressCount() const { return addressCount; }
  int GarbageCount() const { return garbageCount; }
  bool HasWordIndex() const;
  bool HasHitMatrix() const;
  bool HasInputFile() const;
  // The open table's sort order, or null without a table.
  const LookupIndex* SortIndex() const;
  bool HasLogFile() const { return log.IsOpen(); }
  bool HasOutputFile() const { return results.IsOpen(ResultKind::kOutput, TableForm()); }
  bool HasDupFile() const { return results.IsOpen(ResultKind::kDups, TableForm()); }
  ExclusionList& Exclusions() { return exclusions; }

 private:
  // Construction steps (src/ui/kormidex_dlg.cpp).
  void BindControls();
  void SetDefaultNames();
  void CreateDialogs();
  void ClearRunState();
  void CreateProgressWidgets();
  void ExitSequence();
  SizeStatusType InputKind() const;
  void RunOptionDialog(kit::DialogFrame& dialog);
  void ToggleResultFile(ResultFile& file);

  // Colours of the name fields and the phase words.
  kit::Color whiteBrush{255, 255, 255};
  kit::Color phaseColor{0, 0, 0};
  std::string startDirectory;

  // Controls of template 100.
  kit::EditBox* inputNameText = nullptr;
  kit::EditBox* outputNameText = nullptr;
  kit::EditBox* logNameText = nullptr;
  kit::EditBox* dupNameText = nullptr;
  kit::PushButton* exitButton = nullptr;
  kit::PushButton* openButton = nullptr;
  kit::PushButton* outputChangeButton = nullptr;
  kit::PushButton* logChangeButton = nullptr;
  kit::PushButton* dupChangeButton = nullptr;
  kit::PushButton* interruptButton = nullptr;
  kit::PushButton* beginButton = nullptr;
  kit::StaticText* phaseText1 = nullptr;
  kit::StaticText* phaseText2 = nullptr;

  // The progress display.
  std::unique_ptr<XrProgBar> indexBar, fillBar, findBar, writeBar, overallBar;
  std::unique_ptr<XrLongCtr> dupCounter, totalCounter;
  std::unique_ptr<BmpPane> logo;

  kit::Platform& platform;

  // The options the next run takes, edited by the option dialogs. This and the exclusion words
  // come before the dialogs, which hold references to them.
  RunOptions runOptions;
  int searchThreads;

  // The exclusion words, loaded from the start folder's KORMIDEX.EXW and edited in their
  // dialog; every run reads them.
  ExclusionList exclusions;

  // The dialogs, created hidden at start-up.
  std::unique_ptr<ExcludeDlg> exclusionDialog;
  std::unique_ptr<ThrDlg> thresholdDialog;
  std::unique_ptr<SizDlg> fileTypeDialog;
  std::unique_ptr<DupPrefDlg> dupPrefDialog;
  std::unique_ptr<DupDlg> dupDialog;
  std::unique_ptr<DbOptDlg> dbOptionsDialog;
  std::unique_ptr<MatchingRulesDlg> matchingRulesDialog;
  // Made when a dBase input is opened; none before.
  std::unique_ptr<FieldDlg> fieldDialog;
  std::unique_ptr<FieldOrderDlg> fieldOrderDialog;

  // The open input, text list or dBase table, with everything its source needs, or null; the
  // run of the moment, or null.
  std::unique_ptr<OpenedInput> openedInput;
  std::unique_ptr<FinderRun> run;
  // The preview's search while it runs, or null.
  PreviewRun* previewRun = nullptr;
  // The open input's parts, null where it has none (src/ui/input_opening.cpp).
  TextAddressSource* TextInput() const;
  DbFile* InputTable() const;
  DbfAddressSource* TableInput() const;
  CsvAddressSource* CsvInput() const;

  // The result files, their names full paths, written in place; in the table form the output
  // and dup files are the table's result tables.
  ResultSet results;
  ResultFile& output = results.File(ResultKind::kOutput);
  ResultFile& log = results.File(ResultKind::kLog);
  ResultFile& dups = results.File(ResultKind::kDups);

  // Field lists read from the options file, waiting for a dBase input.
  std::vector<std::string> selectedFieldNames, sortFieldNames;

  std::string inputFileName;
  std::int32_t addressCount = 0;
  int garbageCount = 0;

  int inputReady = 0;
  int saveOptionsOnExit = 1;
  // The matching rules and "Search &Whole List" (the next run takes the whole list as one
  // block), kept in the rules file, not in the options file.
  MatchingSettings matching = DefaultMatchingSettings();
  FileMode outputMode = FileMode::FM_DBF;
  // Set by an interrupt or a failure; cleared when a run starts.
  int stopRequested = 0;

  // Run steps (src/ui/run.cpp).
  class BusyNotice;
  bool OpenResultFiles();
  void RunFinder();
  // Stops the run as a confirmed Interrupt does: the finder, the result files, the text input.
  void StopAsInterrupted();
  // The input of the next run, the table's source with the fields and deletion options of the
  // dialogs, or the text source.
  AddressSource& RunInput();
  // The output and dup files are the table's result tables (a table in the table form).
  bool TableForm() const;
  // Closes both result tables of the input table, telling of a failed write.
  void CloseResultTables();
  void CloseResultStream(ResultKind kind);
  // What a run did, for the message at its end (src/ui/run_summary.cpp).
  struct RunTally {
    long duplicates = 0;
    long written = 0;    // addresses written, kept or removed
    long marked = 0;     // deletion marks set in the input table
    long undeleted = 0;  // and cleared
  };
  void EndRun(const RunTally& tally);
  void ShowSummary(const RunTally& tally);
  // After a run that stopped before its end: how much of the input the result files hold,
  // and which files they are.
  void ShowPartialResults(const RunTally& tally);
  // The line that the input table's deletion marks were changed, or nothing.
  std::string MarksChangedText(const RunTally& tally) const;

  bool runInProgress = false;
  // The wait dialog of the sort under way, or null.
  WaitSortDlg* sortWaitDialog = nullptr;
};
