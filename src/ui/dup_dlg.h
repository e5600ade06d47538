#pragma once

#include <functional>
#include <string>

#include "engine/reviewer.h"
#include "kit/display.h"
#include "kit/form_dialog.h"
#include "kit/geometry.h"
#include "ui/control_states.h"

class DupPrefDlg;
class XrEditBox;

// The duplicate review dialog (template 1200): shows a probable duplicate pair side by side,
// records the user's decision and ends its modal loop; applying the decision is the finder's.
// The caller fills the texts before running it. "Process Automatically" asks the removal
// preferences dialog for the mode; "Interrupt Search" asks `interrupt`, which tells whether the
// run is stopped (else the dialog stays with the same pair).
//
// Tests of the display alone make it without preferences dialog and interrupt; the decision
// buttons then do nothing.
class DupDlg : public kit::FormDialog {
 public:
  using InterruptHandler = std::function<bool()>;

  DupDlg(kit::Window* parent, DupPrefDlg* preferences = nullptr,
         InterruptHandler interrupt = nullptr);

  int Command(int id) override;
  // Answers the colour requests of the three text fields.
  int Dispatch(kit::Event& event) override;

  // Put the address into its field: the whole record or the selected fields as the view
  // buttons say, behind a marker and in green when its record is marked deleted.
  void SetAdr1();
  void SetAdr2();
  void SetDupW();
  // Enables or greys the six decision buttons; the view buttons stay as they are.
  void EnableButtons(Availability buttons);
  // Shows or hides the view buttons and their frame: only a dBase input has fields.
  void ShowViewBox(Visibility box);

  // The font of the three text fields.
  const kit::PointFont& FieldFont() const { return fieldFont; }

  // The decision of the last modal run.
  const ReviewAnswer& Answer() const { return answer; }

  // Filled by the reviewer for each pair.
  std::string fullText1, fullText2;
  std::string fieldsText1, fieldsText2;
  std::string matchWords;
  int deleted1 = 0, deleted2 = 0;

 private:
  int Decide(int id);
  void CloseAfterDecision();
  void ProcessAutomatically();
  void InterruptSearch();
  void FocusParent();
  void ShowView(bool fullRecords);
  bool ShowsFullRecords();
  void ShowAddress(XrEditBox& box, const std::string& full, const std::string& fields, int deleted,
                   kit::Color& color);
  const kit::Color* FieldColor(const kit::Window* field) const;

  DupPrefDlg* preferences;
  InterruptHandler interrupt;
  ReviewAnswer answer;
  XrEditBox* address1Box = nullptr;
  XrEditBox* address2Box = nullptr;
  XrEditBox* wordsBox = nullptr;
  // Each address field keeps its own colour, so that a deleted first record does not colour
  // the second.
  kit::Color textColor1{0, 0, 0};
  kit::Color textColor2{0, 0, 0};
  kit::Color wordsColor{0, 0, 0};
  kit::Color backBrush{255, 255, 255};
  // Bold monospace, a cell 10.8 points high and 6 points wide.
  kit::PointFont fieldFont{kit::FontFamily::Mono, 108, 60, 800, true};
};
