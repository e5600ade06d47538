// The review dialog under a user who answers pair after pair at random moments, on the real Qt
// back end (offscreen here; scripts/review_stress_x11.sh runs it under a virtual X server with
// and without a window manager). Answers come as mouse clicks, mnemonics and Enter, through the
// window system's way in, and now and then a click on the main window that the review must
// keep back. Every pair must be on the screen when it is answered, every answer must be in the
// result files and the log, and the run must end with its summary; Interrupt Search must stop
// the run while the review is open.
//
// The pauses are 0 to 600 ms times KORMIDEX_STRESS_SCALE (0.05 unless set, so that the test
// stays short); KORMIDEX_STRESS_SEED repeats a run, KORMIDEX_STRESS_PAIRS changes its size.

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "answering_platform.h"
#include "engine/thousand_unit.h"
#include "kit/static_text.h"
#include "qt_test_support.h"
#include "resources/ids/file_type_dialog_ids.h"
#include "resources/ids/main_dialog_ids.h"
#include "resources/ids/review_dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "ui/dup_dlg.h"
#include "ui/kormidex_dlg.h"

namespace kit_qt_test {
namespace {

namespace fs = std::filesystem;
using namespace review_ids;

double EnvNumber(const char* name, double fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atof(value) : fallback;
}

// A word that belongs to pair `pair` alone: five letters, so that with the blank or line end
// after it no word is found inside another.
std::string Word(int pair, char part) {
  std::string word = "W";
  for (int n = pair, digit = 0; digit < 3; n /= 26, ++digit) {
    word += static_cast<char>('A' + n % 26);
  }
  return word + part;
}

// A heading of the log (removed, also removed) with its record number.
std::string Heading(int string, long number) {
  std::string heading = res::String(string);
  return heading.replace(heading.find("%ld"), 3, std::to_string(number));
}

// Pair p is addresses 2p + 1 and 2p + 2, alike but for one extra word on the second.
std::string ListOfPairs(int pairs) {
  std::ostringstream list;
  for (int p = 0; p < pairs; ++p) {
    const std::string lines = Word(p, 'A') + " " + Word(p, 'B') + "\n" + Word(p, 'C') + " " +
                              Word(p, 'D') + "\n" + Word(p, 'E') + " " + Word(p, 'F') + "\n";
    list << lines << "\n" << lines << Word(p, 'G') << "\n\n";
  }
  return list.str();
}

enum class Way { Mouse, Mnemonic, Enter };

struct Answered {
  long first = 0, second = 0;
  int button = 0;
};

// The user: after a random pause looks at the review dialog and, once it shows a pair that can
// be answered, answers it one of three ways. A dialog whose modal loop waits while it is not on
// the screen for kStallMs is the lock-up: it is recorded and the run interrupted.
class ReviewUser {
 public:
  static constexpr int kStallMs = 3000;

  ReviewUser(KormidexDlg& main, unsigned seed, double scale, int interruptAfter)
      : main(main),
        review(main.DupDialog()),
        random(seed),
        scale(scale),
        interruptAfter(interruptAfter) {}

  void Start() { Later(); }
  void Stop() { stopped = true; }

  std::vector<Answered> answers;
  std::vector<std::string> faults;
  int keptBack = 0;  // clicks on the main window's Interrupt that the open review kept back

 private:
  QWidget* ReviewWindow() const { return kit::qt::WidgetOf(review); }

  bool OnScreen() const {
    QWidget* window = ReviewWindow();
    return window && window->isVisible() && window->windowHandle() &&
           window->windowHandle()->isExposed();
  }

  bool Answerable() const {
    return review.InModalLoop() && review.FindControl(kKeepFirst)->IsEnabled();
  }

  void Later() {
    if (stopped) return;
    std::uniform_int_distribution<int> pause(0, 600);
    QTimer::singleShot(static_cast<int>(pause(random) * scale), &timers, [this] { Look(); });
  }

  // The pair last answered is still waiting for it: a mnemonic clicks its button only after
  // the button has been drawn pressed for a while.
  bool StillWaiting() const {
    return !answers.empty() && Answerable() && Number(kFirstNumber) == answers.back().first;
  }

  void Look() {
    if (stopped) return;
    if (StillWaiting()) {
      if (!answerWait.isValid()) answerWait.start();
      if (answerWait.elapsed() < kStallMs) {
        QTimer::singleShot(10, &timers, [this] { Look(); });
        return;
      }
      faults.push_back("pair " + std::to_string(answers.size()) + " took no answer");
      review.Click(kInterruptSearch);
      return;
    }
    answerWait.invalidate();
    if (!Answerable()) {
      waiting.invalidate();
      Later();
      return;
    }
    if (!OnScreen()) {
      if (!waiting.isValid()) waiting.start();
      if (waiting.elapsed() < kStallMs) {
        QTimer::singleShot(10, &timers, [this] { Look(); });
        return;
      }
      faults.push_back("pair " + std::to_string(answers.size() + 1) +
                       " waits for an answer off the screen");
      review.Click(kInterruptSearch);
      return;
    }
    waiting.invalidate();
    if (static_cast<int>(answers.size()) == interruptAfter) {
      ClickOn(kInterruptSearch);
      return;
    }
    if (answers.empty() || std::uniform_int_distribution<int>(0, 9)(random) == 0)
      TryMainInterrupt();
    Answer();
    Later();
  }

