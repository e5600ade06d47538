#pragma once

// The services a back end gives the program: message boxes, the message queue, modal loops,
// file forms, starting a program, help, cursors, memory and peers for windows. There is one
// Platform for the process (SetPlatform); the Qt back end shows real windows, the script back
// end answers everything from a script.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/peer.h"

namespace kit {

class DialogFrame;
class Window;

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Information, Exclamation, Warning = Exclamation, Question, Stop };
enum class Answer { Ok, Cancel, Yes, No };

struct FileFilter {
  std::string description;
  std::string pattern;  // for example "*.txt"; several patterns separated by ';'
  bool operator==(const FileFilter&) const = default;
};

struct OpenFileRequest {
  std::string title;
  std::string initialName;  // a file name or a pattern such as "*.exe"
  std::vector<FileFilter> filters;
};

struct SaveFileRequest {
  std::string title;
  std::string initialName;       // empty: none
  std::string defaultExtension;  // without the dot; empty: none
  std::vector<FileFilter> filters;
  int selectedFilter = 0;
  bool askBeforeReplacing = true;
  bool hideReadOnly = true;
  bool pathMustExist = true;
};

enum class HelpCommand { Contents, Quit };
enum class Cursor { Arrow, Wait };

// StartProgram's results, in the old convention: 32 or more is success.
inline constexpr unsigned kStartedProgram = 33;
// The program is not there: no such file, or not on the PATH.
inline constexpr unsigned kProgramNotFound = 2;
// The program is there but did not start (not executable, or no process could be made).
inline constexpr unsigned kProgramNotStarted = 5;

class Platform {
 public:
  virtual ~Platform() = default;

  virtual Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                            Icon icon) = 0;
  // Handles every waiting event; commands may run nested inside.
  virtual void DrainMessages() = 0;
  // Gives other programs time, without handling this program's events.
  virtual void Yield() = 0;
  // Puts the window on the screen and draws it now, with every window that a window just hidden
  // uncovered, before the program goes on with work that handles no events for a while.
  virtual void PaintNow(const Window& window) = 0;
  // Runs the dialog's modal loop; returns once EndModal is called for it.
  virtual void RunModal(DialogFrame& dialog) = 0;
  virtual void EndModal(DialogFrame& dialog) = 0;

  // The file forms. A confirmed name also makes its folder the current directory, so that
  // everything that speaks of the current directory follows the user's choice.
  std::optional<std::string> OpenFileForm(const OpenFileRequest& request);
  std::optional<std::string> SaveFileForm(const SaveFileRequest& request);

  // Starts the command line as a detached program, split as a shell would split it but run
  // without a shell. 32 or more on success; kProgramNotFound when its first word names no
  // program (an empty line included), kProgramNotStarted when the program failed to start.
  unsigned StartProgram(const std::string& commandLine);

  virtual void Help(const std::string& file, HelpCommand command) = 0;
  virtual std::uint64_t FreeMemoryBytes();
  virtual void CompactMemory();
  // Shows the cursor and returns the one shown before.
  virtual Cursor SetCursor(Cursor cursor) = 0;

  // The back end's peer for a window, or null where the back end shows nothing.
  virtual std::unique_ptr<Peer> MakePeer(Window& window) = 0;

 protected:
  virtual std::optional<std::string> AskOpenFileName(const OpenFileRequest& request) = 0;
  virtual std::optional<std::string> AskSaveFileName(const SaveFileRequest& request) = 0;
  virtual bool StartDetached(const std::string& program, const std::vector<std::string>& args) = 0;
  // Whether `program` is there to start: a name with a slash is a file, any other name is
  // looked for in the folders of PATH, as a shell would.
  virtual bool ProgramExists(const std::string& program);
};

bool HasPlatform();
Platform& ThePlatform();
// Makes `platform` the process's platform (null to remove it); the caller keeps ownership.
void SetPlatform(Platform* platform);

// The system's available physical memory in bytes (MemAvailable), without a platform object.
std::uint64_t AvailableMemoryBytes();

}  // namespace kit
