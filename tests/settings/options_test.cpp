// The options file: its byte layout, the startup file at construction and exit, the named files,
// the defaults and Reset, the save-on-exit mark and the output format.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/menu.h"
#include "resources/ids/main_dialog_ids.h"
#include "settings/options_file.h"
#include "support/program_fixture.h"
#include "ui/db_opt_dlg.h"
#include "ui/dup_pref_dlg.h"
#include "ui/siz_dlg.h"
#include "ui/thr_dlg.h"

namespace {

// The stored options in file order.
enum Field {
  // The enumerators index an Options array and also give the place in the file: a field starts at
  // byte 2 * its index, so kMode, index 3, starts at byte 6. Changing the order here changes the
  // layout the tests expect.
  kThreshold,
  kKind,
  kLines,
  kMode,
  kWantsDel,
  kAllowDel,
  kAllowUndel,
  kSaveOnExit,
  kFieldCount
};
using Options = std::array<int, kFieldCount>;

// The values stand in the order of Field. Save on exit is the one check mark that starts set.
const Options kDefaults{
    50, NumberOf(SizeStatusType::ST_DBF), 0, NumberOf(DupPrefMode::DP_MANUAL), 0, 0, 0, 1};
// Differs from kDefaults and from kOther in every field.
const Options kChanged{
    73, NumberOf(SizeStatusType::ST_CONST), 4, NumberOf(DupPrefMode::DP_KEEP_HIGHEST), 1, 1, 1, 0};
// Tests apply this set before a load, so that a value the load should have replaced shows up as a
// difference from the expected one.
const Options kOther{
    20, NumberOf(SizeStatusType::ST_DYNA), 9, NumberOf(DupPrefMode::DP_KEEP_LOWEST), 0, 0, 0, 1};

// Keeps the low eight bits of a value, and a zero becomes a real byte of the string instead of
// ending it.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int value : values) bytes += static_cast<char>(value);
  return bytes;
}

// Two bytes, low byte first, negative values in two's complement: 60 gives 3C 00, -100 gives 9C
// FF. Bits above the sixteenth are dropped.
std::string Number(int value) { return Bytes({value & 0xFF, (value >> 8) & 0xFF}); }

// Eight numbers of two bytes make 16 bytes, with no header or separator between them.
std::string FixedPart(const Options& options) {
  std::string bytes;
  for (int value : options) bytes += Number(value);
  return bytes;
}

// Gathers the options from the four dialogs and the window in the order of Field, so that one
// comparison of arrays covers them together.
Options Current(KormidexDlg& dialog) {
  return {dialog.ThresholdDialog().Thresh(),     NumberOf(dialog.FileTypeDialog().SizeStatus()),
          dialog.FileTypeDialog().AdrSize(),     NumberOf(dialog.DupPrefDialog().GetMode()),
          dialog.DbOptionsDialog().WantsDel(),   dialog.DbOptionsDialog().AllowDel(),
          dialog.DbOptionsDialog().AllowUndel(), dialog.SaveOptionsOnExit() ? 1 : 0};
}

void Apply(KormidexDlg& dialog, const Options& options) {
  dialog.ThresholdDialog().SetThresh(options[kThreshold]);
  dialog.FileTypeDialog().SetSizeStatus(static_cast<SizeStatusType>(options[kKind]));
  dialog.FileTypeDialog().SetAdrSize(options[kLines]);
  dialog.DupPrefDialog().SetMode(static_cast<DupPrefMode>(options[kMode]));
  dialog.DbOptionsDialog().SetWantsDel(options[kWantsDel]);
  dialog.DbOptionsDialog().SetAllowDel(options[kAllowDel]);
  dialog.DbOptionsDialog().SetAllowUndel(options[kAllowUndel]);
  // This option is changed through its menu command, which flips the current state. Sending it
  // without the comparison would clear a flag that was already as wanted.
  if (dialog.SaveOptionsOnExit() != (options[kSaveOnExit] != 0))
    dialog.MenuCommand(main_ids::kSaveOnExit);
}

