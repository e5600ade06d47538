#pragma once

// Ids of the exclusion words dialog (template 116).
namespace exclusion_ids {

inline constexpr int kTemplate = 116;
inline constexpr int kWordList = 130;  // the sorted list with its entry field
inline constexpr int kSave = 117;
inline constexpr int kAdd = 118;
inline constexpr int kDelete = 119;
inline constexpr int kClose = 129;
inline constexpr int kUndo = 131;

}  // namespace exclusion_ids
