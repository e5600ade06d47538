/*
 * Answers what the program would ask a user from values fixed at construction, so a run needs
 * nobody at the keyboard. Message boxes are flattened by MessageLine, printed and answered; a
 * question without a known answer goes to Abandon, which ends the process. Both printing paths
 * clear the progress line first, so that a message never lands on the end of it.
 */
#include "app/batch_platform.h"

#include <cstdlib>

#include "kit/dialog_frame.h"
#include "kit/edit_box.h"
#include "resources/resources.h"
#include "resources/string_ids.h"

namespace {

// The file-type dialog: its two layouts, the lines-per-address field and Close.
constexpr int kFileTypeDialog = 771;
constexpr int kVariableLayout = 766;
constexpr int kConstantLayout = 767;
constexpr int kLinesField = 768;
constexpr int kClose = 769;

// How the replace question of a result file ends; the file's name comes before it.
constexpr const char* kReplaceQuestion = "\nThis file already exists.\n\nReplace existing file?";

bool EndsWith(const std::string& text, const std::string& end) {
  // The size test comes first: for a text shorter than the ending, the subtraction would wrap
  // around.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

BatchPlatform::BatchPlatform(const BatchOptions& options, std::FILE* out, std::FILE* err,
                             bool showProgress)
    : replace(options.replace),
      linesPerAddress(options.linesPerAddress),
      out(out),
      err(err),
      progress(err, showProgress) {
  // Both handlers capture this, so the object must stay at its address for as long as they can be
  // called.
  OnModal(kFileTypeDialog, [this](kit::DialogFrame& dialog) { AnswerFileType(dialog); });
  SetFailureHandler([this](const std::string& what) { Abandon(1, "internal error: " + what); });
}

// The user's clicks: a layout, the line count typed into its field, then Close.
void BatchPlatform::AnswerFileType(kit::DialogFrame& dialog) const {
  // With 0 the line count field stays untouched; with 4 the constant layout is clicked and "4" is
  // typed.
  if (linesPerAddress == 0) {
    dialog.Click(kVariableLayout);
  } else {
    dialog.Click(kConstantLayout);
    dialog.Get<kit::EditBox>(kLinesField).TextEditedByUser(std::to_string(linesPerAddress));
  }
  dialog.Click(kClose);
}

kit::Answer BatchPlatform::MessageBox(const std::string& text, const std::string& caption,
                                      kit::Buttons buttons, kit::Icon) {
  progress.Clear();
  // The caption alone tells the summary from other boxes, and so decides both the stream and
  // whether SummaryShown turns true.
  const bool summary = caption == res::String(res::kStrCaptionSearchCompleted);
  std::FILE* stream = summary ? out : err;
  std::fprintf(stream, "%s\n", MessageLine(caption, text).c_str());
  std::fflush(stream);
  if (summary) {
    summaryShown = true;
    // The summary's question offers to show the log.
    return buttons == kit::Buttons::Ok ? kit::Answer::Ok : kit::Answer::No;
  }
  if (buttons == kit::Buttons::Ok) return kit::Answer::Ok;
  return AnswerQuestion(text, caption);
}

kit::Answer BatchPlatform::AnswerQuestion(const std::string& text, const std::string& caption) {
  // The ending must match the program's wording to the letter, or even a run with --replace ends
  // below with status 1.
  if (EndsWith(text, kReplaceQuestion)) {
    if (replace) return kit::Answer::Yes;
    // The result files are checked before anything is written; this one appeared since.
    Abandon(2, text.substr(0, text.size() - std::string(kReplaceQuestion).size()) +
                   " already exists; give --replace to replace it");
  }
  // Abandon does not return, so no answer is needed after it.
  Abandon(1, "internal error: unexpected question \"" + caption + "\": " + MessageLine(caption, text));
}

void BatchPlatform::DrainMessages() {
  kit::ScriptedPlatform::DrainMessages();
  progress.Tick();
}

// The qualified call goes straight to the base platform, past any override in ScriptedPlatform.
void BatchPlatform::CompactMemory() { kit::Platform::CompactMemory(); }

void BatchPlatform::Report(const std::string& what) {
  progress.Clear();
  std::fprintf(err, "kormidex-batch: %s\n", what.c_str());
  std::fflush(err);
}

void BatchPlatform::Abandon(int status, const std::string& what) {
  Report(what);
  std::fflush(out);
  // std::exit does not unwind the stack: destructors of the callers' local objects do not run.
  std::exit(status);
}

std::string MessageLine(const std::string& caption, const std::string& text) {
  std::string line = caption + ": ";
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    // A "\r\n" pair gives one blank, not two: "A\r\nB\n" under the caption "Error" becomes "Error:
    // A B" once the end is trimmed.
    if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') continue;
    line += c == '\n' || c == '\r' ? ' ' : c;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}
