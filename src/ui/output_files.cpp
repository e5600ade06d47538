// The output and dup files: choosing, confirming and opening them (the log shares these
// steps), and what a failed write to any of the three does. Writing a block's results is the
// finder's, through the sink over these files (results/text_result_sink.h).

#include <cstdio>
#include <string>

#include "engine/duplicate_finder.h"
#include "kit/edit_box.h"
#include "kit/platform.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "results/result_tables.h"
#include "results/text_writer.h"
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

void KormidexDlg::DoOutFile(int force) {
  DoResultFile({output, *outputNameText, res::kStrCaptionSaveOutput, res::kStrCaptionSaveOutput,
                res::String(res::kStrCannotOpenSaveFile), true, nullptr},
               force);
}

void KormidexDlg::DoDupFile(int force) {
  DoResultFile({dups, *dupNameText, res::kStrCaptionSaveDups, res::kStrCaptionSaveOutput,
                res::String(res::kStrCannotOpenDupFile), true, nullptr},
               force);
}

void KormidexDlg::DoResultFile(const ResultFileRole& role, int force) {
  if (role.refreshFirst) WantsOutLogDisp();
  CloseResultStream(role.file);
  if (force || role.file.name.empty()) {
    XrFileSaveAsForm form(res::String(role.saveTitle), role.file.name);
    if (!form.Completed()) {
      role.file.enabled = 0;
      WantsOutLogDisp();
      return;
    }
    role.file.enabled = 1;
    WantsOutLogDisp();
    role.file.name = form.Name();
  }
  role.nameField.SetText(role.file.name);
  // A name that collides with the input's or another result file's is disabled here, before
  // any file of that name is created or truncated.
  CheckFileNames();
  if (!role.file.enabled) return;
  if (!force && CanBeRead(role.file.name)) {
    const kit::Answer answer =
        kit::ThePlatform().MessageBox(role.file.name + res::String(res::kStrReplaceExistingFile),
                                      res::String(role.replaceTitle), kit::Buttons::YesNo,
                                      kit::Icon::Warning);
    if (answer != kit::Answer::Yes) {
      DoResultFile(role, 1);
      return;
    }
  }
  // A table's output and dup files are result tables in the table form.
  bool opened = false;
  if (TableForm() && &role.file != &log) {
    opened = resultTables.Open(&role.file == &output ? TO_OUTFILE : TO_DUPFILE, role.file.name,
                               *InputTable());
  } else {
    role.file.stream = TextWriter::Open(role.file.name);
    opened = role.file.stream != nullptr;
  }
  if (!opened) {
    kit::ThePlatform().MessageBox(role.cannotOpen + role.file.name,
                                  res::String(res::kStrCaptionError), kit::Buttons::Ok,
                                  kit::Icon::Warning);
    role.file.name.clear();
    role.nameField.SetText("");
    role.file.enabled = 0;
  } else if (role.writeStart) {
    (this->*role.writeStart)();
  }
  WantsOutLogDisp();
}

void KormidexDlg::WriteFailed(const std::string& fileName) {
  // The name may belong to the stream that is closed below.
  const std::string name = fileName;
  kit::ThePlatform().MessageBox(res::String(res::kStrErrorWritingFile) + name,
                                res::String(res::kStrCaptionError), kit::Buttons::Ok,
                                kit::Icon::Exclamation);
  stopRequested = 1;
  if (finder) finder->Stop();
  // The failed file is closed at once, keeping what was written, so that closing it at the end
  // of the run does not report the same failure again.
  for (ResultFile* file : {&log, &output, &dups}) {
    if (file->stream && file->stream->Path() == name) file->stream.reset();
  }
}
