#include "ui/vl_dialog.h"

#include <optional>
#include <vector>

#include "kit/command_line.h"
#include "kit/platform.h"
#include "resources/resources.h"
#include "resources/string_ids.h"

using namespace view_log_ids;

namespace {

constexpr int kCannotExecute = 10015;
constexpr int kErrorCaption = 10011;
constexpr unsigned kFirstSuccessfulStart = 32;
constexpr const char* kTextViewer = "xdg-open";

// Characters that split a word or mean something to a shell; a name holding one is quoted so
// that the command line gives it back as one word.
constexpr const char* kNeedsQuoting = " \t\n'\"\\$`;&|<>()*?[]#~!{}";

std::string ShellWord(const std::string& name) {
  if (!name.empty() && name.find_first_of(kNeedsQuoting) == std::string::npos) return name;
  std::string quoted = "'";
  for (char c : name) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// The program a command line starts, its first word; empty for an empty line.
std::string ProgramOf(const std::string& commandLine) {
  const std::vector<std::string> words = kit::SplitCommandLine(commandLine);
  return words.empty() ? std::string() : words.front();
}

bool IsTextViewer(const std::string& program) {
  const size_t slash = program.rfind('/');
  return program.substr(slash == std::string::npos ? 0 : slash + 1) == kTextViewer;
}

// A program that is not there is named, with what would bring it; any other failure keeps the
// message of old.
std::string StartFailure(unsigned result, const std::string& commandLine) {
  const std::string program = ProgramOf(commandLine);
  if (result != kit::kProgramNotFound || program.empty()) return res::String(kCannotExecute);
  return res::String(res::kStrProgramNotFound) + program +
         res::String(res::kStrProgramNotFoundEnd) +
         res::String(IsTextViewer(program) ? res::kStrInstallXdgUtils : res::kStrCheckProgramName);
}

kit::OpenFileRequest ViewerRequest() {
  kit::OpenFileRequest request;
  request.title = "Kormidex: Specify Viewer";
  request.initialName = "*";
  request.filters = {{"Programs (*)", "*"}, {"All (*.*)", "*.*"}};
  return request;
}

}  // namespace

VlDialog::VlDialog(kit::Window* parent, const std::string& logName)
    : kit::FormDialog(parent, res::Dialog(kTemplate)),
      commandLine(std::string(kTextViewer) + " " + ShellWord(logName)),
      logName(logName) {
  CommandLineField().Bind(&commandLine);
}

int VlDialog::Command(int id) {
  switch (id) {
    case kAccept: Accept(); return 1;
    case kBrowse: Browse(); return 1;
    case kCancel: Cancel(); return 1;
    default: return 0;
  }
}

void VlDialog::Accept() {
  CommandLineField().StoreData();
  execResult = kit::ThePlatform().StartProgram(commandLine);
  if (execResult < kFirstSuccessfulStart) {
    kit::ThePlatform().MessageBox(StartFailure(execResult, commandLine), res::String(kErrorCaption),
                                  kit::Buttons::Ok, kit::Icon::Exclamation);
    accepted = 0;
    return;
  }
  accepted = 1;
  Shutdown();
}

void VlDialog::Browse() {
  std::optional<std::string> viewer = kit::ThePlatform().OpenFileForm(ViewerRequest());
  if (viewer && !viewer->empty()) commandLine = ShellWord(*viewer) + " " + ShellWord(logName);
  CommandLineField().LoadData();
}

void VlDialog::Cancel() {
  accepted = 0;
  Shutdown();
}