  // The main window's Interrupt while the review waits: its modal loop keeps the click back.
  void TryMainInterrupt() {
    auto* button = WidgetAs<QPushButton>(*main.FindControl(main_ids::kInterruptButton));
    const size_t messages = Messages();
    QTest::mouseClick(button->window()->windowHandle(), Qt::LeftButton, {},
                      button->mapTo(button->window(), button->rect().center()));
    const std::string pair = "pair " + std::to_string(answers.size() + 1);
    if (Messages() != messages) {
      faults.push_back(pair + ": the main window's Interrupt asked its question during the review");
    } else if (!Answerable()) {
      faults.push_back(pair + ": a click on the main window ended the review's wait");
    } else {
      ++keptBack;
    }
  }

  size_t Messages() const {
    return static_cast<AnsweringPlatform&>(kit::ThePlatform()).captions.size();
  }

  void Answer() {
    static constexpr int kButtons[] = {kKeepFirst, kKeepSecond, kKeepBoth, kKeepNeither};
    static constexpr char kMnemonics[] = {'F', 'S', 'B', 'N'};
    const int pick = std::uniform_int_distribution<int>(0, 3)(random);
    auto way = static_cast<Way>(std::uniform_int_distribution<int>(0, 2)(random));
    if (way == Way::Enter && kButtons[pick] != kKeepFirst) way = Way::Mouse;
    // Keys go to the window that has the keyboard; a window manager may give it to the dialog
    // a moment after the dialog is shown, and the user then clicks.
    if (QApplication::activeWindow() != ReviewWindow()) way = Way::Mouse;
    Answered answer{Number(kFirstNumber), Number(kSecondNumber), kButtons[pick]};
    answers.push_back(answer);
    QWindow* window = ReviewWindow()->windowHandle();
    switch (way) {
      case Way::Mouse: ClickOn(kButtons[pick]); break;
      case Way::Mnemonic:
        QTest::keyClick(window, static_cast<Qt::Key>(kMnemonics[pick]), Qt::AltModifier);
        break;
      case Way::Enter: QTest::keyClick(window, Qt::Key_Return); break;
    }
  }

  void ClickOn(int id) {
    auto* button = WidgetAs<QPushButton>(*review.FindControl(id));
    QTest::mouseClick(ReviewWindow()->windowHandle(), Qt::LeftButton, {},
                      button->mapTo(ReviewWindow(), button->rect().center()));
  }

  long Number(int id) const {
    const std::string& text = review.Get<kit::StaticText>(id).Text();  // "(#12)"
    return std::atol(text.c_str() + 2);
  }

  KormidexDlg& main;
  DupDlg& review;
  std::mt19937 random;
  double scale;
  int interruptAfter;
  QElapsedTimer waiting, answerWait;
  bool stopped = false;
  // The context of every look still to come: they go with the user. A look left over from one
  // test would otherwise run in the next on a user that is gone, answering beside that test's
  // own user (a second answer inside a click's processing of events ends a wait it is not
  // part of).
  QObject timers;
};

int CountOf(const std::string& text, const std::string& piece) {
  int count = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
    ++count;
  }
  return count;
}

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ReviewStressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::SetPlatform(&platform);
    saved = fs::current_path();
    char pattern[] = "/tmp/kormidex-qt-stress-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    fs::current_path(folder);
    std::ofstream(folder / "KORMIDEX.EXW").close();
    // The classic rules, which the list of pairs is made for.
    std::ofstream(folder / "KORMIDEX.INI")
        << "words=ascii\nspelling-slips=off\ncommon-words=0\nnumbers-agree=off\n";
    pairs = static_cast<int>(EnvNumber("KORMIDEX_STRESS_PAIRS", 300));
    platform.list = (folder / "list.txt").string();
    std::ofstream(platform.list) << ListOfPairs(pairs);
    seed = static_cast<unsigned>(EnvNumber("KORMIDEX_STRESS_SEED", std::random_device{}()));
  }
  void TearDown() override {
    fs::current_path(saved);
    fs::remove_all(folder);
    kit::SetPlatform(nullptr);
    EXPECT_EQ(WindowsLeft(), "");
  }

  // The program as it runs: the main window in its modal loop, the list opened, output on,
  // and Begin clicked on the screen; returns when the run has ended.
  void Run(ReviewUser& user, KormidexDlg& main) {
    QTimer::singleShot(0, [&] {
      main.Click(main_ids::kOpenButton);
      auto* begin = WidgetAs<QPushButton>(*main.FindControl(main_ids::kBeginButton));
      user.Start();
      QTest::mouseClick(begin->window()->windowHandle(), Qt::LeftButton, {},
                        begin->mapTo(begin->window(), begin->rect().center()));
      user.Stop();
      main.Shutdown();
    });
    main.RunModal();
  }

  AnsweringPlatform platform;
  fs::path saved, folder;
  int pairs = 0;
  unsigned seed = 0;
  // Blocks of 100 addresses: the dialog is also hidden and shown again between blocks.
  static constexpr std::int32_t kBlockSize = 100;
};

