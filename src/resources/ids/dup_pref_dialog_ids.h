#pragma once

// Ids of the duplicate removal preferences dialog (template 244).
namespace dup_pref_ids {

inline constexpr int kTemplate = 244;
inline constexpr int kKeepGroup = 234;  // the frame around the two keep buttons
inline constexpr int kAutomaticButton = 240;
inline constexpr int kManualButton = 241;
inline constexpr int kKeepHighestButton = 242;
inline constexpr int kKeepLowestButton = 243;
inline constexpr int kClose = 1;  // the form dialog's OK id

}  // namespace dup_pref_ids
