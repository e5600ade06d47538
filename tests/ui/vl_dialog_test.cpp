/*
 * Tests a dialog that proposes a command line for viewing a log, lets the user edit it or browse
 * for another program, and starts it on accept. The command line exists twice, as the stored
 * string and as the text of the edit field: typing changes the field, and accepting takes the
 * typed text over into the stored string. The scripted platform plays the system, so start
 * results, file choices and modal scripts have to be set before the action that uses them.
 * Afterwards the tests read the outcome from the dialog and from the messages and argument lists
 * the platform recorded.
 */
#include "ui/vl_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/command_line.h"
#include "kit/edit_box.h"
#include "resources/ids/view_log_dialog_ids.h"
#include "widget_test_platform.h"

namespace {

using Words = std::vector<std::string>;

// Nothing in this path needs quoting, so it stands bare in the expected command lines.
const char* const kLog = "/tmp/lists/run.log";

class VlDialogTest : public ui_test::WidgetTest {
 protected:
  // Reads the control itself, so a test can tell the visible text from the stored command line.
  std::string FieldText(VlDialog& dialog) {
    return dialog.Get<kit::EditBox>(view_log_ids::kCommandLineField).Text();
  }
  // Runs the dialog modally with `script` as the user.
  void RunWith(VlDialog& dialog, kit::ScriptedPlatform::ModalHandler script) {
    // Queued first because RunModal does not return until the dialog's run is over.
    platform.QueueModal(view_log_ids::kTemplate, std::move(script));
    dialog.RunModal();
  }
};

TEST_F(VlDialogTest, ProposesTheTextViewerOnTheLogAsOneArgument) {
  // A name with a space, quote, backslash or shell character is put in single quotes, where all of
  // these but the single quote itself are literal. For a single quote the quoting is closed, an
  // escaped quote added and the quoting reopened, so ann's becomes 'ann'\''s'.
  struct Case {
    const char* logName;
    const char* commandLine;
  } cases[] = {
      {"/tmp/lists/run.log", "xdg-open /tmp/lists/run.log"},
      {"RUN.LOG", "xdg-open RUN.LOG"},
      {"/tmp/my lists/run.log", "xdg-open '/tmp/my lists/run.log'"},
      {"/tmp/ann's/run.log", "xdg-open '/tmp/ann'\\''s/run.log'"},
      {"/tmp/$HOME;x/run.log", "xdg-open '/tmp/$HOME;x/run.log'"},
      {"/tmp/a\"b\\c.log", "xdg-open '/tmp/a\"b\\c.log'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logName);
    VlDialog dialog(nullptr, c.logName);
    EXPECT_EQ(dialog.CommandLine(), c.commandLine);
    EXPECT_EQ(FieldText(dialog), c.commandLine);
    // Splitting must give back exactly two words. Unquoted, the name with a space in "my lists"
    // would come out as two arguments and make three.
    EXPECT_EQ(kit::SplitCommandLine(dialog.CommandLine()), (Words{"xdg-open", c.logName}));
    EXPECT_EQ(dialog.LogName(), c.logName);
    EXPECT_EQ(dialog.Accepted(), 0);
    EXPECT_EQ(dialog.Caption(), "View Log");
  }
}

TEST_F(VlDialogTest, StartThatFailsIsReportedAndTheDialogStaysOpen) {
  platform.SetStartSucceeds(false);
  VlDialog dialog(nullptr, kLog);
  RunWith(dialog, [&](kit::DialogFrame& shown) {
    shown.Get<kit::EditBox>(view_log_ids::kCommandLineField)
        .TextEditedByUser("noviewer /tmp/lists/run.log");
    // The 1 says that the click was handled, not that the program started.
    EXPECT_EQ(shown.Click(view_log_ids::kAccept), 1);
    EXPECT_TRUE(shown.InModalLoop()) << "the user may correct the command";
    EXPECT_TRUE(shown.IsVisible());
    EXPECT_EQ(dialog.Accepted(), 0);
    // Results below 32 are failures; the test of a successful start expects 32 or more.
    EXPECT_LT(dialog.ExecResult(), 32u);
    // The typed text is stored even though the start failed, so the user can correct it.
    EXPECT_EQ(dialog.CommandLine(), "noviewer /tmp/lists/run.log");
    // The failed start left the modal loop running, so the script has to end it.
    shown.Click(view_log_ids::kCancel);
  });
  ASSERT_EQ(platform.Messages().size(), 1u);
  const auto& message = platform.Messages()[0];
  EXPECT_EQ(message.text, "Cannot execute command.  Unable to Display Log File");
  EXPECT_EQ(message.caption, "Kormidex:  Error");
  EXPECT_EQ(message.icon, kit::Icon::Exclamation);
  EXPECT_EQ(message.buttons, kit::Buttons::Ok);
  // A start that fails is still recorded, with the arguments already split.
  EXPECT_EQ(platform.StartedPrograms(), (std::vector<Words>{{"noviewer", "/tmp/lists/run.log"}}));
  EXPECT_EQ(dialog.Accepted(), 0);
}

TEST_F(VlDialogTest, AProgramThatIsNotThereIsNamedWithWhatToDo) {
  const std::string installXdgUtils =
      ": there is no such program.\n\nxdg-open comes with the package xdg-utils.  Install "
      "xdg-utils, or enter the command line of another viewer or editor.";
  struct Case {
    const char* commandLine;
    const char* missing;  // the program the system lacks
    std::string message;
  };
  // The xdg-utils advice is given for the bare name and for the full path of xdg-open; another
  // program gets the advice to check its name or browse. A quoted name with a space is one
  // program, and the message names it without the quotes.
  const Case cases[] = {
      {"", "", "Cannot execute command.  Unable to Display Log File"},
      {"xdg-open /tmp/lists/run.log", "xdg-open", "Cannot start xdg-open" + installXdgUtils},
      {"/usr/bin/xdg-open run.log", "/usr/bin/xdg-open",
       "Cannot start /usr/bin/xdg-open" + installXdgUtils},
      {"'my viewer' run.log", "my viewer",
       "Cannot start my viewer: there is no such program.\n\nCheck the program's name, or choose "
       "the "
       "viewer or editor with Browse."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine);
    // Messages pile up on the platform across rows, and each row expects exactly one.
    platform.ClearMessages();
    platform.SetProgramMissing(c.missing);
    VlDialog dialog(nullptr, kLog);
    RunWith(dialog, [&c](kit::DialogFrame& shown) {
      shown.Get<kit::EditBox>(view_log_ids::kCommandLineField).TextEditedByUser(c.commandLine);
      shown.Click(view_log_ids::kAccept);
      EXPECT_TRUE(shown.InModalLoop());
      shown.Click(view_log_ids::kCancel);
    });
    EXPECT_EQ(dialog.ExecResult(), kit::kProgramNotFound);
    ASSERT_EQ(platform.Messages().size(), 1u);
    EXPECT_EQ(platform.Messages()[0].text, c.message);
    EXPECT_EQ(platform.Messages()[0].caption, "Kormidex:  Error");
  }
  // Unlike a start that fails, a program that is not found leaves no record of a start.
  EXPECT_TRUE(platform.StartedPrograms().empty());
}

TEST_F(VlDialogTest, StartThatSucceedsRunsTheTypedCommandAndCloses) {
  VlDialog dialog(nullptr, kLog);
  RunWith(dialog, [](kit::DialogFrame& shown) {
    shown.Get<kit::EditBox>(view_log_ids::kCommandLineField)
        .TextEditedByUser("less -N '/tmp/my lists/run.log'");
    shown.Click(view_log_ids::kAccept);
    EXPECT_FALSE(shown.InModalLoop());
  });
  // The quotes group the path into one argument and are gone from the list, while the stored
  // command line keeps them as typed.
  EXPECT_EQ(platform.StartedPrograms(),
            (std::vector<Words>{{"less", "-N", "/tmp/my lists/run.log"}}));
  EXPECT_EQ(dialog.Accepted(), 1);
  EXPECT_GE(dialog.ExecResult(), 32u);
  EXPECT_EQ(dialog.CommandLine(), "less -N '/tmp/my lists/run.log'");
  EXPECT_FALSE(dialog.IsVisible());
  EXPECT_TRUE(platform.Messages().empty());
}

TEST_F(VlDialogTest, BrowseProposesTheChosenProgramOnTheLog) {
  // Program and log are quoted independently: a space in the program's path puts quotes around
  // that word only.
  struct Case {
    const char* chosen;
    const char* commandLine;
  } cases[] = {
      {"/opt/ed/ed", "/opt/ed/ed /tmp/lists/run.log"},
      {"/opt/my tools/ed", "'/opt/my tools/ed' /tmp/lists/run.log"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    platform.QueueOpenFile(c.chosen);
    VlDialog dialog(nullptr, kLog);
    // Browse is called directly, without a modal loop; 1 means the command was handled.
    EXPECT_EQ(dialog.Command(view_log_ids::kBrowse), 1);
    EXPECT_EQ(dialog.CommandLine(), c.commandLine);
    EXPECT_EQ(FieldText(dialog), c.commandLine);
    EXPECT_EQ(kit::SplitCommandLine(dialog.CommandLine()), (Words{c.chosen, kLog}));
  }
  // One request for each of the two rows, as the platform keeps them across dialogs.
  ASSERT_EQ(platform.OpenRequests().size(), 2u);
  const kit::OpenFileRequest& request = platform.OpenRequests()[0];
  EXPECT_EQ(request.title, "Kormidex: Specify Viewer");
  EXPECT_EQ(request.initialName, "*");
  EXPECT_EQ(request.filters,
            (std::vector<kit::FileFilter>{{"Programs (*)", "*"}, {"All (*.*)", "*.*"}}));
}

TEST_F(VlDialogTest, BrowseThenAcceptStartsTheChosenProgram) {
  platform.QueueOpenFile("/opt/ed/ed");
  VlDialog dialog(nullptr, kLog);
  RunWith(dialog, [](kit::DialogFrame& shown) {
    shown.Click(view_log_ids::kBrowse);
    EXPECT_TRUE(shown.InModalLoop()) << "Browse leaves the dialog open";
    shown.Click(view_log_ids::kAccept);
  });
  // The command line set by Browse is started as it stands, with no typing in between.
  EXPECT_EQ(platform.StartedPrograms(), (std::vector<Words>{{"/opt/ed/ed", kLog}}));
  EXPECT_EQ(dialog.Accepted(), 1);
}

TEST_F(VlDialogTest, CancelledBrowseShowsTheStoredCommandLineAgain) {
  // An empty optional is the user cancelling the file dialog.
  platform.QueueOpenFile(std::nullopt);
  VlDialog dialog(nullptr, kLog);
  // This text reaches the field but not the stored command line, so the cancelled Browse replaces
  // it with the stored one and the typing is lost.
  dialog.Get<kit::EditBox>(view_log_ids::kCommandLineField).TextEditedByUser("half typed");
  dialog.Command(view_log_ids::kBrowse);
  EXPECT_EQ(dialog.CommandLine(), "xdg-open /tmp/lists/run.log");
  EXPECT_EQ(FieldText(dialog), "xdg-open /tmp/lists/run.log");
}

TEST_F(VlDialogTest, CancelClosesWithoutStartingAnything) {
  VlDialog dialog(nullptr, kLog);
  RunWith(dialog, [](kit::DialogFrame& shown) { shown.Click(view_log_ids::kCancel); });
  EXPECT_EQ(dialog.Accepted(), 0);
  EXPECT_FALSE(dialog.InModalLoop());
  EXPECT_FALSE(dialog.IsVisible());
  EXPECT_TRUE(platform.StartedPrograms().empty());
  EXPECT_TRUE(platform.Messages().empty());
}

TEST_F(VlDialogTest, OtherCommandsAreNotHandled) {
  VlDialog dialog(nullptr, kLog);
  // 0 means not handled. The form's general OK id is not this dialog's accept button, and the edit
  // field's id is no command either.
  EXPECT_EQ(dialog.Command(kit::FormDialog::kOk), 0);
  EXPECT_EQ(dialog.Command(view_log_ids::kCommandLineField), 0);
  EXPECT_TRUE(platform.StartedPrograms().empty());
}

}  // namespace
