// The result files through the main dialog: choosing and opening them, and what a run writes
// to the output, dup and log files.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "resources/ids/main_dialog_ids.h"
#include "resources/ids/review_dialog_ids.h"
#include "resources/ids/view_log_dialog_ids.h"
#include "support/run_fixture.h"
#include "ui/dup_pref_dlg.h"

namespace {

// Answers for forms and dialogs are queued on the scripted platform before the click or run that
// asks for them. The result files are read back from the test folder afterwards and compared with
// their whole expected text.
class ResultFilesTest : public RunFixture {
 protected:
  // Makes the output file enabled under the name `name` of the test folder.
  void ChooseOutput(const std::string& name) {
    // The name has to be queued first, because the click opens the save form and takes its answer
    // from the queue.
    platform.QueueSaveFile(PathOf(name));
    Dialog().Click(main_ids::kOutputChange);
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller goes on
    // and reports its own failures as well.
    ASSERT_TRUE(Dialog().OutputEnabled()) << MessageTexts();
  }

  // The log after its header, whose shape is checked on the way: the input's name, then the
  // date as MM/DD/YYYY and the time as HH:MM.
  std::string LogBody(const std::string& inputName = "list.txt") {
    const std::string log = ReadFile("KORMIDEX.LOG");
    const std::string first = "Kormidex log for file: " + PathOf(inputName) + "\nDATE:  ";
    // A 9 stands for any digit and every other character for itself, so the check does not depend
    // on the clock.
    const std::string shape = "99/99/9999 \t TIME:  99:99\n";
    EXPECT_EQ(log.substr(0, first.size()), first);
    // The marker makes a comparison with an expected body fail. Without this return the loop would
    // index past the end of a short log, and the last substr could throw.
    if (log.size() < first.size() + shape.size()) return "(no header)";
    for (size_t k = 0; k < shape.size(); ++k) {
      const char c = log[first.size() + k];
      // std::isdigit is undefined for negative values, which a plain char may hold, hence the
      // cast.
      const bool fits =
          shape[k] == '9' ? std::isdigit(static_cast<unsigned char>(c)) != 0 : c == shape[k];
      EXPECT_TRUE(fits) << "header character " << k
                        << " of the date line: " << log.substr(first.size());
    }
    return log.substr(first.size() + shape.size());
  }

  // Builds the expected text of one log entry. Both address texts must bring their own trailing
  // line breaks, since only the partner's gets one more here. The numbers are the addresses'
  // places in the list, counted from 1: with removed 3, partner 1 and partnerRemoved false, the
  // headings read "Removed (#3)" and "Kept (#1)". With partnerRemoved true the second heading
  // reads "and (#1)" instead.
  static std::string Entry(long removed, const std::string& removedText, bool partnerRemoved,
                           long partner, const std::string& partnerText, const std::string& match) {
    return (std::string(50, '=') + "\n-------------------- Removed (#" + std::to_string(removed) +
            ") --------------------\n" + removedText +
            (partnerRemoved ? "     ----------------- and (#" : "     ---------------- Kept (#") +
            std::to_string(partner) + ") ---------------   \n" + partnerText + "\n" + match +
            "\n\n");
  }

