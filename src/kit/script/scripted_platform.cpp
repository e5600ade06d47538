#include "kit/script/scripted_platform.h"

#include <cstdio>

#include "kit/dialog_frame.h"
#include "kit/script/recording_peers.h"

namespace kit {

ScriptedPlatform::ScriptedPlatform() = default;
ScriptedPlatform::~ScriptedPlatform() = default;

void ScriptedPlatform::Fail(const std::string& what) {
  // Kept before the handler runs, so the record survives a handler that throws.
  failures_.push_back(what);
  if (failureHandler_) {
    failureHandler_(what);
  } else {
    std::fprintf(stderr, "script: %s\n", what.c_str());
  }
}

Answer ScriptedPlatform::MessageBox(const std::string& text, const std::string& caption,
                                    Buttons buttons, Icon icon) {
  messages_.push_back({text, caption, buttons, icon});
  if (!answers_.empty()) {
    Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  if (answerer_) return answerer_(messages_.back());
  if (buttons == Buttons::Ok) return Answer::Ok;
  Fail("unanswered question \"" + caption + "\": " + text);
  return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

void ScriptedPlatform::DrainMessages() {
  ++drains_;
  if (drainHook_) drainHook_(drains_);
}

std::unique_ptr<Peer> ScriptedPlatform::MakePeer(Window& window) {
  return MakeRecordingPeer(window);
}

void ScriptedPlatform::PaintNow(const Window& window) { paintsNow_.push_back(window.Id()); }

// A one-shot handler leaves the queue before it runs, so a nested run of the same template gets
// the next one. The lasting handler is copied and stays for later runs; with neither, the result
// is an empty function, which RunModal must test before calling.
ScriptedPlatform::ModalHandler ScriptedPlatform::TakeHandler(int templateId) {
  auto queued = once_.find(templateId);
  if (queued != once_.end() && !queued->second.empty()) {
    ModalHandler handler = std::move(queued->second.front());
    queued->second.pop_front();
    return handler;
  }
  auto lasting = lasting_.find(templateId);
  return lasting != lasting_.end() ? lasting->second : ModalHandler{};
}

void ScriptedPlatform::RunModal(DialogFrame& dialog) {
  modalRuns_.push_back(dialog.TemplateId());
  if (ModalHandler handler = TakeHandler(dialog.TemplateId())) handler(dialog);
  if (!dialog.InModalLoop()) return;
  Fail("modal dialog " + std::to_string(dialog.TemplateId()) + " (\"" + dialog.Caption() +
       "\") was not shut down by the script");
  dialog.Shutdown();
}

void ScriptedPlatform::Help(const std::string& file, HelpCommand command) {
  helpCalls_.push_back({file, command});
}

std::uint64_t ScriptedPlatform::FreeMemoryBytes() {
  // An optional tells "not set" from a scripted 0, which is returned as 0.
  return freeMemory_ ? *freeMemory_ : Platform::FreeMemoryBytes();
}

Cursor ScriptedPlatform::SetCursor(Cursor cursor) {
  Cursor previous = cursor_;
  cursor_ = cursor;
  return previous;
}

std::optional<std::string> ScriptedPlatform::AskOpenFileName(const OpenFileRequest& request) {
  openRequests_.push_back(request);
  if (openAnswers_.empty()) {
    Fail("unanswered open-file form \"" + request.title + "\"");
    return std::nullopt;
  }
  std::optional<std::string> answer = std::move(openAnswers_.front());
  openAnswers_.pop_front();
  return answer;
}

std::optional<std::string> ScriptedPlatform::AskSaveFileName(const SaveFileRequest& request) {
  saveRequests_.push_back(request);
  if (saveAnswers_.empty()) {
    Fail("unanswered save-file form \"" + request.title + "\"");
    return std::nullopt;
  }
  std::optional<std::string> answer = std::move(saveAnswers_.front());
  saveAnswers_.pop_front();
  return answer;
}

bool ScriptedPlatform::StartDetached(const std::string& program,
                                     const std::vector<std::string>& args) {
  std::vector<std::string> line{program};
  line.insert(line.end(), args.begin(), args.end());
  // Recorded whatever startSucceeds_ says, so a start scripted to fail still shows up, with the
  // program at index 0.
  started_.push_back(line);
  return startSucceeds_;
}

}  // namespace kit
