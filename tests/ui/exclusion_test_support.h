#pragma once

// A fixture for the exclusion word list and its dialog: each test runs in a fresh temporary
// directory made the current one (the word file has a bare name) with a scripted platform whose
// failures fail the test. The directory and the platform are put back afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/exclusion_list.h"
#include "kit/combo_box.h"
#include "kit/platform.h"
#include "kit/script/scripted_platform.h"
#include "resources/ids/exclusion_dialog_ids.h"
#include "ui/exclude_dlg.h"

namespace exclusion_test {

namespace fs = std::filesystem;

using Entries = std::vector<std::string>;

inline constexpr const char* kOpenErrorText = "Unable to open exclusion words file KORMIDEX.EXW";
inline constexpr const char* kReadErrorText = "Error reading file KORMIDEX.EXW";
inline constexpr const char* kWriteErrorText = "Error writing to file KORMIDEX.EXW";
inline constexpr const char* kErrorCaption = "Kormidex:  Error";
inline constexpr const char* kSaveQuestionText =
    "If you write these changes to disk, they will be used by Kormidex in the future.\n\n"
    "Otherwise, they will be used for this run only.\n\n"
    "Do you want to save them?";
inline constexpr const char* kSaveQuestionCaption = "Kormidex:  Save Changes?";

class ExclusionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    startDirectory = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "kormidex-exw-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    workDirectory = pattern;
    fs::current_path(workDirectory);
    platform.SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
    kit::SetPlatform(&platform);
  }

  void TearDown() override {
    kit::SetPlatform(nullptr);
    std::error_code ignored;
    fs::current_path(startDirectory, ignored);
    fs::remove_all(workDirectory, ignored);
  }

  static void PutFile(const std::string& bytes) {
    std::ofstream(kFileName, std::ios::binary) << bytes;
  }

  static std::string FileBytes() {
    std::ifstream in(kFileName, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  static bool FileExists() { return fs::exists(kFileName); }

  // The dialog with an exclusion list of its own, as the main dialog would give it.
  struct ListHolder {
    ExclusionList ownWords;
  };
  class OwningExcludeDlg : private ListHolder, public ExcludeDlg {
   public:
    OwningExcludeDlg() : ExcludeDlg(nullptr, ownWords) {}
  };
  static std::unique_ptr<ExcludeDlg> OpenDialog() { return std::make_unique<OwningExcludeDlg>(); }

  static Entries EntriesOf(ExcludeDlg& dialog) { return dialog.List().Items(); }

  static int IndexOf(ExcludeDlg& dialog, const std::string& entry) {
    const Entries& items = dialog.List().Items();
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i] == entry) return static_cast<int>(i);
    }
    return -1;
  }

  // Types the text into the entry field and presses Add.
  static void TypeAndAdd(ExcludeDlg& dialog, const std::string& text) {
    dialog.List().TextEditedByUser(text);
    dialog.Click(exclusion_ids::kAdd);
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : platform.Messages()) texts.push_back(message.text);
    return texts;
  }

  // Every message shown so far is an error box of the word file.
  void ExpectOnlyErrorBoxes() const {
    for (const auto& message : platform.Messages()) {
      SCOPED_TRACE(message.text);
      EXPECT_EQ(message.caption, kErrorCaption);
      EXPECT_EQ(message.buttons, kit::Buttons::Ok);
      EXPECT_EQ(message.icon, kit::Icon::Exclamation);
    }
  }

  static constexpr const char* kFileName = "KORMIDEX.EXW";

  kit::ScriptedPlatform platform;
  fs::path startDirectory;
  fs::path workDirectory;
};

}  // namespace exclusion_test
