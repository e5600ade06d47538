#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/platform.h"

// XrFileSaveAsForm asks the user for the name of a file to be written: it builds the save-file
// request from a title, a proposed name or pattern and the filters, runs the form at once in
// its constructor and keeps the outcome. Deciding what to do with the name is the caller's; a
// cancelled form leaves the caller's previous name in force.
class XrFileSaveAsForm {
 public:
  // defaultName: a proposed file name, a pattern such as "*.log", or none. filters: pairs of
  // description and pattern; none gives the single pair "All Files (*.*)".
  XrFileSaveAsForm(const std::string& title, const std::optional<std::string>& defaultName,
                   const std::vector<kit::FileFilter>& filters = {});

  // The request the constructor runs: filters, initial name and default extension follow from
  // the arguments; the form asks before replacing, hides read-only and wants a path that exists.
  static kit::SaveFileRequest BuildRequest(const std::string& title,
                                           const std::optional<std::string>& defaultName,
                                           const std::vector<kit::FileFilter>& filters);

  // 1 when the user confirmed a name.
  int Completed() const { return completed; }
  // The confirmed name, whole; before that, the proposed initial name.
  const std::string& Name() const { return name; }

 private:
  int completed = 0;
  std::string name;
};