using Names = std::vector<std::string>;

class OptionsTest : public ProgramFixture {
 protected:
  // Loads a named options file through "Load Options from Named File...".
  void LoadNamed(const std::string& name) {
    // The answer has to be queued before the command, because the command asks for the file name
    // while it runs.
    platform.QueueOpenFile(PathOf(name));
    Dialog().MenuCommand(main_ids::kLoadNamedOptions);
  }
  // The same file name is reused, so a second call in a test replaces the earlier contents.
  void LoadBytes(const std::string& bytes) {
    WriteFile("loaded.cfg", bytes);
    LoadNamed("loaded.cfg");
  }
  // The flag and the check mark in the menu are two separate states, and a load or a reset has to
  // move both.
  void ExpectMarkFollowsFlag() {
    EXPECT_EQ(Dialog().GetMenu()->IsChecked(main_ids::kSaveOnExit), Dialog().SaveOptionsOnExit());
  }
  // A file whose field and sort parts fill both lists.
  static std::string FileWithParts() {
    // Two field names and one sort entry follow the 16 fixed bytes, and each part begins with its
    // count. The fixed part holds the defaults, so a test that wants other options applies them
    // after loading this.
    return FixedPart(kDefaults) + Number(2) + "NAME\nCITY\n" + Number(1) + "NAME(1)\n";
  }
};

