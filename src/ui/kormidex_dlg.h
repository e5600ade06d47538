#pragma once

// KormidexDlg is the main dialog (template 100) and owns everything that lives longer than a
// call: the input and result files, the run's data structures, the progress display and every
// dialog. Its member functions are defined in the folder of their concern; this header is the
// map, grouped by concern, each group naming the file that holds it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/dialog_frame.h"
#include "kit/geometry.h"
#include "ui/option_kinds.h"

namespace kit {
class PushButton;
class StaticText;
class EditBox;
}  // namespace kit

class AddressDirNodeDynaArray;
class BmpPane;
class DbOptDlg;
class DupDlg;
class DupPrefDlg;
class ExcludeDlg;
class FieldDlg;
class FieldOrderDlg;
class HitMatrix;
class RbTreeNode;
class SizDlg;
class TextReader;
class TextWriter;
class ThrDlg;
class XrLongCtr;
class XrProgBar;

class KormidexDlg : public kit::DialogFrame {
 public:
  // --- The window itself: construction and exit (src/ui/kormidex_dlg.cpp); commands
  // (src/ui/main_commands.cpp); enabling, result-file display, colours (src/ui/main_display.cpp) ---
  explicit KormidexDlg(kit::Window* parent);
  ~KormidexDlg() override;

  int Command(int id) override;  // the command table (src/ui/main_commands.cpp)
  int Dispatch(kit::Event& event) override;
  void CloseRequested() override;
  // Enables the controls and menus for the idle state (non-zero) or locks them for a run (0).
  int EnableButtons(int enable);
  // Shows the enabled state of the three result files and closes the streams of disabled ones.
  void WantsOutLogDisp();
  // Disables a result file whose name collides with the input's or another result file's.
  void CheckFileNames();
  // Resets the bars, phase words and counters and hides the review dialog.
  void ClearDisplay();

  // --- The processing run (src/engine/run.cpp) ---
  void FindDups();
  // Asks whether to stop the run; on Yes frees the index and matrix and closes the files.
  void InterruptPressed();
  // The 1-based number in the input of the block's address `index`.
  long ConvIdx(long index) const;

  // --- Phase 1: address directory and word index (src/engine/build_dir.cpp) ---
  void BuildDir();

  // --- Phases 2 and 3: hit matrix and scan (src/engine/hit_scan.cpp) ---
  void GrowHitMat();
  int FillHitMat(RbTreeNode* node, int top);
  int CheckMat();
  // Appends the words the two texts share to `words`; `*ratio` is their share of the shorter list.
  std::vector<std::string>* MatchingWords(const std::string* text1, const std::string* text2,
                                          std::vector<std::string>* words, float* ratio);
  // The distinct, non-excluded words of an address text.
  std::vector<std::string> StrToList(const std::string& text);

  // --- Resolution of a duplicate pair (src/engine/resolution.cpp) ---
  int DupFound(long first, long second, float ratio);
  int RemAdr(long removed, long kept, int undelete);
  void Undel(long number);

  // --- Text input: counting and fetching addresses (src/sources/text_input.cpp) ---
  void CountAddresses();
  int CountAdrs();
  int StaticCountAdrs();
  int FetchAddr(TextReader* file, long addressNumber, int* wordCount, std::string& text,
                int wantText, int indexWords, int rawLineEnds);
  int StaticFetchAddr(TextReader* file, long addressNumber, int* wordCount, std::string& text,
                      int wantText, int indexWords, int rawLineEnds);
  void ResetInFile();
  void SuggestBin();

 private:
  void AskForLineCount();
  void ForgetTooSmallInput();
  // The frame of both counting passes: rewind and clear the counts; count one address with
  // the display; add the non-text bytes met and rewind again.
  TextReader* StartCounting();
  void CountOneAddress();
  void FinishCounting();
  // The one fetch behind FetchAddr (ST_DYNA) and StaticFetchAddr (ST_CONST).
  int FetchTextAddress(SizeStatusType layout, TextReader* file, long addressNumber,
                       int* wordCount, std::string& text, int wantText, int indexWords,
                       int rawLineEnds);

 public:
  // --- Opening the input file (src/sources/input_opening.cpp) ---
  void DoInFile(int force);

 private:
  void ForgetInput();
  // The open-file form; false, with the input forgotten, when the user cancels.
  bool AskForInputFile();
  void SetDefaultResultNames(const std::string& folder);
  void ForgetInputName();
  void SetUpForTable();
  void SetUpForText();
  void AskForLayout();
  void RefuseTable();
  void EnableDbaseItems(bool enable);

 public:
  // --- Output and dup files (src/results/output_files.cpp) ---
  void DoOutFile(int force);
  void DoDupFile(int force);
  void WriteFiles();
  int WriteOutOrDup(WriteOutMode mode, long index, TextWriter* file);
  // A write to a result file failed: tells the user, closes that file and stops the run.
  void WriteFailed(const std::string& fileName);

 private:
  // What sets the output, dup and log files apart while one is chosen, confirmed and opened.
  struct ResultFileRole {
    int& enabled;
    std::string& name;
    std::unique_ptr<TextWriter>& stream;
    kit::EditBox& nameField;
    int saveTitle;            // string id of the save-as form's title
    int replaceTitle;         // string id of the replace question's title
    std::string cannotOpen;   // the failure message, followed by the name
    bool refreshFirst;        // the display is refreshed before an open stream is closed
    bool dbfTable;            // the file is a dBase result table, not a text file
    void (KormidexDlg::*writeStart)();  // writes the start of a newly opened file, or null
  };
  // Asks for a name where needed, confirms replacing a file, opens it; shared by the three.
  void DoResultFile(const ResultFileRole& role, int force);
  // Writes address `index` of the block to the files its fate sends it to; 0 ends the block.
  int WriteAddressResults(long index);
  void FlushResultFiles();
  // The address's display text with LF line ends; false when the entry holds no address or
  // the address cannot be reached in the input.
  bool FetchResultText(long index, std::string& text);
  // The output and dup files are dBase tables rather than text files.
  bool DbfResultForm() const;

