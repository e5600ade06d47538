#pragma once

#include <string>

#include "kit/edit_box.h"
#include "kit/form_dialog.h"
#include "kit/window.h"
#include "resources/ids/view_log_dialog_ids.h"

// VlDialog ("View Log", template 1800) asks for the command line of a viewer or editor,
// proposes the system's text viewer on the log, and starts the command. A command that cannot
// be started is reported (a program that is not there by its name, with what to install for
// the proposed viewer) and the dialog stays open for a correction. Moving the main window
// behind the viewer is left to the caller, which reads Accepted().
class VlDialog : public kit::FormDialog {
 public:
  VlDialog(kit::Window* parent, const std::string& logName);

  const std::string& CommandLine() const { return commandLine; }
  const std::string& LogName() const { return logName; }
  unsigned ExecResult() const { return execResult; }
  // 1 when the viewer was started and the dialog closed.
  int Accepted() const { return accepted; }

  // Handles Accept, Browse and Cancel (1); 0 for any other command.
  int Command(int id) override;

 private:
  void Accept();
  void Browse();
  void Cancel() override;
  kit::EditBox& CommandLineField() { return Get<kit::EditBox>(view_log_ids::kCommandLineField); }

  std::string commandLine;
  std::string logName;
  unsigned execResult = 0;
  int accepted = 0;
};
