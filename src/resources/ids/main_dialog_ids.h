#pragma once

// Ids of the main dialog (template 100): its controls, the commands of its menu "MENU_1" and its
// accelerator table.
namespace main_ids {

inline constexpr int kTemplate = 100;
inline constexpr int kAccelerators = 8300;  // the accelerator table: F1 for Help

// Controls of the template.
inline constexpr int kInputName = 101;
inline constexpr int kOpenButton = 103;
inline constexpr int kExitButton = 104;
inline constexpr int kBeginButton = 106;
inline constexpr int kInterruptButton = 111;
inline constexpr int kOutputChange = 112;
inline constexpr int kOutputName = 113;
inline constexpr int kLogName = 114;
inline constexpr int kLogChange = 115;
inline constexpr int kDupName = 171;
inline constexpr int kDupChange = 172;
inline constexpr int kPhaseText1 = 680;  // the first word of the phase in progress
inline constexpr int kPhaseText2 = 681;  // its second word

// Commands of the menu.
inline constexpr int kOpenMenu = 120;
inline constexpr int kOutputMenu = 121;
inline constexpr int kLogMenu = 122;
inline constexpr int kExitMenu = 123;
inline constexpr int kExclusionWords = 125;
inline constexpr int kBeginMenu = 126;
inline constexpr int kAbout = 132;
inline constexpr int kHelp = 133;
inline constexpr int kDupMenu = 173;
inline constexpr int kEnableDup = 174;
inline constexpr int kEnableOutput = 224;
inline constexpr int kEnableLog = 225;
inline constexpr int kSortOrder = 247;  // the dBase sort-order dialog
inline constexpr int kThreshold = 402;
inline constexpr int kFileType = 1126;  // the layout of a text input
inline constexpr int kDbfDeletion = 1127;
inline constexpr int kDbfFields = 1128;
inline constexpr int kRemovalPreferences = 1129;
inline constexpr int kSaveStartupOptions = 1614;
inline constexpr int kResetOptions = 1615;
inline constexpr int kViewLog = 1619;
inline constexpr int kSaveOnExit = 1621;
inline constexpr int kWholeList = 1622;       // search the whole list as one block
inline constexpr int kMatchingRules = 1623;   // the Matching Rules dialog
inline constexpr int kPreviewMatches = 1624;  // pairs and removals at every threshold
inline constexpr int kSaveNamedOptions = 1900;
inline constexpr int kLoadNamedOptions = 1901;
inline constexpr int kAsciiOutput = 2700;
inline constexpr int kDbfOutput = 2701;

}  // namespace main_ids
