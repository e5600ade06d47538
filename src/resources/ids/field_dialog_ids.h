#pragma once

// Ids of the dBase field dialog (template 17000). The sort-order dialog (field_order_dialog_ids.h)
// shares its boxes and page buttons.
namespace field_ids {

inline constexpr int kTemplate = 17000;
// Box i (1 to kBoxCount) is control kFirstBox + i - 1.
inline constexpr int kFirstBox = 17001;
inline constexpr int kBoxCount = 64;
inline constexpr int kCloseButton = 1;  // the form dialog's OK id
inline constexpr int kSelectAllButton = 1616;
inline constexpr int kPrevPageButton = 1617;
inline constexpr int kNextPageButton = 1618;
inline constexpr int kClearAllButton = 1620;

}  // namespace field_ids
