#pragma once

// Ids of the "Please Wait" dialog shown while an input is counted or sorted (template 8200).
namespace wait_sort_ids {

inline constexpr int kTemplate = 8200;
inline constexpr int kInterruptButton = 1612;

}  // namespace wait_sort_ids
