#pragma once

// The fixtures of the text input tests. TextFileTest gives a fresh temporary folder to write
// files in and reads them back through TextAddressSource. TextInputTest adds what the main
// dialog needs: a scripted platform that fails the test on a script fault, the folder as the
// current directory (with an empty exclusion words file, so that start-up finds one), small
// blocks, and the dialog built there; its helpers open a file as the Open button does and answer
// the file-type dialog for either layout.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/block_word_index.h"
#include "engine/exclusion_list.h"
#include "engine/thousand_unit.h"
#include "kit/edit_box.h"
#include "kit/menu.h"
#include "kit/platform.h"
#include "kit/script/scripted_platform.h"
#include "resources/ids/file_type_dialog_ids.h"
#include "resources/ids/main_dialog_ids.h"
#include "sources/text_address_source.h"
#include "sources/text_reader.h"
#include "ui/kormidex_dlg.h"
#include "ui/siz_dlg.h"
#include "ui/wait_sort_dlg.h"
#include "ui/xr_int_edit.h"

namespace text_input_test {

namespace fs = std::filesystem;

// The menu commands of a dBase input.
constexpr int kDbaseItems[] = {main_ids::kDbfDeletion, main_ids::kDbfFields, main_ids::kSortOrder};

// Each '\n' of text written with the given line end.
inline std::string WithLineEnds(const std::string& text, const std::string& lineEnd) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += lineEnd;
    } else {
      out += c;
    }
  }
  return out;
}

inline const std::vector<std::string> kLineEnds = {"\n", "\r\n", "\r"};

// n numbered lines, with or without a line end after the last.
inline std::string Lines(int n, bool finalLineEnd) {
  std::string text;
  for (int i = 1; i <= n; ++i) {
    text += "line " + std::to_string(i);
    if (i < n || finalLineEnd) text += '\n';
  }
  return text;
}

// Sees, at every yield of the counting pass, whether the wait dialog stands shown without its
// Interrupt button, and which cursor is shown.
class WatchingPlatform : public kit::ScriptedPlatform {
 public:
  void Yield() override {
    kit::ScriptedPlatform::Yield();
    if (!watched) return;
    bool waitShown = false;
    for (kit::Window* child : watched->Children()) {
      auto* wait = dynamic_cast<WaitSortDlg*>(child);
      if (wait && wait->IsVisible() && !wait->InterruptButton().IsVisible()) waitShown = true;
    }
    if (!waitShown) ++yieldsWithoutWaitDialog;
    if (CurrentCursor() != kit::Cursor::Wait) ++yieldsWithoutWaitCursor;
  }

  const kit::Window* watched = nullptr;
  int yieldsWithoutWaitDialog = 0;
  int yieldsWithoutWaitCursor = 0;
};

// What one fetch gave: the text, the word count and the result.
struct Fetched {
  std::string text;
  int wordCount;
  int result;
  bool operator==(const Fetched&) const = default;
};

inline void PrintTo(const Fetched& fetched, std::ostream* out) {
  *out << ::testing::PrintToString(fetched.text) << " words " << fetched.wordCount << " result "
       << fetched.result;
}

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("kormidex_text_input_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    folder = fs::canonical(folder);  // as the current directory will name it
  }

  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = folder / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  // A source over the file in the given layout, not yet counted.
  static std::unique_ptr<TextAddressSource> SourceOf(const std::string& path, SizeStatusType layout,
                                                     int lines = 0) {
    std::unique_ptr<TextReader> reader = TextReader::Open(path);
    EXPECT_TRUE(reader) << path;
    auto source = std::make_unique<TextAddressSource>(std::move(reader));
    source->SetLayout(layout, lines);
    return source;
  }

  // Fetches every address of a file from its start with the layout's own pass. With `index`
  // each address enters its words there under its own number; without, every word counts.
  std::vector<Fetched> FetchAll(const std::string& path, SizeStatusType layout, int rawLineEnds,
                                int lines = 0, BlockWordIndex* index = nullptr) {
    std::unique_ptr<TextReader> reader = TextReader::Open(path);
    EXPECT_TRUE(reader) << path;
    if (!reader) return {};
    TextReader& file = *reader;
    TextAddressSource source(std::move(reader));
    source.SetLayout(layout, lines);
    std::vector<Fetched> all;
    for (int address = 0; file.PeekRawByte() != TextReader::kEnd; ++address) {
      Fetched one{"", -1, -1};
      one.result =
          layout == SizeStatusType::ST_CONST
              ? source.StaticFetchAddr(index, address, &one.wordCount, &one.text, rawLineEnds)
              : source.FetchAddr(index, address, &one.wordCount, &one.text, rawLineEnds);
      all.push_back(one);
    }
    return all;
  }

  fs::path folder;
};

class TextInputTest : public TextFileTest {
 protected:
  void SetUp() override {
    TextFileTest::SetUp();
    startDirectory = fs::current_path();
    fs::current_path(folder);
    std::ofstream(folder / "KORMIDEX.EXW").flush();
    platform.SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
    kit::SetPlatform(&platform);
    dialog = std::make_unique<KormidexDlg>(nullptr, platform, 4);
    platform.watched = dialog.get();
    platform.ClearMessages();
  }

  void TearDown() override {
    dialog.reset();
    kit::SetPlatform(nullptr);
    std::error_code ignored;
    fs::current_path(startDirectory, ignored);
    TextFileTest::TearDown();
  }

  // Opens the file as the Open button does, answering the file-type dialog with the variable
  // layout.
  void OpenVariable(const std::string& path) {
    platform.QueueOpenFile(path);
    platform.QueueModal(file_type_ids::kTemplate, [](kit::DialogFrame& shown) {
      shown.Click(file_type_ids::kVariableButton);
      shown.Click(file_type_ids::kCloseButton);
    });
    dialog->DoInFile(NamePrompt::kAskForName);
  }

  void OpenConstant(const std::string& path, int lines) {
    platform.QueueOpenFile(path);
    platform.QueueModal(file_type_ids::kTemplate, [lines](kit::DialogFrame& shown) {
      shown.Click(file_type_ids::kConstantButton);
      shown.Get<XrIntEdit>(file_type_ids::kLinesField).TextEditedByUser(std::to_string(lines));
      shown.Click(file_type_ids::kCloseButton);
    });
    dialog->DoInFile(NamePrompt::kAskForName);
  }

  void Open(SizeStatusType layout, int lines, const std::string& path) {
    if (layout == SizeStatusType::ST_CONST) {
      OpenConstant(path, lines);
    } else {
      OpenVariable(path);
    }
  }

  kit::Menu& Menu() { return *dialog->GetMenu(); }
  std::string InputField() { return dialog->Get<kit::EditBox>(main_ids::kInputName).Text(); }

  int CountOfMessage(const std::string& text) {
    int count = 0;
    for (const auto& message : platform.Messages()) count += message.text == text;
    return count;
  }

  void ExpectNoInput() {
    EXPECT_FALSE(dialog->InputReady());
    EXPECT_FALSE(dialog->HasInputFile());
    EXPECT_EQ(dialog->InputFileName(), "");
  }

  WatchingPlatform platform;
  fs::path startDirectory;
  std::unique_ptr<KormidexDlg> dialog;
};

}  // namespace text_input_test
