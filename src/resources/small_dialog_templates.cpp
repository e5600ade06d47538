// The small dialogs: the wait dialogs shown while the input is counted or sorted and while
// memory is cleaned up, the splash shown while the main window is built, and the log viewer's
// command line.

#include "resources/dialog_templates.h"
#include "resources/ids/clean_up_wait_dialog_ids.h"
#include "resources/ids/splash_dialog_ids.h"
#include "resources/ids/view_log_dialog_ids.h"
#include "resources/ids/wait_sort_dialog_ids.h"
#include "resources/template_layout.h"

namespace res::templates {

using namespace res::layout;

// Kept one control a line, in tab order, as the dialogs are laid out.
// clang-format off

// Shown without a modal loop, so it has neither a modal frame nor a system menu.
kit::DialogTemplate WaitSortDialog() {
  using namespace wait_sort_ids;
  return {kTemplate, "Please Wait", kPopup | kCaption, {142, 60}, {
      Place(kNoId, Kind::Label, "Kormidex is preparing to process", {12, 8, 124, 8}),
      Place(kNoId, Kind::Label, "the mailing list file...", {12, 19, 124, 8}),
      Place(kInterruptButton, Kind::PushButton, "Interrupt", {99, 19, 33, 11}),
  }};
}

// Shown over the main window while memory is compacted before a run and after an interrupt.
kit::DialogTemplate CleanUpWaitDialog() {
  return {clean_up_wait_ids::kTemplate, "Please Wait", kPopup | kCaption, {142, 40}, {
      Place(kNoId, Kind::Label, "Kormidex is Cleaning Up Memory...", {8, 16, 126, 8},
            kAlignCenter),
  }};
}

// Shown while the main window builds its controls and reads the options.
kit::DialogTemplate SplashDialog() {
  return {splash_ids::kTemplate, "Starting Kormidex", kPopup | kCaption, {160, 40}, {
      Place(kNoId, Kind::Label, "Please wait while Kormidex is loading...", {8, 16, 144, 8},
            kAlignCenter),
  }};
}

kit::DialogTemplate ViewLogDialog() {
  using namespace view_log_ids;
  return {kTemplate, "View Log", kModalDialogStyle, {220, 74}, {
      Place(kNoId, Kind::Label, "Please enter the command line for your viewer or editor:",
            {8, 9, 207, 8}),
      Place(kCommandLineField, Kind::Edit, "", {6, 29, 208, 12}),
      Place(kAccept, Kind::PushButton, "&Accept", {27, 54, 36, 14}, kDefaultButton),
      Place(kBrowse, Kind::PushButton, "&Browse", {93, 54, 36, 14}),
      Place(kCancel, Kind::PushButton, "&Cancel", {156, 54, 36, 14}),
  }};
}

// clang-format on

}  // namespace res::templates
