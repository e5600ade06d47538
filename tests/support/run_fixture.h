#pragma once

// ProgramFixture plus what a run needs: a list written and opened, replace questions answered
// Yes, the summary's "view the log" question answered No, and a record of what each drain saw.

#include <string>
#include <vector>

#include "kit/static_text.h"
#include "resources/ids/main_dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "support/address_lists.h"
#include "support/program_fixture.h"
#include "ui/xr_long_ctr.h"
#include "ui/xr_prog_bar.h"

class RunFixture : public ProgramFixture {
 protected:
  struct DrainSample {
    std::string phase;
    float overall;
  };

  void SetUp() override {
    ProgramFixture::SetUp();
    platform.SetAnswerer([](const kit::ScriptedPlatform::MessageRecord& message) {
      if (message.text.find("already exists") != std::string::npos) return kit::Answer::Yes;
      return message.buttons == kit::Buttons::Ok ? kit::Answer::Ok : kit::Answer::No;
    });
  }

  void OpenList(const std::vector<std::string>& addresses) {
    WriteFile("list.txt", address_lists::BlankLineList(addresses));
    OpenText("list.txt");
    ASSERT_TRUE(Dialog().InputReady()) << MessageTexts();
  }

  // Presses Begin Processing, keeping what every drain of the run saw.
  void Run() {
    platform.SetDrainHook([this](int) {
      samples.push_back({Dialog().PhaseText1().Text(), Dialog().OverallBar().Fraction()});
    });
    Dialog().Click(main_ids::kBeginButton);
  }

  // The summary box of the last run, or null when none was shown.
  const kit::ScriptedPlatform::MessageRecord* Summary() const {
    const std::string& caption = res::String(res::kStrCaptionSearchCompleted);
    for (auto it = platform.Messages().rbegin(); it != platform.Messages().rend(); ++it) {
      if (it->caption == caption) return &*it;
    }
    return nullptr;
  }

  std::vector<DrainSample> samples;
};
