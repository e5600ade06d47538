#pragma once

#include <string>

#include "kit/display.h"
#include "kit/form_dialog.h"
#include "kit/geometry.h"

class KormidexDlg;
class XrEditBox;

// The duplicate review dialog (template 1200): shows a probable duplicate pair side by side and
// applies the user's decision through the main dialog (RemAdr, Undel, InterruptPressed), then
// ends its modal loop. The caller fills the texts and indexes before running it; reading the
// addresses and finding the matching words are the caller's.
//
// Tests of the display alone make it with a null main dialog; the decision buttons then do
// nothing. The program always gives it the main dialog.
class DupDlg : public kit::FormDialog {
 public:
  explicit DupDlg(KormidexDlg* mainDialog);

  int Command(int id) override;
  // Answers the colour requests of the three text fields.
  int Dispatch(kit::Event& event) override;

  // Put the address into its field: the whole record or the selected fields as the view
  // buttons say, behind a marker and in green when its record is marked deleted.
  void SetAdr1();
  void SetAdr2();
  void SetDupW();
  // Enables (1) or greys (0) the six decision buttons; the view buttons stay as they are.
  void EnableButtons(int enable);
  // Shows (1) or hides (0) the view buttons and their frame: only a dBase input has fields.
  void ShowViewBox(int show);

  // The font of the three text fields.
  const kit::PointFont& FieldFont() const { return fieldFont; }

  // Filled by the main dialog for each pair.
  std::string fullText1, fullText2;
  std::string fieldsText1, fieldsText2;
  std::string matchWords;
  int pairIndex1 = -1, pairIndex2 = -1;
  int deleted1 = 0, deleted2 = 0;

 private:
  int Decide(int id);
  void CloseAfterDecision();
  void ProcessAutomatically();
  void InterruptSearch();
  void ShowView(bool fullRecords);
  bool ShowsFullRecords();
  void ShowAddress(XrEditBox& box, const std::string& full, const std::string& fields,
                   int deleted, kit::Color& color);
  const kit::Color* FieldColor(const kit::Window* field) const;

  KormidexDlg* mainDialog;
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