TEST_F(OptionsTest, SavingWritesTheSixteenByteExampleFile) {
  Options example{
      60, NumberOf(SizeStatusType::ST_DYNA), 0, NumberOf(DupPrefMode::DP_MANUAL), 0, 0, 0, 1};
  Apply(Dialog(), example);
  Dialog().MenuCommand(main_ids::kSaveStartupOptions);
  // Spelled out as bytes instead of built with FixedPart, so the layout is checked independently
  // of the helper. Threshold 60 is 3C 00, and the 1 at byte 2 and the 1 at byte 6 are the numbers
  // of ST_DYNA and DP_MANUAL.
  EXPECT_EQ(ReadFile("KORMIDEX.CFG"), Bytes({0x3C, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
  EXPECT_TRUE(platform.Messages().empty()) << MessageTexts();
}

TEST_F(OptionsTest, ANamedFileKeepsEveryOptionThroughSaveAndLoad) {
  // The second and third sets go to the ends of the ranges: threshold 100 and 0, and 32767 lines,
  // the largest value that a signed number of two bytes can hold.
  const Options cases[] = {
      kChanged,
      {100, NumberOf(SizeStatusType::ST_DYNA), 999, NumberOf(DupPrefMode::DP_KEEP_LOWEST), 1, 0, 1,
       0},
      {0, NumberOf(SizeStatusType::ST_DBF), 32767, NumberOf(DupPrefMode::DP_MANUAL), 0, 1, 0, 1},
  };
  for (const Options& saved : cases) {
    SCOPED_TRACE(::testing::PrintToString(saved));
    Apply(Dialog(), saved);
    platform.QueueSaveFile(PathOf("mine.cfg"));
    Dialog().MenuCommand(main_ids::kSaveNamedOptions);
    ASSERT_EQ(ReadFile("mine.cfg"), FixedPart(saved));
    // Other options are put in place between saving and loading, so that the load has to bring the
    // saved ones back.
    Apply(Dialog(), kOther);
    LoadNamed("mine.cfg");
    EXPECT_EQ(Current(Dialog()), saved);
    ExpectMarkFollowsFlag();
  }
  // The requests pile up over the rounds, so looking at the last one of each kind is enough to
  // check the title, the suggested name and the filter.
  const kit::SaveFileRequest& save = platform.SaveRequests().back();
  EXPECT_EQ(save.title, "Save Options to File");
  EXPECT_EQ(save.initialName, "KORMIDEX.CFG");
  EXPECT_EQ(save.filters, (std::vector<kit::FileFilter>{{"Config (*.cfg)", "*.cfg"}}));
  const kit::OpenFileRequest& open = platform.OpenRequests().back();
  EXPECT_EQ(open.title, "Load Options from File");
  EXPECT_EQ(open.initialName, "KORMIDEX.CFG");
  EXPECT_EQ(open.filters, (std::vector<kit::FileFilter>{{"Config (*.cfg)", "*.cfg"}}));
  EXPECT_TRUE(platform.Messages().empty()) << MessageTexts();
}

// A stored value outside its option's range gives the option its default, with one warning
// that names the file and the option; what the window saves afterwards is the default.
TEST_F(OptionsTest, ValuesOutOfRangeKeepTheirDefaultsWithOneWarningAndAreNotSavedBack) {
  struct Case {
    const char* what;
    // Values written over kChanged in the file; the remaining fields stay valid and must load
    // normally. The member below is the list of options and values as the warning spells it.
    std::vector<std::pair<Field, int>> stored;  // over kChanged
    std::string named;
  } cases[] = {
      {"threshold below 0", {{kThreshold, -100}}, "threshold (-100)"},
      {"threshold above 100", {{kThreshold, 30000}}, "threshold (30000)"},
      {"kind of input 0", {{kKind, 0}}, "kind of input (0)"},
      {"kind of input 4", {{kKind, 4}}, "kind of input (4)"},
      {"lines per address below 0", {{kLines, -300}}, "lines per address (-300)"},
      {"removal mode 0 and a check mark of 2",
       {{kMode, 0}, {kAllowDel, 2}},
       "removal mode (0), allow the use of deleted records (2)"},
      {"save on exit -1", {{kSaveOnExit, -1}}, "save options on exit (-1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Options file = kChanged;
    Options expected = kChanged;
    // The file gets the bad value and the expectation gets the default, not the value that was
    // current. With a current threshold of 20 and a stored 30000, the result has to be 50.
    for (const auto& [field, value] : c.stored) {
      file[field] = value;
      expected[field] = kDefaults[field];
    }
    Apply(Dialog(), kOther);
    // Without this the warning of the previous round would still be counted, and the check for
    // exactly one message would fail.
    platform.ClearMessages();
    LoadBytes(FixedPart(file));
    EXPECT_EQ(Current(Dialog()), expected);
    ExpectMarkFollowsFlag();
    // One message covers the whole file. The case with a removal mode of 0 and a check mark of 2
    // gets a single warning that lists both, in file order.
    ASSERT_EQ(platform.Messages().size(), 1u) << MessageTexts();
    const kit::ScriptedPlatform::MessageRecord& warning = platform.Messages()[0];
    EXPECT_EQ(warning.caption, "Kormidex:  Warning");
    EXPECT_EQ(warning.text, "Values out of range in the options file " + PathOf("loaded.cfg") +
                                " were replaced by their defaults: " + c.named + ".");
    // Saving now shows that the replacement went into the options themselves: the bad value is not
    // kept anywhere from which it could return to disk.
    Dialog().MenuCommand(main_ids::kSaveStartupOptions);
    EXPECT_EQ(ReadFile("KORMIDEX.CFG"), FixedPart(expected));
  }
}

TEST_F(OptionsTest, CancelledFormsNeitherWriteNorLoad) {
  Apply(Dialog(), kChanged);
  // An empty optional as the queued answer plays the user cancelling the file form.
  platform.QueueSaveFile(std::nullopt);
  Dialog().MenuCommand(main_ids::kSaveNamedOptions);
  platform.QueueOpenFile(std::nullopt);
  Dialog().MenuCommand(main_ids::kLoadNamedOptions);
  EXPECT_EQ(Current(Dialog()), kChanged);
  EXPECT_FALSE(std::filesystem::exists(PathOf("KORMIDEX.CFG")));
}

TEST_F(OptionsTest, WithoutAStartupFileTheProgramStartsWithTheDefaults) {
  EXPECT_EQ(Current(Dialog()), kDefaults);
  ExpectMarkFollowsFlag();
  EXPECT_FALSE(std::filesystem::exists(PathOf("KORMIDEX.CFG")));
  EXPECT_TRUE(platform.Messages().empty()) << MessageTexts();
}

TEST_F(OptionsTest, AMissingOrUnreadableNamedFileGivesTheDefaultsSilently) {
  // A folder has a name that exists but cannot be read as a file. It must be treated like a
  // missing file, which gives defaults, and not like an empty file, which leaves the current
  // options alone.
  std::filesystem::create_directory(PathOf("folder.cfg"));
  for (const char* name : {"missing.cfg", "folder.cfg"}) {
    SCOPED_TRACE(name);
    Apply(Dialog(), kChanged);
    LoadNamed(name);
    Options expected = kDefaults;
    expected[kKind] =
        kChanged[kKind];  // the layout of a text input is not an option with a default
    expected[kLines] = kChanged[kLines];
    EXPECT_EQ(Current(Dialog()), expected);
    ExpectMarkFollowsFlag();
  }
  EXPECT_TRUE(platform.Messages().empty()) << MessageTexts();
}

TEST_F(OptionsTest, TheStoredSaveOnExitFlagSetsTheMenuMark) {
  struct Case {
    int current;
    int stored;
  };
  // The first four cases cover the transitions between set and cleared. The last stores 5, which
  // is neither of the usual flag values, and the option must still end up set.
  for (const Case& c : {Case{1, 0}, Case{0, 1}, Case{1, 1}, Case{0, 0}, Case{0, 5}}) {
    SCOPED_TRACE(::testing::Message() << "current " << c.current << ", stored " << c.stored);
    Options options = kDefaults;
    options[kSaveOnExit] = c.current;
    // Puts the flag and its mark into the starting state of the case. The load then has to change
    // them or leave them, depending on the stored value.
    Apply(Dialog(), options);
    options[kSaveOnExit] = c.stored;
    LoadBytes(FixedPart(options));
    EXPECT_EQ(Dialog().SaveOptionsOnExit(), c.stored != 0);
    ExpectMarkFollowsFlag();
  }
}

TEST_F(OptionsTest, ANamedFileThatCannotBeCreatedIsReportedUnderTheStartupName) {
  Apply(Dialog(), kChanged);
  platform.QueueSaveFile(PathOf("no-such-folder/mine.cfg"));
  Dialog().MenuCommand(main_ids::kSaveNamedOptions);
  ASSERT_EQ(platform.Messages().size(), 1u) << MessageTexts();
  const kit::ScriptedPlatform::MessageRecord& message = platform.Messages()[0];
  // The text names the startup file although mine.cfg was chosen. Putting the real path into the
  // message would break this expectation.
  EXPECT_EQ(message.text, "Cannot open file KORMIDEX.CFG");
  EXPECT_EQ(message.caption, "Kormidex:  Error");
  EXPECT_EQ(message.buttons, kit::Buttons::Ok);
  EXPECT_EQ(message.icon, kit::Icon::Warning);
  // A failed save must not create the missing folder along the way.
  EXPECT_FALSE(std::filesystem::exists(PathOf("no-such-folder")));
  EXPECT_EQ(Current(Dialog()), kChanged);
}

TEST_F(OptionsTest, AFileEndingInsideTheFixedPartKeepsTheOptionsItDoesNotHold) {
  const std::string whole = FixedPart(kChanged);
  // Odd lengths cut a number in half, and the half is ignored. Zero is an empty file, which
  // changes no option, while 16 holds the fixed part whole and ends where the field part would
  // begin.
  for (std::size_t length : {0u, 1u, 2u, 5u, 8u, 13u, 15u, 16u}) {
    SCOPED_TRACE(::testing::Message() << length << " bytes");
    // Fills both lists first; otherwise the empty lists expected below would prove nothing. This
    // load also sets the options to their defaults, so kOther has to be applied after it.
    LoadBytes(FileWithParts());
    ASSERT_FALSE(Dialog().SelectedFieldNames().empty());
    Apply(Dialog(), kOther);
    LoadBytes(whole.substr(0, length));
    Options expected = kOther;
    // The division rounds down to the numbers that are complete. With 5 bytes it gives 2, so
    // threshold and kind come from the file and the other six stay as in kOther.
    for (std::size_t field = 0; field < length / 2; ++field) expected[field] = kChanged[field];
    EXPECT_EQ(Current(Dialog()), expected);
    ExpectMarkFollowsFlag();
    EXPECT_EQ(Dialog().SelectedFieldNames(), Names{});
    EXPECT_EQ(Dialog().SortFieldNames(), Names{});
  }
  EXPECT_TRUE(platform.Messages().empty()) << MessageTexts();
}

TEST_F(OptionsTest, FieldAndSortPartsLoadIntoTheListsWithoutOverrun) {
  const std::string fortyCharacters(40, 'F');
  struct Case {
    const char* what;
    std::string parts;  // everything after the fixed part
    Names fields;       // reverse file order
    Names sorts;
  };
  // A part counts only when all the entries it announces are there: a count of 3 followed by two
  // names gives an empty list, not a list of two. A negative count gives an empty list too, but a
  // last entry without its line end is accepted. The sort count of 10 is stored as 0A 00, so a
  // reader that skips line ends too eagerly after NAME would swallow its first byte.
  const Case cases[] = {
      {"two fields and one sort field",
       Number(2) + "NAME\nCITY\n" + Number(1) + "NAME(1)\n",
       {"CITY", "NAME"},
       {"NAME(1)"}},
      {"CR LF line ends",
       Number(2) + "NAME\r\nCITY\r\n" + Number(1) + "NAME(1)\r\n",
       {"CITY", "NAME"},
       {"NAME(1)"}},
      {"a 40-character entry is kept whole",
       Number(1) + fortyCharacters + "\n" + Number(1) + "ZIP(1)\n",
       {fortyCharacters},
       {"ZIP(1)"}},
      {"no field part", "", {}, {}},
      {"half a field count", Bytes({2}), {}, {}},
      {"a field count above the entries present", Number(3) + "NAME\nCITY\n", {}, {}},
      {"no sort part", Number(2) + "NAME\nCITY\n", {"CITY", "NAME"}, {}},
      {"a sort count above the entries present",
       Number(1) + "NAME\n" + Number(5) + "NAME(1)\n",
       {"NAME"},
       {}},
      {"no field entries, one sort entry", Number(0) + Number(1) + "CITY(1)\n", {}, {"CITY(1)"}},
      {"a negative field count", Number(-1), {}, {}},
      {"a last entry without its line end", Number(1) + "NAME", {"NAME"}, {}},
      {"a sort count that is a line feed",
       Number(1) + "NAME\n" + Number(10) + "A\nB\nC\nD\nE\nF\nG\nH\nI\nJ\n",
       {"NAME"},
       {"J", "I", "H", "G", "F", "E", "D", "C", "B", "A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Apply(Dialog(), kOther);
    LoadBytes(FixedPart(kChanged) + c.parts);
    // A broken part does not undo the fixed part: the eight options in front of it are taken in
    // all these cases.
    EXPECT_EQ(Current(Dialog()), kChanged);
    EXPECT_EQ(Dialog().SelectedFieldNames(), c.fields);
    EXPECT_EQ(Dialog().SortFieldNames(), c.sorts);
  }
  EXPECT_TRUE(platform.Messages().empty()) << MessageTexts();
}

TEST_F(OptionsTest, WithoutFieldDialogsTheFileHasNoFieldPartsEvenAfterLoadingSome) {
  // The lists are filled from a file while no field dialogs exist. Saving must then write the 16
  // fixed bytes and nothing of the lists.
  LoadBytes(FileWithParts());
  ASSERT_EQ(Dialog().SelectedFieldNames(), (Names{"CITY", "NAME"}));
  Dialog().MenuCommand(main_ids::kSaveStartupOptions);
  EXPECT_EQ(ReadFile("KORMIDEX.CFG"), FixedPart(kDefaults));
  // The file just saved holds no parts, so loading it empties the lists that the first load had
  // filled.
  LoadNamed("KORMIDEX.CFG");
  EXPECT_EQ(Dialog().SelectedFieldNames(), Names{});
  EXPECT_EQ(Dialog().SortFieldNames(), Names{});
}

TEST_F(OptionsTest, AFileThatCannotBeWrittenWholeIsReportedLikeOneThatCannotBeCreated) {
  // The device accepts being opened and refuses the data, so the error appears only once bytes are
  // written out. That is a different path from a file that cannot be created, yet the message has
  // to be the same.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  Dialog().WriteOpts("/dev/full");
  ASSERT_EQ(platform.Messages().size(), 1u) << MessageTexts();
  EXPECT_EQ(platform.Messages()[0].text, "Cannot open file KORMIDEX.CFG");
  EXPECT_EQ(platform.Messages()[0].caption, "Kormidex:  Error");
}

TEST_F(OptionsTest, ANullNameNeitherReadsNorWrites) {
  Apply(Dialog(), kChanged);
  // A null name is no request at all. It differs from the name of a missing file, which would put
  // the defaults in place.
  Dialog().ReadOpts(nullptr);
  Dialog().WriteOpts(nullptr);
  EXPECT_EQ(Current(Dialog()), kChanged);
  EXPECT_TRUE(platform.Messages().empty()) << MessageTexts();
}

TEST_F(OptionsTest, ResetAsksFirstAndRestoresOnlyTheOptionsWithDefaults) {
  LoadBytes(FileWithParts());
  Apply(Dialog(), kChanged);
  // Moves the output format away from its starting value, so that the end of the test can tell
  // that Reset leaves it alone.
  Dialog().MenuCommand(main_ids::kAsciiOutput);
  platform.QueueAnswer(kit::Answer::No);
  Dialog().MenuCommand(main_ids::kResetOptions);
  ASSERT_EQ(platform.Messages().size(), 1u) << MessageTexts();
  const kit::ScriptedPlatform::MessageRecord& question = platform.Messages()[0];
  EXPECT_EQ(question.text, "Are you sure you want to reset all options to their default values?");
  EXPECT_EQ(question.caption, "Reset Options?");
  EXPECT_EQ(question.buttons, kit::Buttons::YesNo);
  EXPECT_EQ(question.icon, kit::Icon::Question);
  EXPECT_EQ(Current(Dialog()), kChanged);
  ExpectMarkFollowsFlag();

  platform.QueueAnswer(kit::Answer::Yes);
  Dialog().MenuCommand(main_ids::kResetOptions);
  // The record was not cleared, so the count includes the question that was answered with No. Yes
  // adds the second question and no further message.
  EXPECT_EQ(platform.Messages().size(), 2u) << MessageTexts();
  Options expected = kDefaults;
  // Kind of input and lines per address keep their values, as they do when a named file is
  // missing. The output format and both lists are outside the reset too.
  expected[kKind] = kChanged[kKind];
  expected[kLines] = kChanged[kLines];
  EXPECT_EQ(Current(Dialog()), expected);
  ExpectMarkFollowsFlag();
  EXPECT_EQ(Dialog().OutputMode(), FileMode::FM_ASCII);
  EXPECT_EQ(Dialog().SelectedFieldNames(), (Names{"CITY", "NAME"}));
  EXPECT_EQ(Dialog().SortFieldNames(), Names{"NAME(1)"});
}

TEST_F(OptionsTest, OutputFormatCommandsMoveTheCheckMark) {
  kit::Menu& menu = *Dialog().GetMenu();
  // Looks at both menu items, so a mark left behind on the old format is noticed as well as one
  // missing from the new.
  auto expectFormat = [&](FileMode mode) {
    EXPECT_EQ(Dialog().OutputMode(), mode);
    EXPECT_EQ(menu.IsChecked(main_ids::kAsciiOutput), mode == FileMode::FM_ASCII);
    EXPECT_EQ(menu.IsChecked(main_ids::kDbfOutput), mode == FileMode::FM_DBF);
  };
  expectFormat(FileMode::FM_DBF);
  Dialog().MenuCommand(main_ids::kAsciiOutput);
  expectFormat(FileMode::FM_ASCII);
  // Choosing the format already in force must keep its mark; the item selects and does not toggle.
  Dialog().MenuCommand(main_ids::kAsciiOutput);
  expectFormat(FileMode::FM_ASCII);
  // The DBF item stays grayed until a dBase input is opened; its command is what is tested here.
  Dialog().Command(main_ids::kDbfOutput);
  expectFormat(FileMode::FM_DBF);
  // The number 7 is none of the formats used here, and the format and its mark must stay on DBF.
  Dialog().SetOutputMode(static_cast<FileMode>(7));
  expectFormat(FileMode::FM_DBF);
}

TEST_F(OptionsTest, ChangingTheOutputFormatClosesTheOutputAndDupFilesButNotTheLog) {
  Dialog().MenuCommand(main_ids::kAsciiOutput);
  Dialog().MenuCommand(main_ids::kEnableOutput);
  // ASCII is already in force when it is set in the first round, and the files must still be
  // closed. The same goes for the value 7, so closing does not depend on an actual change of
  // format.
  for (FileMode mode : {FileMode::FM_ASCII, FileMode::FM_DBF, static_cast<FileMode>(7)}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Dialog().MenuCommand(main_ids::kAsciiOutput);
    Dialog().DoOutFile(NamePrompt::kUseCurrentName);
    Dialog().DoDupFile(NamePrompt::kUseCurrentName);
    Dialog().DoLogFile(NamePrompt::kUseCurrentName);
    ASSERT_TRUE(Dialog().HasOutputFile() && Dialog().HasDupFile() && Dialog().HasLogFile())
        << MessageTexts();
    Dialog().SetOutputMode(mode);
    EXPECT_FALSE(Dialog().HasOutputFile());
    EXPECT_FALSE(Dialog().HasDupFile());
    EXPECT_TRUE(Dialog().HasLogFile());
    // The next round opens the same names again; each is replaced without a question.
    for (const char* name : {"KORMIDEX.OUT", "KORMIDEX.DUP", "KORMIDEX.LOG"}) {
      // The log is still open when its name is removed. POSIX allows that: the name disappears at
      // once and the open file stays usable.
      std::filesystem::remove(PathOf(name));
    }
  }
}

TEST_F(OptionsTest, TheStartupFileIsReadFromTheStartDirectoryAtConstruction) {
  // The file is written before the first use of Dialog(), because the program reads it while the
  // window is constructed.
  WriteFile("KORMIDEX.CFG", FixedPart(kChanged) + Number(1) + "NAME\n" + Number(0));
  EXPECT_EQ(Current(Dialog()), kChanged);
  ExpectMarkFollowsFlag();
  EXPECT_EQ(Dialog().SelectedFieldNames(), Names{"NAME"});
  EXPECT_EQ(Dialog().OutputMode(), FileMode::FM_DBF);
  EXPECT_TRUE(platform.Messages().empty()) << MessageTexts();
}

// A named file chosen in another folder makes that folder current; the startup file stays in
// the start directory.
TEST_F(OptionsTest, ExitWritesTheStartupFileInTheStartDirectoryWhenSaveOnExitIsSet) {
  Options options = kChanged;
  // kChanged has this flag cleared, and with it cleared the exit would write nothing.
  options[kSaveOnExit] = 1;
  Apply(Dialog(), options);
  std::filesystem::create_directory(PathOf("elsewhere"));
  platform.QueueSaveFile(PathOf("elsewhere/mine.cfg"));
  Dialog().MenuCommand(main_ids::kSaveNamedOptions);
  // A precondition of the test: if the current folder had not moved, a file written there could
  // not be told from one written in the start directory.
  ASSERT_EQ(std::filesystem::current_path(), std::filesystem::path(PathOf("elsewhere")));
  Dialog().MenuCommand(main_ids::kExitMenu);
  EXPECT_EQ(ReadFile("KORMIDEX.CFG"), FixedPart(options));
  EXPECT_FALSE(std::filesystem::exists(PathOf("elsewhere/KORMIDEX.CFG")));
  EXPECT_FALSE(Dialog().InModalLoop());
}

TEST_F(OptionsTest, ExitLeavesTheStartupFileAloneWhenSaveOnExitIsCleared) {
  // The stored flag is set, so the window starts with save on exit on. Applying kChanged clears
  // it, and the cleared flag decides at exit, not the one in the file.
  WriteFile("KORMIDEX.CFG", FixedPart(kOther));
  ASSERT_EQ(Current(Dialog()), kOther);
  Apply(Dialog(), kChanged);
  Dialog().MenuCommand(main_ids::kExitMenu);
  EXPECT_EQ(ReadFile("KORMIDEX.CFG"), FixedPart(kOther));
}

// The parts are written only where field dialogs exist, so the layer is tested on its own here.
using OptionsFileTest = ProgramFixture;

TEST_F(OptionsFileTest, NumbersAndPartsGoOutByteForByteAndComeBackAsWritten) {
  const std::string fortyCharacters(40, 'F');
  {
    std::unique_ptr<OptionsFileWriter> writer = OptionsFileWriter::Create(PathOf("parts.cfg"));
    ASSERT_NE(writer, nullptr);
    // Shows the two stored bytes for ordinary, negative and too large values. 70000 is 0x11170, so
    // 70 11 is written and 4464 comes back.
    for (int value : {0x1234, -1, 70000}) writer->WriteNumber(value);
    writer->WritePart({"NAME", fortyCharacters});
    // An empty part still writes its count, 00 00. Without it the reader would take the next part
    // for this one.
    writer->WritePart({});
    writer->WritePart({"CITY(1)"});
    ASSERT_TRUE(writer->Close());
  }
  EXPECT_EQ(ReadFile("parts.cfg"), Bytes({0x34, 0x12, 0xFF, 0xFF, 0x70, 0x11}) + Bytes({2, 0}) +
                                       "NAME\n" + fortyCharacters + "\n" + Bytes({0, 0}) +
                                       Bytes({1, 0}) + "CITY(1)\n");
  // Nothing in the file marks what comes next, so the reads have to follow the order of the
  // writes. The writer is closed and destroyed before the file is opened again.
  std::unique_ptr<OptionsFileReader> reader = OptionsFileReader::Open(PathOf("parts.cfg"));
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->ReadNumber(), 0x1234);
  EXPECT_EQ(reader->ReadNumber(), -1);
  EXPECT_EQ(reader->ReadNumber(), 70000 - 65536);
  // Entries come back in file order at this level. The reverse order seen in the window's lists
  // arises above the reader.
  EXPECT_EQ(reader->ReadPart(), (Names{"NAME", fortyCharacters}));
  EXPECT_EQ(reader->ReadPart(), Names{});
  EXPECT_EQ(reader->ReadPart(), Names{"CITY(1)"});
  // Past the end a number is reported as absent, while a part is simply empty. A caller of
  // ReadPart therefore cannot tell a missing part from one with a count of 0.
  EXPECT_EQ(reader->ReadNumber(), std::nullopt);
  EXPECT_EQ(reader->ReadPart(), Names{});
}

TEST_F(OptionsFileTest, OpeningFailsForAMissingFileOrAFolder) {
  std::filesystem::create_directory(PathOf("folder.cfg"));
  EXPECT_EQ(OptionsFileReader::Open(PathOf("missing.cfg")), nullptr);
  EXPECT_EQ(OptionsFileReader::Open(PathOf("folder.cfg")), nullptr);
  EXPECT_EQ(OptionsFileWriter::Create(PathOf("missing/x.cfg")), nullptr);
  // An empty file opens, and the lack of data shows at the first read. That keeps it apart from a
  // missing file, where there is no reader at all.
  WriteFile("empty.cfg", "");
  std::unique_ptr<OptionsFileReader> empty = OptionsFileReader::Open(PathOf("empty.cfg"));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->ReadNumber(), std::nullopt);
}

}  // namespace
