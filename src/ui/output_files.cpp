// The output and dup files: choosing, confirming and opening them (the log shares these
// steps), and what a failed write to any of the three does. Writing a block's results is the
// finder's, through the sink over these files (results/text_result_sink.h).

#include <cstdio>
#include <string>

#include "kit/edit_box.h"
#include "kit/platform.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "results/cannot_create_text.h"
#include "results/result_set.h"
#include "results/text_writer.h"
#include "run/finder_run.h"
#include "sources/db_file.h"
#include "ui/kormidex_dlg.h"
#include "ui/xr_file_save_as_form.h"

namespace {

bool CanBeRead(const std::string& name) {
  std::FILE* file = std::fopen(name.c_str(), "r");
  if (!file) return false;
  std::fclose(file);
  return true;
}

}  // namespace

KormidexDlg::ResultFileRole KormidexDlg::RoleOf(ResultKind kind) {
  switch (kind) {
    case ResultKind::kOutput:
      return {kind,
              *outputNameText,
              res::kStrCaptionSaveOutput,
              res::kStrCaptionSaveOutput,
              true,
              &KormidexDlg::WriteOutputListHeader};
    case ResultKind::kLog:
      return {kind,
              *logNameText,
              res::kStrCaptionSaveLog,
              res::kStrCaptionSaveLog,
              false,
              &KormidexDlg::WriteLogHeader};
    case ResultKind::kDups: break;
  }
  return {kind,
          *dupNameText,
          res::kStrCaptionSaveDups,
          res::kStrCaptionSaveOutput,
          true,
          &KormidexDlg::WriteDupListHeader};
}

void KormidexDlg::DoOutFile(NamePrompt prompt) { DoResultFile(ResultKind::kOutput, prompt); }

void KormidexDlg::DoDupFile(NamePrompt prompt) { DoResultFile(ResultKind::kDups, prompt); }

void KormidexDlg::DoResultFile(ResultKind kind, NamePrompt prompt) {
  const std::string failure = OpenResultFile(kind, prompt);
  if (!failure.empty()) ShowCannotCreate(failure);
}

void KormidexDlg::ShowCannotCreate(const std::string& text) {
  platform.MessageBox(text, res::String(res::kStrCaptionError), kit::Buttons::Ok,
                      kit::Icon::Warning);
}

std::string KormidexDlg::OpenResultFile(ResultKind kind, NamePrompt prompt) {
  const bool ask = prompt == NamePrompt::kAskForName;
  const ResultFileRole role = RoleOf(kind);
  ResultFile& file = results.File(role.kind);
  if (role.refreshFirst) WantsOutLogDisp();
  CloseResultStream(role.kind);
  if (ask || file.name.empty()) {
    XrFileSaveAsForm form(res::String(role.saveTitle), file.name);
    if (!form.Completed()) {
      file.enabled = 0;
      WantsOutLogDisp();
      return "";
    }
    file.enabled = 1;
    WantsOutLogDisp();
    file.name = form.Name();
  }
  role.nameField.SetText(file.name);
  // A name that collides with the input's or another result file's is disabled here, before
  // any file of that name is created or truncated.
  CheckFileNames();
  if (!file.enabled) return "";
  if (!ask && CanBeRead(file.name)) {
    const kit::Answer answer =
        platform.MessageBox(file.name + res::String(res::kStrReplaceExistingFile),
                            res::String(role.replaceTitle), kit::Buttons::YesNo,
                            kit::Icon::Warning);
    if (answer != kit::Answer::Yes) return OpenResultFile(kind, NamePrompt::kAskForName);
  }
  // A table's output and dup files are result tables in the table form.
  std::string failure;
  if (const ResultOpening opened = results.Open(role.kind, TableForm() ? InputTable() : nullptr);
      !opened) {
    failure = CannotCreateText(file.name, opened.error);
    file.name.clear();
    role.nameField.SetText("");
    file.enabled = 0;
  } else if (role.writeStart) {
    (this->*role.writeStart)();
  }
  WantsOutLogDisp();
  return failure;
}

void KormidexDlg::WriteFailed(const std::string& fileName) {
  // The name may belong to the stream that is closed below.
  const std::string name = fileName;
  platform.MessageBox(res::String(res::kStrErrorWritingFile) + name,
                      res::String(res::kStrCaptionError), kit::Buttons::Ok, kit::Icon::Exclamation);
  stopRequested = 1;
  if (run) run->Finder().Stop();
  // The failed file is closed at once, keeping what was written, so that closing it at the end
  // of the run does not report the same failure again.
  for (ResultFile* file : {&log, &output, &dups}) {
    if (file->stream && file->stream->Path() == name) file->stream.reset();
  }
}