  // Compares whole texts, so a message that merely contains the text is not found. Returns null
  // when there is none, which callers must check before they read its caption or icon.
  const kit::ScriptedPlatform::MessageRecord* MessageWith(const std::string& text) const {
    for (const auto& message : platform.Messages()) {
      if (message.text == text) return &message;
    }
    return nullptr;
  }
};

TEST_F(ResultFilesTest, KeptAddressesGoToTheOutputAndRemovedOnesToTheDupFileAndTheLog) {
  OpenList({"ANN SMITH MAIN", "BOB JONES HILL", "ANN SMITH MAIN", "CAT KING ROAD", "DAN LEE WAY"});
  ChooseOutput("out.txt");
  // Keeping the lowest settles the pair of addresses 1 and 3 by removing 3. No review dialog is
  // queued here to answer for it.
  Dialog().DupPrefDialog().SetMode(DupPrefMode::DP_KEEP_LOWEST);
  Run();
  // DAN LEE WAY is last in the list and ends with a single line break. The addresses before it
  // carry along the blank line that parted them from the next one.
  EXPECT_EQ(ReadFile("out.txt"),
            ("ANN SMITH MAIN\n\nBOB JONES HILL\n\nCAT KING ROAD\n\nDAN LEE WAY\n"));
  EXPECT_EQ(ReadFile("KORMIDEX.DUP"), ("ANN SMITH MAIN\n\n"));
  EXPECT_EQ(LogBody(), Entry(3, "ANN SMITH MAIN\n\n", false, 1, "ANN SMITH MAIN\n\n",
                             "100% Match On Words: ANN, SMITH, MAIN"));
}

TEST_F(ResultFilesTest, KeepNeitherPutsBothIntoTheDupFileAndLogsThePairOnce) {
  OpenList({"ANN SMITH MAIN", "BOB JONES HILL", "ANN SMITH MAIN ST", "CAT KING ROAD"});
  ChooseOutput("out.txt");
  // No removal mode is set, so the pair comes up in the review dialog, and this handler answers it
  // during the run.
  platform.QueueModal(review_ids::kTemplate,
                      [](kit::DialogFrame& review) { review.Click(review_ids::kKeepNeither); });
  Run();
  EXPECT_EQ(ReadFile("out.txt"), ("BOB JONES HILL\n\nCAT KING ROAD\n"));
  EXPECT_EQ(ReadFile("KORMIDEX.DUP"), ("ANN SMITH MAIN\n\nANN SMITH MAIN ST\n\n"));
  // One entry covers both removed addresses, 1 and 3. The extra word ST in the second is not
  // listed and does not lower the percentage.
  EXPECT_EQ(LogBody(), Entry(1, "ANN SMITH MAIN\n\n", true, 3, "ANN SMITH MAIN ST\n\n",
                             "100% Match On Words: ANN, SMITH, MAIN"));
}

TEST_F(ResultFilesTest, KeepBothWritesBothToTheOutputAndNothingToTheLog) {
  OpenList({"ANN SMITH MAIN", "ANN SMITH MAIN", "BOB JONES HILL"});
  ChooseOutput("out.txt");
  platform.QueueModal(review_ids::kTemplate,
                      [](kit::DialogFrame& review) { review.Click(review_ids::kKeepBoth); });
  Run();
  EXPECT_EQ(ReadFile("out.txt"), ("ANN SMITH MAIN\n\nANN SMITH MAIN\n\nBOB JONES HILL\n"));
  EXPECT_EQ(ReadFile("KORMIDEX.DUP"), "");
  // An empty body means that the log holds its header and nothing after it.
  EXPECT_EQ(LogBody(), "");
}

TEST_F(ResultFilesTest, WithoutAnOutputFileOnlyRemovedAddressesAreWrittenAndStillLogged) {
  OpenList({"ANN SMITH MAIN", "ANN SMITH MAIN", "BOB JONES HILL"});
  Dialog().MenuCommand(main_ids::kEnableOutput);  // opening a text list enabled it
  // The menu command toggles, so this makes sure that it switched the output off and not on.
  ASSERT_FALSE(Dialog().OutputEnabled());
  Dialog().DupPrefDialog().SetMode(DupPrefMode::DP_KEEP_HIGHEST);
  Run();
  EXPECT_EQ(ReadFile("KORMIDEX.DUP"), ("ANN SMITH MAIN\n\n"));
  // Keeping the highest turns the entry round: address 1 is removed and address 2 is named as
  // kept.
  EXPECT_EQ(LogBody(), Entry(1, "ANN SMITH MAIN\n\n", false, 2, "ANN SMITH MAIN\n\n",
                             "100% Match On Words: ANN, SMITH, MAIN"));
}

TEST_F(ResultFilesTest, TheOutputOfAListIsAListOfTheSameLayoutHoldingTheKeptAddresses) {
  struct Case {
    const char* name;
    // With 0, blank lines part the addresses. With 3, every three lines make one address, so the
    // empty third line belongs to it.
    int linesPerAddress;
    std::string list;
    std::string output;
  } cases[] = {
      // Each address keeps the blank lines and blanks that follow it in the input.
      {"blank lines", 0, "ANN SMITH\n1 MAIN\n\n\n  \nANN SMITH\n1 MAIN\n\nBOB JONES\nHILL",
       "ANN SMITH\n1 MAIN\n\n\n  \nBOB JONES\nHILL"},
      {"three lines", 3, "ANN SMITH\n1 MAIN\n\nANN SMITH\n1 MAIN\n\nBOB JONES\nHILL\n\n",
       "ANN SMITH\n1 MAIN\n\nBOB JONES\nHILL\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(std::string(c.name) + ".txt", c.list);
    OpenText(std::string(c.name) + ".txt", c.linesPerAddress);
    ASSERT_TRUE(Dialog().InputReady()) << MessageTexts();
    ChooseOutput(std::string(c.name) + ".out");
    Dialog().DupPrefDialog().SetMode(DupPrefMode::DP_KEEP_LOWEST);
    Run();
    // In the blank-line case the first address keeps its three line breaks and the line of blanks,
    // while the second goes together with its own blank line. The output therefore still ends at
    // HILL without a line break.
    EXPECT_EQ(ReadFile(std::string(c.name) + ".out"), c.output);
    // Read back with the same layout, the output holds the two kept addresses.
    OpenText(std::string(c.name) + ".out", c.linesPerAddress);
    EXPECT_EQ(Dialog().AddressCount(), 2);
  }
}

// The input is checked at every block: one cut short before the run, or grown during its first
// block of four, stops the run with the message; the blocks written before stay written.
TEST_F(ResultFilesTest, AnInputThatChangedAfterCountingStopsTheRunWithItsMessage) {
  // No address repeats, and with blocks of four the first block ends at DAN LEE WAY, leaving EVE
  // FOX LANE and FAY GOLD PARK for the second.
  const std::vector<std::string> six = {"ANN SMITH MAIN", "BOB JONES HILL", "CAT KING ROAD",
                                        "DAN LEE WAY",    "EVE FOX LANE",   "FAY GOLD PARK"};
  struct Case {
    const char* name;
    bool duringTheRun;
    // What the output file holds once the run has stopped.
    std::string kept;
  } cases[] = {
      {"cut short before", false, ""},
      {"grown during the first block", true,
       "ANN SMITH MAIN\n\nBOB JONES HILL\n\nCAT KING ROAD\n\nDAN LEE WAY\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenList(six);
    // This must follow OpenList: six addresses have been counted by then, and the file now holds
    // two.
    if (!c.duringTheRun) WriteFile("list.txt", "ANN SMITH MAIN\n\nBOB JONES HILL\n");
    ChooseOutput("out.txt");
    Dialog().DupPrefDialog().SetMode(DupPrefMode::DP_KEEP_LOWEST);
    // A message left from the case before would otherwise satisfy the search below.
    platform.ClearMessages();
    // The hook refers to the current case, so each turn sets it anew.
    platform.SetDrainHook([&](int drain) {
      if (c.duringTheRun && drain == 1) {
        // The six addresses are written again unchanged with a seventh behind them, so the file
        // differs only in having grown.
        WriteFile("list.txt", address_lists::BlankLineList(six) + "\nGUS HILL\n");
      }
    });
    Dialog().Click(main_ids::kBeginButton);
    EXPECT_NE(MessageWith(res::String(res::kStrInputChanged)), nullptr) << MessageTexts();
    EXPECT_EQ(Summary(), nullptr);
    // The text for the grown file ends with a blank line, because DAN LEE WAY is not the last
    // address of that list.
    EXPECT_EQ(ReadFile("out.txt"), c.kept);
  }
}

TEST_F(ResultFilesTest, LogShowsTheTruncatedPercentageAndWrapsItsWords) {
  // Seven of ten words shared: the float ratio lies just below 0.7.
  const std::string seven = "A1 B1 C1 D1 E1 F1 G1";
  // 7 / 10 as a float is about 0.69999999, so the percentage is just under 70 and is cut to 69,
  // not rounded.
  OpenList({seven + " H1 I1 J1", seven + " H2 I2 J2"});
  Dialog().DupPrefDialog().SetMode(DupPrefMode::DP_KEEP_LOWEST);
  Run();
  // The line breaks around the text pin both ends: the line starts with 69%, and none of the
  // unshared words follows G1.
  EXPECT_NE(LogBody().find(("\n69% Match On Words: A1, B1, C1, D1, E1, F1, G1\n\n")),
            std::string::npos)
      << LogBody();

  // Twenty-seven one-character words: the 27th begins a new line.
  const std::string many = "A B C D E F G H I J K L M N O P Q R S T U V W X Y Z 1";
  OpenList({many, many});
  Dialog().DupPrefDialog().SetMode(
      DupPrefMode::DP_KEEP_LOWEST);  // every run ends with manual removal
  Run();
  // Each word takes three characters with its comma and blank, so the 26 letters fill 78. The
  // break comes after the blank behind Z, and the last word has no comma.
  EXPECT_NE(LogBody().find(("100% Match On Words: A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, "
                            "Q, R, S, T, U, V, W, X, Y, Z, \n1\n\n")),
            std::string::npos)
      << LogBody();
}

TEST_F(ResultFilesTest, AFailedWriteIsReportedOnceAndStopsTheRun) {
  // Opening this Linux device succeeds, but writing to it fails as on a full disk.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  OpenList({"ANN SMITH MAIN", "ANN SMITH MAIN", "BOB JONES HILL", "CAT KING ROAD", "DAN LEE WAY"});
  // ChooseOutput would put the test folder before the name, so the device is queued directly.
  platform.QueueSaveFile("/dev/full");
  Dialog().Click(main_ids::kOutputChange);
  Dialog().DupPrefDialog().SetMode(DupPrefMode::DP_KEEP_LOWEST);
  Run();
  int reports = 0;
  for (const auto& message : platform.Messages()) {
    // Other messages of the run are passed over; only reports of the failed write are counted and
    // checked.
    if (message.text != "Error writing to file /dev/full") continue;
    ++reports;
    EXPECT_EQ(message.caption, "Kormidex:  Error");
    EXPECT_EQ(message.icon, kit::Icon::Exclamation);
    EXPECT_EQ(message.buttons, kit::Buttons::Ok);
  }
  EXPECT_EQ(reports, 1) << MessageTexts();
  EXPECT_TRUE(Dialog().StopRequested());
  EXPECT_EQ(Summary(), nullptr) << "a failed run shows no summary";
  EXPECT_EQ(ReadFile("KORMIDEX.DUP"), ("ANN SMITH MAIN\n\n")) << "what was written stays";
}

// One message names the file, the system's reason and the folder it was to be made in.
TEST_F(ResultFilesTest, AFileThatCannotBeCreatedIsReportedAndDisabled) {
  struct Case {
    // The button and the getters of one result file. Member function pointers let one loop check
    // all three files.
    int button;
    bool (KormidexDlg::*enabled)() const;
    const std::string& (KormidexDlg::*name)() const;
  } cases[] = {
      {main_ids::kOutputChange, &KormidexDlg::OutputEnabled, &KormidexDlg::OutputFileName},
      {main_ids::kDupChange, &KormidexDlg::DupEnabled, &KormidexDlg::DupFileName},
      {main_ids::kLogChange, &KormidexDlg::LogEnabled, &KormidexDlg::LogFileName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Exactly one message is expected for each click, so those of the turn before have to go.
    platform.ClearMessages();
    const std::string name = PathOf("no/such/folder/file.txt");
    platform.QueueSaveFile(name);
    Dialog().Click(c.button);
    // This has to be an ASSERT, since the next line would index an empty list if no message came.
    ASSERT_EQ(platform.Messages().size(), 1u) << MessageTexts();
    const auto& message = platform.Messages()[0];
    EXPECT_EQ(message.text, "Cannot create " + name + ": no such file or directory in " +
                                PathOf("no/such/folder") + ".");
    EXPECT_EQ(message.caption, "Kormidex:  Error");
    EXPECT_EQ(message.icon, kit::Icon::Warning);
    EXPECT_FALSE((Dialog().*c.enabled)());
    // A failed creation clears the name, whereas cancelling the save form keeps it, as the next
    // test shows.
    EXPECT_EQ((Dialog().*c.name)(), "");
  }
}

TEST_F(ResultFilesTest, CancellingTheSaveFormDisablesTheFileAndKeepsItsName) {
  const std::string logName = Dialog().LogFileName();
  // An empty optional plays the user cancelling the form.
  platform.QueueSaveFile(std::nullopt);
  Dialog().Click(main_ids::kLogChange);
  EXPECT_FALSE(Dialog().LogEnabled());
  EXPECT_EQ(Dialog().LogFileName(), logName);
  ASSERT_EQ(platform.SaveRequests().size(), 1u);
  EXPECT_EQ(platform.SaveRequests()[0].title, "Kormidex: Save Log To File");
  // The form proposes the name that the file already has.
  EXPECT_EQ(platform.SaveRequests()[0].initialName, logName);
}

TEST_F(ResultFilesTest, ReplaceAnsweredNoAsksForAnotherName) {
  struct Case {
    const char* name;
    // The question about replacing and the save form can have different titles, as they do for the
    // dup file.
    const char* replaceTitle;
    const char* formTitle;
  } cases[] = {
      {"KORMIDEX.LOG", "Kormidex: Save Log To File", "Kormidex: Save Log To File"},
      {"KORMIDEX.DUP", "Kormidex: Save To File", "Kormidex: Save Dups To File"},
  };
  OpenList({"ANN SMITH MAIN", "BOB JONES HILL"});
  WriteFile("KORMIDEX.LOG", "old log");
  WriteFile("KORMIDEX.DUP", "old dups");
  // Every question about an existing file gets No. Plain notices get Ok, and other questions get
  // No too.
  platform.SetAnswerer([](const kit::ScriptedPlatform::MessageRecord& message) {
    if (message.text.find("already exists") != std::string::npos) return kit::Answer::No;
    return message.buttons == kit::Buttons::Ok ? kit::Answer::Ok : kit::Answer::No;
  });
  // The forms take the names in queue order, log before dup. The titles checked below prove that
  // the run asks in this order.
  platform.QueueSaveFile(PathOf("other.log"));
  platform.QueueSaveFile(PathOf("other.dup"));
  Run();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto* question =
        MessageWith(PathOf(c.name) + "\nThis file already exists.\n\nReplace existing file?");
    ASSERT_NE(question, nullptr) << MessageTexts();
    EXPECT_EQ(question->caption, c.replaceTitle);
    EXPECT_EQ(question->buttons, kit::Buttons::YesNo);
    EXPECT_EQ(question->icon, kit::Icon::Warning);
  }
  ASSERT_EQ(platform.SaveRequests().size(), 2u);
  EXPECT_EQ(platform.SaveRequests()[0].title, cases[0].formTitle);
  EXPECT_EQ(platform.SaveRequests()[1].title, cases[1].formTitle);
  // Answering No must leave the old files untouched, not emptied by an early opening.
  EXPECT_EQ(ReadFile("KORMIDEX.LOG"), "old log");
  EXPECT_EQ(ReadFile("KORMIDEX.DUP"), "old dups");
  EXPECT_EQ(Dialog().LogFileName(), PathOf("other.log"));
  EXPECT_NE(ReadFile("other.log").find("Kormidex log for file: "), std::string::npos);
}

TEST_F(ResultFilesTest, TheInputsOwnNameIsRefusedAndTheInputLeftAlone) {
  OpenList({"ANN SMITH MAIN", "BOB JONES HILL"});
  // Read before the click, because opening the list for writing would destroy what the comparison
  // needs.
  const std::string list = ReadFile("list.txt");
  platform.QueueSaveFile(PathOf("list.txt"));
  Dialog().Click(main_ids::kOutputChange);
  EXPECT_NE(MessageWith("Input file and Output file must be different."), nullptr)
      << MessageTexts();
  EXPECT_FALSE(Dialog().OutputEnabled());
  EXPECT_FALSE(Dialog().HasOutputFile());
  EXPECT_EQ(ReadFile("list.txt"), list);
}

TEST_F(ResultFilesTest, ALogOpenedBeforeAnyInputNamesNoFile) {
  platform.QueueSaveFile(PathOf("early.log"));
  Dialog().Click(main_ids::kLogChange);
  ASSERT_TRUE(Dialog().HasLogFile());
  // The second change is there to close early.log, so that its header can be read back.
  platform.QueueSaveFile(PathOf("later.log"));
  Dialog().Click(main_ids::kLogChange);  // closes early.log before asking again
  const std::string log = ReadFile("early.log");
  // The fixed words with their blank take 23 characters. The line break and the D of DATE make 25,
  // so a file name would show up between them.
  EXPECT_EQ(log.substr(0, 25), "Kormidex log for file: \nD");
}

TEST_F(ResultFilesTest, ViewLogStartsTheViewerOnTheLogAsItIsNamed) {
  // Set only by the handler, so it proves that the viewer dialog really came up.
  bool shown = false;
  platform.QueueModal(view_log_ids::kTemplate, [&shown](kit::DialogFrame& viewer) {
    shown = true;
    viewer.Click(view_log_ids::kAccept);
  });
  Dialog().MenuCommand(main_ids::kViewLog);
  EXPECT_TRUE(shown);
  ASSERT_EQ(platform.StartedPrograms().size(), 1u);
  // The log's name goes to the started program as its last argument, exactly as the dialog holds
  // it.
  EXPECT_EQ(platform.StartedPrograms()[0].back(), Dialog().LogFileName());
}

}  // namespace
