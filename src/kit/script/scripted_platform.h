#pragma once

// The headless back end: no windows at all. Message boxes, file forms and modal dialogs are
// answered by a script that a test or the batch front end supplies, and every message box
// shown is recorded so that its text, caption, buttons and icon can be checked.
//
// A modal dialog that no handler shuts down is reported as a failure (and then shut down), so a
// script that forgot a dialog fails instead of hanging.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kit/platform.h"

namespace kit {

class ScriptedPlatform : public Platform {
 public:
  struct MessageRecord {
    std::string text;
    std::string caption;
    Buttons buttons;
    Icon icon;
  };
  struct HelpRecord {
    std::string file;
    HelpCommand command;
  };
  using MessageAnswerer = std::function<Answer(const MessageRecord&)>;
  using ModalHandler = std::function<void(DialogFrame&)>;
  using DrainHook = std::function<void(int drainNumber)>;
  using FailureHandler = std::function<void(const std::string&)>;

  ScriptedPlatform();
  ~ScriptedPlatform() override;

  // Message boxes: queued answers first, then the answerer, then OK for an OK box. A question
  // that nothing answers is a failure and gets No (or Cancel).
  void QueueAnswer(Answer answer) { answers_.push_back(answer); }
  void SetAnswerer(MessageAnswerer answerer) { answerer_ = std::move(answerer); }
  const std::vector<MessageRecord>& Messages() const { return messages_; }
  void ClearMessages() { messages_.clear(); }

  // File forms: one queued answer per form; nullopt is the user's Cancel. An unanswered form is
  // a failure and counts as cancelled.
  void QueueOpenFile(std::optional<std::string> name) { openAnswers_.push_back(std::move(name)); }
  void QueueSaveFile(std::optional<std::string> name) { saveAnswers_.push_back(std::move(name)); }
  const std::vector<OpenFileRequest>& OpenRequests() const { return openRequests_; }
  const std::vector<SaveFileRequest>& SaveRequests() const { return saveRequests_; }

  // Modal dialogs by template id: one-shot handlers run first, in order, then the lasting one.
  void OnModal(int templateId, ModalHandler handler) { lasting_[templateId] = std::move(handler); }
  void QueueModal(int templateId, ModalHandler handler) {
    once_[templateId].push_back(std::move(handler));
  }
  const std::vector<int>& ModalRuns() const { return modalRuns_; }

  // Called at every DrainMessages with its number, counting from 1.
  void SetDrainHook(DrainHook hook) { drainHook_ = std::move(hook); }
  int DrainCount() const { return drains_; }
  // The ids of the windows painted at once (PaintNow), in order.
  const std::vector<int>& PaintsNow() const { return paintsNow_; }
  int YieldCount() const { return yields_; }

  // Programs started: the program and its arguments; the result a start gives. Every program
  // is there unless it is named missing; starting a missing one records nothing.
  const std::vector<std::vector<std::string>>& StartedPrograms() const { return started_; }
  void SetStartSucceeds(bool succeeds) { startSucceeds_ = succeeds; }
  void SetProgramMissing(const std::string& program) { missing_.insert(program); }

  const std::vector<HelpRecord>& HelpCalls() const { return helpCalls_; }

  void SetFreeMemoryBytes(std::uint64_t bytes) { freeMemory_ = bytes; }
  int CompactCount() const { return compacts_; }
  Cursor CurrentCursor() const { return cursor_; }

  // Where failures go; by default they are written to standard error and kept.
  void SetFailureHandler(FailureHandler handler) { failureHandler_ = std::move(handler); }
  const std::vector<std::string>& Failures() const { return failures_; }

  Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                    Icon icon) override;
  void DrainMessages() override;
  void PaintNow(const Window& window) override;
  void Yield() override { ++yields_; }
  void RunModal(DialogFrame& dialog) override;
  void EndModal(DialogFrame&) override {}
  void Help(const std::string& file, HelpCommand command) override;
  std::uint64_t FreeMemoryBytes() override;
  void CompactMemory() override { ++compacts_; }
  Cursor SetCursor(Cursor cursor) override;
  // A dialog, a bar chart, a text pair and a slider get the peers of recording_peers.h; nothing
  // else.
  std::unique_ptr<Peer> MakePeer(Window& window) override;

 protected:
  std::optional<std::string> AskOpenFileName(const OpenFileRequest& request) override;
  std::optional<std::string> AskSaveFileName(const SaveFileRequest& request) override;
  bool StartDetached(const std::string& program, const std::vector<std::string>& args) override;
  bool ProgramExists(const std::string& program) override { return missing_.count(program) == 0; }

 private:
  void Fail(const std::string& what);
  ModalHandler TakeHandler(int templateId);

  std::deque<Answer> answers_;
  MessageAnswerer answerer_;
  std::vector<MessageRecord> messages_;
  std::deque<std::optional<std::string>> openAnswers_;
  std::deque<std::optional<std::string>> saveAnswers_;
  std::vector<OpenFileRequest> openRequests_;
  std::vector<SaveFileRequest> saveRequests_;
  std::map<int, ModalHandler> lasting_;
  std::map<int, std::deque<ModalHandler>> once_;
  std::vector<int> modalRuns_;
  DrainHook drainHook_;
  int drains_ = 0;
  std::vector<int> paintsNow_;
  int yields_ = 0;
  std::vector<std::vector<std::string>> started_;
  bool startSucceeds_ = true;
  std::set<std::string> missing_;
  std::vector<HelpRecord> helpCalls_;
  std::optional<std::uint64_t> freeMemory_;
  int compacts_ = 0;
  Cursor cursor_ = Cursor::Arrow;
  FailureHandler failureHandler_;
  std::vector<std::string> failures_;
};

}  // namespace kit
