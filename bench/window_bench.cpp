// What the window costs: the real main dialog on the Qt back end (offscreen unless a platform
// is set) runs a generated list in automatic mode with the log, output and dup files, and the
// batch program runs the same list on one job, as the window does. Prints both times (opening
// and counting included), the time per phase of the window's run, its drains and the ratio. The
// same dialog under the script back end, whose drains do nothing, shows what the dialog's own work
// costs. A benchmark, not a test: it never fails on a time.
//
//   window_bench [--count 100000] [--block-size N] [--keep DIR]

#include <QApplication>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "bench/bench_support.h"
#include "engine/thousand_unit.h"
#include "kit/qt/qt_platform.h"
#include "kit/script/scripted_platform.h"
#include "resources/ids/file_type_dialog_ids.h"
#include "resources/ids/main_dialog_ids.h"
#include "ui/dup_pref_dlg.h"
#include "ui/kormidex_dlg.h"
#include "ui/xr_long_ctr.h"

namespace {

// The block size of the main dialogs the benchmark makes.
std::int32_t dialogBlockSize = 1000;

// Replace existing result files: Yes; view the log after the summary: No.
kit::Answer AnswerFor(const std::string& text) {
  return text.find("already exists") != std::string::npos ? kit::Answer::Yes : kit::Answer::No;
}

// Picks the blank-line layout in the file type dialog and closes it.
void ChooseBlankLines(kit::DialogFrame& dialog) {
  dialog.Click(file_type_ids::kVariableButton);
  dialog.Click(file_type_ids::kCloseButton);
}

// The Qt back end with the user's answers given at once: the list for the open-file form, the
// answers to the message boxes, the layout in the file type dialog (shown, then clicked from
// inside its modal loop). Every drain is counted and reported to `onDrain`.
class AnsweringPlatform : public kit::qt::QtPlatform {
 public:
  explicit AnsweringPlatform(std::string list) : list(std::move(list)) {}

  kit::Answer MessageBox(const std::string& text, const std::string&, kit::Buttons,
                         kit::Icon) override {
    return AnswerFor(text);
  }
  void RunModal(kit::DialogFrame& dialog) override {
    if (dialog.TemplateId() == file_type_ids::kTemplate) {
      QTimer::singleShot(0, [&dialog] { ChooseBlankLines(dialog); });
    }
    QtPlatform::RunModal(dialog);
  }
  void DrainMessages() override {
    ++drains;
    if (onDrain) onDrain();
    QtPlatform::DrainMessages();
  }

  long drains = 0;
  std::function<void()> onDrain;

 protected:
  std::optional<std::string> AskOpenFileName(const kit::OpenFileRequest&) override { return list; }

 private:
  std::string list;
};

// Times opening the list in a new main dialog and Begin Processing, the phases by the drains.
template <typename Hook>
double TimeDialogRun(Hook&& setDrainHook, long& duplicates, std::string& phaseLine) {
  KormidexDlg dialog(nullptr, kit::ThePlatform(), dialogBlockSize);
  dialog.Show();
  // Opening counts the list, as the batch does before its run.
  const Clock::time_point start = Clock::now();
  dialog.Click(main_ids::kOpenButton);
  dialog.DupPrefDialog().SetMode(DupPrefMode::DP_KEEP_LOWEST);
  PhaseClock phases(dialog);
  setDrainHook([&phases] { phases.Tick(); });
  dialog.Click(main_ids::kBeginButton);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  phases.Tick();
  setDrainHook(nullptr);
  duplicates = dialog.DupCounter().Count();
  char line[200];
  std::snprintf(line, sizeof line, "index %.3f s  matrix %.3f s  scan %.3f s  write %.3f s",
                phases.Of("Building"), phases.Of("Filling"), phases.Of("Finding"),
                phases.Of("Writing"));
  phaseLine = line;
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  long count = 100000;
  int blockSize = 1000;
  std::filesystem::path folder;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--count") count = std::stol(argv[i + 1]);
    if (flag == "--block-size") blockSize = std::stoi(argv[i + 1]);
    if (flag == "--keep") folder = argv[i + 1];
  }
  const std::filesystem::path batchProgram = BatchProgram(argv[0]);
  const bool keep = !folder.empty();
  if (!keep) {
    folder = std::filesystem::temp_directory_path() /
             ("kormidex-window-bench-" + std::to_string(getpid()));
  }
  PrepareFolder(folder);
  const std::filesystem::path list = EnsureList(folder, count);
  if (list.empty()) {
    std::fprintf(stderr, "cannot write the list of %ld addresses\n", count);
    return 1;
  }
  std::filesystem::current_path(folder);
  dialogBlockSize = blockSize;

  // Each way is timed kRounds times, taking turns, and the fastest counts: the machine may be
  // busy with other work, which only ever makes a run slower.
  constexpr int kRounds = 3;
  double window = 0, script = 0, batch = 0;
  std::string windowLine, scriptLine;
  long drains = 0, duplicates = 0;
  std::vector<std::string> args = BatchArgs(batchProgram, blockSize, 1, "kept.txt", "removed.txt");
  args.push_back(list.string());
  const auto best = [](double& so_far, double seconds) {
    if (seconds > 0 && (so_far == 0 || seconds < so_far)) so_far = seconds;
  };
  for (int round = 0; round < kRounds; ++round) {
    ClearResults(folder);
    {
      AnsweringPlatform platform(list.string());
      kit::SetPlatform(&platform);
      std::string line;
      const double seconds =
          TimeDialogRun([&](std::function<void()> hook) { platform.onDrain = std::move(hook); },
                        duplicates, line);
      if (window == 0 || seconds < window) windowLine = line;
      best(window, seconds);
      drains = platform.drains;
      kit::SetPlatform(nullptr);
    }
    ClearResults(folder);
    {
      kit::ScriptedPlatform platform;
      kit::SetPlatform(&platform);
      platform.SetAnswerer([](const kit::ScriptedPlatform::MessageRecord& message) {
        return AnswerFor(message.text);
      });
      platform.OnModal(file_type_ids::kTemplate, ChooseBlankLines);
      platform.QueueOpenFile(list.string());
      std::string line;
      const double seconds = TimeDialogRun(
          [&](std::function<void()> hook) {
            if (hook) {
              platform.SetDrainHook([hook](int) { hook(); });
            } else {
              platform.SetDrainHook(nullptr);
            }
          },
          duplicates, line);
      if (script == 0 || seconds < script) scriptLine = line;
      best(script, seconds);
      kit::SetPlatform(nullptr);
    }
    const BatchTiming run = TimeBatch(args, list);
    if (run.succeeded) best(batch, run.seconds);
  }
  std::printf("%9ld addresses, best of %d:\n", count, kRounds);
  std::printf("  window (Qt)      %7.3f s  %s  drains %ld  duplicates %ld\n", window,
              windowLine.c_str(), drains, duplicates);
  std::printf("  window (script)  %7.3f s  %s\n", script, scriptLine.c_str());
  std::printf("  batch (one job)  %7.3f s%s\n", batch, batch > 0 ? "" : "  (the batch failed)");
  if (batch > 0) {
    std::printf("window (Qt) / batch %.2f   window (script) / batch %.2f\n", window / batch,
                script / batch);
  }
  std::filesystem::current_path(folder.parent_path());
  if (!keep) std::filesystem::remove_all(folder);
  return 0;
}