// Which of the pair's addresses a decision keeps: first, second.
std::pair<bool, bool> Kept(int button) {
  switch (button) {
    case kKeepFirst: return {true, false};
    case kKeepSecond: return {false, true};
    case kKeepBoth: return {true, true};
    default: return {false, false};
  }
}

TEST_F(ReviewStressTest, EveryPairIsShownAnsweredAndLoggedAndTheRunEndsWithItsSummary) {
  SCOPED_TRACE("KORMIDEX_STRESS_SEED=" + std::to_string(seed));
  auto main = std::make_unique<KormidexDlg>(nullptr, platform, kBlockSize);
  ReviewUser user(*main, seed, EnvNumber("KORMIDEX_STRESS_SCALE", 0.05), -1);
  Run(user, *main);

  EXPECT_EQ(user.faults, std::vector<std::string>{});
  EXPECT_GT(user.keptBack, 0);
  ASSERT_EQ(static_cast<int>(user.answers.size()), pairs);
  const std::string output = Contents(folder / "KORMIDEX.OUT");
  const std::string dups = Contents(folder / "KORMIDEX.DUP");
  const std::string log = Contents(folder / "KORMIDEX.LOG");
  int removals = 0;
  for (int p = 0; p < pairs; ++p) {
    const Answered& answer = user.answers[static_cast<size_t>(p)];
    SCOPED_TRACE("pair " + std::to_string(p + 1));
    EXPECT_EQ(answer.first, 2 * p + 1);
    EXPECT_EQ(answer.second, 2 * p + 2);
    const auto [first, second] = Kept(answer.button);
    // The second address alone holds word G of its pair.
    EXPECT_EQ(CountOf(output, Word(p, 'A') + " "), int{first} + int{second});
    EXPECT_EQ(CountOf(output, Word(p, 'G') + "\n"), int{second});
    EXPECT_EQ(CountOf(dups, Word(p, 'A') + " "), int{!first} + int{!second});
    EXPECT_EQ(CountOf(dups, Word(p, 'G') + "\n"), int{!second});
    // Keep Neither logs the first as removed and the second as removed with it.
    EXPECT_EQ(CountOf(log, Heading(res::kStrLogRemoved, answer.first)), int{!first});
    EXPECT_EQ(CountOf(log, Heading(res::kStrLogRemoved, answer.second)), int{first && !second});
    EXPECT_EQ(CountOf(log, Heading(res::kStrLogAlsoRemoved, answer.second)),
              int{!first && !second});
    removals += int{!first || !second};
  }
  EXPECT_EQ(CountOf(log, "Removed (#"), removals);
  ASSERT_FALSE(platform.captions.empty());
  EXPECT_EQ(platform.captions.back(), res::String(res::kStrCaptionSearchCompleted));
  EXPECT_NE(platform.texts.back().find(std::to_string(pairs)), std::string::npos);
  EXPECT_FALSE(kit::qt::WidgetOf(main->DupDialog())->isVisible());
  main.reset();
}

TEST_F(ReviewStressTest, InterruptSearchStopsTheRunWhileTheReviewIsOpen) {
  SCOPED_TRACE("KORMIDEX_STRESS_SEED=" + std::to_string(seed));
  auto main = std::make_unique<KormidexDlg>(nullptr, platform, kBlockSize);
  const int answered = std::min(pairs - 1, 20);
  ReviewUser user(*main, seed, EnvNumber("KORMIDEX_STRESS_SCALE", 0.05), answered);
  Run(user, *main);

  EXPECT_EQ(user.faults, std::vector<std::string>{});
  EXPECT_EQ(static_cast<int>(user.answers.size()), answered);
  // The question, and after the stop what the result files hold.
  ASSERT_GE(platform.captions.size(), 2u);
  EXPECT_EQ(platform.captions.end()[-2], res::String(res::kStrCaptionInterrupt));
  EXPECT_EQ(platform.captions.back(), res::String(res::kStrCaptionSearchStopped));
  EXPECT_FALSE(main->DupDialog().InModalLoop());
  EXPECT_FALSE(kit::qt::WidgetOf(main->DupDialog())->isVisible());
  EXPECT_TRUE(main->FindControl(main_ids::kBeginButton)->IsEnabled()) << "the window is idle";
  main.reset();
}

}  // namespace
}  // namespace kit_qt_test
