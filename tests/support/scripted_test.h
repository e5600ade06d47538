#pragma once

// A test with the script back end as the process's platform; its failures (a question nobody
// answers, a modal dialog nobody closes) fail the test.

#include <gtest/gtest.h>

#include <string>

#include "kit/script/scripted_platform.h"

class ScriptedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform.SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
    kit::SetPlatform(&platform);
  }
  void TearDown() override { kit::SetPlatform(nullptr); }

  kit::ScriptedPlatform platform;
};
