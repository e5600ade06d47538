#pragma once

// The scripted platform made current for one test of the program's widgets and small dialogs.
// Script failures fail the test. Every window gets a peer that records the changes it is told
// of, so that a test can see a widget ask for a repaint. The current directory, which the file
// forms move, is put back after each test.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/peer.h"
#include "kit/platform.h"
#include "kit/script/scripted_platform.h"
#include "kit/window.h"

namespace ui_test {

class ChangeRecordingPlatform : public kit::ScriptedPlatform {
 public:
  using Seen = std::pair<const kit::Window*, kit::Change>;

  std::unique_ptr<kit::Peer> MakePeer(kit::Window& window) override {
    return std::make_unique<RecordingPeer>(window, changes);
  }
  int RepaintsOf(const kit::Window& window) const {
    return static_cast<int>(std::count(changes.begin(), changes.end(), Seen{&window, kit::Change::Repaint}));
  }

 private:
  class RecordingPeer : public kit::Peer {
   public:
    RecordingPeer(const kit::Window& window, std::vector<Seen>& log) : window_(window), log_(log) {}
    void Update(kit::Change change) override { log_.push_back({&window_, change}); }

   private:
    const kit::Window& window_;
    std::vector<Seen>& log_;
  };

  std::vector<Seen> changes;
};

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    startDirectory = std::filesystem::current_path();
    platform.SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
    kit::SetPlatform(&platform);
  }
  void TearDown() override {
    kit::SetPlatform(nullptr);
    std::error_code ignored;
    std::filesystem::current_path(startDirectory, ignored);
  }

  ChangeRecordingPlatform platform;
  std::filesystem::path startDirectory;
};

}  // namespace ui_test
