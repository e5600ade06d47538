// The output and dup files: choosing, confirming and opening the result files (the log shares
// these steps), and writing one block's results to them in block order: a kept address to the
// output file, a removed one to the dup file and its log entry to the log. In the text form an
// address is written as its display text and nothing else, so the output of a text list is
// itself an input of the same layout that holds exactly the kept addresses.

#include <cstdio>
#include <string>

#include "engine/address_dir.h"
#include "engine/thousand_unit.h"
#include "engine/words.h"
#include "kit/edit_box.h"
#include "kit/platform.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "results/text_writer.h"
#include "ui/kormidex_dlg.h"
#include "ui/xr_file_save_as_form.h"
#include "ui/xr_prog_bar.h"

namespace {

// The Writing bar is redrawn every this many addresses and on the last one.
constexpr long kBarStep = 15;
// The message queue is served every this many addresses.
constexpr long kDrainStep = 70;

bool CanBeRead(const std::string& name) {
  std::FILE* file = std::fopen(name.c_str(), "r");
  if (!file) return false;
  std::fclose(file);
  return true;
}

}  // namespace

void KormidexDlg::DoOutFile(int force) {
  DoResultFile({outputEnabled, outputFileName, outputFile, *outputNameText,
                res::kStrCaptionSaveOutput, res::kStrCaptionSaveOutput, "Cannot Open Save File: ",
                true, DbfResultForm(), nullptr},
               force);
}

void KormidexDlg::DoDupFile(int force) {
  DoResultFile({dupEnabled, dupFileName, dupFile, *dupNameText, res::kStrCaptionSaveDups,
                res::kStrCaptionSaveOutput, "Cannot Open Dup File: ", true, DbfResultForm(),
                nullptr},
               force);
}

void KormidexDlg::DoResultFile(const ResultFileRole& role, int force) {
  if (role.refreshFirst) WantsOutLogDisp();
  CloseResultStream(role.stream);
  if (force || role.name.empty()) {
    XrFileSaveAsForm form(res::String(role.saveTitle), role.name);
    if (!form.Completed()) {
      role.enabled = 0;
      WantsOutLogDisp();
      return;
    }
    role.enabled = 1;
    WantsOutLogDisp();
    role.name = form.Name();
  }
  role.nameField.SetText(role.name);
  // A name that collides with the input's or another result file's is disabled here, before
  // any file of that name is created or truncated.
  CheckFileNames();
  if (!role.enabled) return;
  if (!force && CanBeRead(role.name)) {
    const kit::Answer answer = kit::ThePlatform().MessageBox(
        role.name + "\nThis file already exists.\n\nReplace existing file?",
        res::String(role.replaceTitle), kit::Buttons::YesNo, kit::Icon::Warning);
    if (answer != kit::Answer::Yes) {
      DoResultFile(role, 1);
      return;
    }
  }
  bool opened = false;
  if (role.dbfTable) {
    // Creating the dBase result table from the input table arrives with dBase input.
  } else {
    role.stream = TextWriter::Open(role.name);
    opened = role.stream != nullptr;
  }
  if (!opened) {
    kit::ThePlatform().MessageBox(role.cannotOpen + role.name, res::String(res::kStrCaptionError),
                                  kit::Buttons::Ok, kit::Icon::Warning);
    role.name.clear();
    role.nameField.SetText("");
    role.enabled = 0;
  } else if (role.writeStart) {
    (this->*role.writeStart)();
  }
  WantsOutLogDisp();
}

bool KormidexDlg::DbfResultForm() const {
  // The presence of the input's dBase table joins this test when dBase input arrives.
  return outputMode == FM_DBF && InputKind() == ST_DBF;
}

void KormidexDlg::WriteFiles() {
  const long n = Min(THOUSANDUNIT, addressesRemaining);
  writeBar->DoPct(0);
  kit::Platform& platform = kit::ThePlatform();
  for (long i = 0; i < n; ++i) {
    if (i % kBarStep == 0 || i + 1 == n) {
      writeBar->DoPct(static_cast<float>(i + 1) / n);
      Repaint();
    }
    if (i % kDrainStep == 0) {
      platform.Yield();
      platform.DrainMessages();
    }
    // An interrupt inside the drain has closed the files.
    if (stopRequested) return;
    if (!WriteAddressResults(i)) break;
  }
  FlushResultFiles();
}

int KormidexDlg::WriteAddressResults(long index) {
  const long partner = (*addressDirectory)[index].duplicateOf;
  if (partner >= 0) {
    int logged = 1;
    int written = 1;
    // A pair of which both addresses went is logged once, from its lower index.
    if (logEnabled && ((*addressDirectory)[partner].duplicateOf != index || index < partner)) {
      logged = WriteLog(index, partner);
    }
    if (dupEnabled) written = WriteOutOrDup(TO_DUPFILE, index, dupFile.get());
    return logged && written;
  }
  if (!outputEnabled) return 1;
  if (InputKind() == ST_DBF) {
    // A kept dBase record that is marked deleted stays out of the output file; making the
    // record current and reading its mark arrive with dBase input.
  }
  return WriteOutOrDup(TO_OUTFILE, index, outputFile.get());
}

int KormidexDlg::WriteOutOrDup([[maybe_unused]] WriteOutMode mode, long index, TextWriter* file) {
  if (DbfResultForm()) {
    // Appending the input record to the dBase result table of `mode` arrives with dBase input.
    return 0;
  }
  std::string text;
  if (!file || !FetchResultText(index, text)) return 0;
  if (file->Write(text)) return 1;
  WriteFailed(file->Path());
  return 0;
}

bool KormidexDlg::FetchResultText(long index, std::string& text) {
  // Entries beyond the end of an input that shrank after it was counted hold no address.
  if (!(*addressDirectory)[index].holdsAddress) return false;
  return FetchDisplayText(index, text, 1);
}

// Hands each block's results to the system, so that a failing disk stops the run at the block
// where it fails rather than at its end.
void KormidexDlg::FlushResultFiles() {
  for (std::unique_ptr<TextWriter>* file : {&logFile, &outputFile, &dupFile}) {
    if (stopRequested) return;
    if (*file && !(*file)->Flush()) WriteFailed((*file)->Path());
  }
}

void KormidexDlg::WriteFailed(const std::string& fileName) {
  // The name may belong to the stream that is closed below.
  const std::string name = fileName;
  kit::ThePlatform().MessageBox("Error writing to file " + name, res::String(res::kStrCaptionError),
                                kit::Buttons::Ok, kit::Icon::Exclamation);
  stopRequested = 1;
  // The failed file is closed at once, keeping what was written, so that closing it at the end
  // of the run does not report the same failure again.
  for (std::unique_ptr<TextWriter>* file : {&logFile, &outputFile, &dupFile}) {
    if (*file && (*file)->Path() == name) file->reset();
  }
}
