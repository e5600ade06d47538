/*
 * Gives the main dialog's controls and menu commands one set of numbers, with separate ids for a
 * button and the menu item that does the same work.
 */
#pragma once

// Control ids of template 100 and the commands of the main dialog's menu.
namespace main_ids {

// The enum is unscoped so that its names serve as case labels for an int id and pass as int
// arguments without a cast.
enum : int {
  kInputName = 101,
  kOpenButton = 103,
  kExitButton = 104,
  kBeginButton = 106,
  kInterruptButton = 111,
  kOutputChange = 112,
  kOutputName = 113,
  kLogName = 114,
  kLogChange = 115,
  kDupName = 171,
  kDupChange = 172,
  kPhaseText1 = 680,
  kPhaseText2 = 681,

  kOpenMenu = 120,
  kOutputMenu = 121,
  kLogMenu = 122,
  kExitMenu = 123,
  kExclusionWords = 125,
  kBeginMenu = 126,
  kAbout = 132,
  kHelp = 133,
  kDupMenu = 173,
  kEnableDup = 174,
  kEnableOutput = 224,
  kEnableLog = 225,
  kSortOrder = 247,
  kThreshold = 402,
  kFileType = 1126,
  kDbfDeletion = 1127,
  kDbfFields = 1128,
  kRemovalPreferences = 1129,
  kSaveStartupOptions = 1614,
  kResetOptions = 1615,
  kViewLog = 1619,
  kSaveOnExit = 1621,
  kSaveNamedOptions = 1900,
  kLoadNamedOptions = 1901,
  kAsciiOutput = 2700,
  kDbfOutput = 2701,
};

}  // namespace main_ids