 public:
  // --- Log file (src/results/log_file.cpp) ---
  void DoLogFile(int force);
  int WriteLog(long removed, long partner);
  void ShowLog();

 private:
  void WriteLogHeader();
  // The number the log gives the block's address `index`.
  long LogNumber(long index) const;

 public:
  // --- Options and the configuration file (src/settings/options.cpp) ---
  void ReadOpts();   // the startup file: startDirectory + "/KORMIDEX.CFG"
  void WriteOpts();
  void ReadOpts(const char* name);
  void WriteOpts(const char* name);
  void ReadOptsFile();
  void WriteOptsFile();
  void DefaultOpts();
  void ReverseSaveOnExit();
  void SetOutputMode(FileMode mode);
  bool SaveOptionsOnExit() const { return saveOptionsOnExit != 0; }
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
  const std::string& OutputFileName() const { return outputFileName; }
  const std::string& LogFileName() const { return logFileName; }
  const std::string& DupFileName() const { return dupFileName; }
  bool InputReady() const { return inputReady != 0; }
  bool OutputEnabled() const { return outputEnabled != 0; }
  bool LogEnabled() const { return logEnabled != 0; }
  bool DupEnabled() const { return dupEnabled != 0; }
  bool StopRequested() const { return stopRequested != 0; }
  std::int32_t AddressCount() const { return addressCount; }
  int BlockNumber() const { return blockNumber; }
  int GarbageCount() const { return garbageCount; }
  bool HasWordIndex() const { return wordIndexRoot != nullptr; }
  bool HasHitMatrix() const { return hitMatrix != nullptr; }
  bool HasInputFile() const { return inputFile != nullptr; }
  bool HasLogFile() const { return logFile != nullptr; }
  bool HasOutputFile() const { return outputFile != nullptr; }
  bool HasDupFile() const { return dupFile != nullptr; }
  AddressDirNodeDynaArray& AddressDirectory() { return *addressDirectory; }
  HitMatrix* GetHitMatrix() { return hitMatrix.get(); }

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
  void ToggleResultFile(int& enabled);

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

  // The dialogs, created hidden at start-up; each holds the options it edits.
  std::unique_ptr<ExcludeDlg> exclusionDialog;
  std::unique_ptr<ThrDlg> thresholdDialog;
  std::unique_ptr<SizDlg> fileTypeDialog;
  std::unique_ptr<DupPrefDlg> dupPrefDialog;
  std::unique_ptr<DupDlg> dupDialog;
  std::unique_ptr<DbOptDlg> dbOptionsDialog;
  // Made when a dBase input is opened; none before.
  std::unique_ptr<FieldDlg> fieldDialog;
  std::unique_ptr<FieldOrderDlg> fieldOrderDialog;

  // Run state: the block's word index, the address directory (one per counted input) and the
  // hit matrix (one per run).
  RbTreeNode* wordIndexRoot = nullptr;
  std::unique_ptr<AddressDirNodeDynaArray> addressDirectory;
  std::unique_ptr<HitMatrix> hitMatrix;

  // Open files, or null.
  std::unique_ptr<TextReader> inputFile;
  std::unique_ptr<TextWriter> logFile, outputFile, dupFile;

  // Field lists read from the options file, waiting for a dBase input.
  std::vector<std::string> selectedFieldNames, sortFieldNames;

  // File names, full paths.
  std::string dupFileName, outputFileName, logFileName, inputFileName;

  std::int32_t addressCount = 0;
  std::int32_t addressesRemaining = 0;
  std::int64_t nextBlockPosition = 0;
  int blockWordCount = 0;
  int garbageCount = 0;
  int blockNumber = 0;

  int logEnabled = 1, outputEnabled = 0, dupEnabled = 1;
  int logNameIsDefault = 1, outputNameIsDefault = 1, dupNameIsDefault = 1;
  int inputReady = 0;
  int saveOptionsOnExit = 1;
  FileMode outputMode = FM_DBF;
  int stopRequested = 0;

  // Run internals (src/engine/run.cpp, hit_scan.cpp, resolution.cpp).
 public:
  struct Phase;

 private:
  class BusyNotice;
  bool OpenResultFiles();
  void EnterPhase(const Phase& phase, XrProgBar& bar);
  void ShowOverall(long blocks, double partDone);
  void ProcessBlocks(long blocks);
  void FreeWordIndex();
  void FreeHitMatrix();
  void CloseResultStream(std::unique_ptr<TextWriter>& stream);
  void EndRun();
  void ShowSummary();
  bool IsCandidate(long index);
  void PrepareHitLimits(long n, double threshold);
  void ScanRow(long i);
  bool FetchDisplayText(long index, std::string& text, int rawLineEnds);
  // No byte of the text input is left to read from where it stands.
  bool InputExhausted();

  bool runInProgress = false;
  int fillNodeCount = 0;
  std::vector<std::int32_t> fillColumns;  // the address list of the node being counted
  std::vector<int> hitLimits;  // by word count: the shared words a pair needs (hit_scan.cpp)
  std::vector<std::int16_t> addressHitLimits;  // by address of the block: its word count's limit
};
