#pragma once

// A fixture for tests that drive the whole program through the script back end: a fresh
// folder made the current directory (the program reads KORMIDEX.EXW, KORMIDEX.CFG and KORMIDEX.INI
// from there), a ScriptedPlatform whose failures fail the test, a small block size searched in
// blocks, and the main dialog.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/thousand_unit.h"
#include "kit/dialog_frame.h"
#include "kit/edit_box.h"
#include "kit/script/scripted_platform.h"
#include "resources/ids/file_type_dialog_ids.h"
#include "resources/ids/main_dialog_ids.h"
#include "ui/kormidex_dlg.h"

class ProgramFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    savedDirectory = std::filesystem::current_path();
    char pattern[] = "/tmp/kormidex-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    std::filesystem::current_path(folder);
    WriteFile("KORMIDEX.EXW", "");
    // The classic rules in the block search, which the small block size is for; the tests of
    // the whole list and of the rules file set their own.
    WriteFile("KORMIDEX.INI", "words=ascii\nspelling-slips=off\ncommon-words=0\n"
                              "numbers-agree=off\nwhole-list=off\n");
    platform.SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
    kit::SetPlatform(&platform);
  }

  void TearDown() override {
    dialog.reset();
    kit::SetPlatform(nullptr);
    std::filesystem::current_path(savedDirectory);
    std::filesystem::remove_all(folder);
  }

  KormidexDlg& Dialog() {
    if (!dialog) dialog = std::make_unique<KormidexDlg>(nullptr, platform, blockSize);
    return *dialog;
  }

  std::string PathOf(const std::string& name) const { return (folder / name).string(); }

  void WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }

  std::string ReadFile(const std::string& name) const {
    std::ifstream in(folder / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // Opens a text list through the Open button; linesPerAddress 0 chooses the blank-line layout.
  void OpenText(const std::string& name, int linesPerAddress = 0) {
    platform.QueueOpenFile(PathOf(name));
    platform.QueueModal(file_type_ids::kTemplate, [linesPerAddress](kit::DialogFrame& fileType) {
      if (linesPerAddress == 0) {
        fileType.Click(file_type_ids::kVariableButton);
      } else {
        fileType.Click(file_type_ids::kConstantButton);
        fileType.Get<kit::EditBox>(file_type_ids::kLinesField)
            .TextEditedByUser(std::to_string(linesPerAddress));
      }
      fileType.Click(file_type_ids::kCloseButton);
    });
    Dialog().Click(main_ids::kOpenButton);
  }

  // Texts of the message boxes shown so far, joined for a readable failure message.
  std::string MessageTexts() const {
    std::string texts;
    for (const auto& message : platform.Messages())
      texts += "[" + message.caption + "] " + message.text + "\n";
    return texts;
  }

  kit::ScriptedPlatform platform;
  std::filesystem::path folder;
  // The main dialog's block size, read when it is made: a handful of addresses spans several
  // blocks.
  std::int32_t blockSize = 4;

 private:
  std::filesystem::path savedDirectory;
  std::unique_ptr<KormidexDlg> dialog;
};
