#pragma once

// Ids of the dBase sort-order dialog (template 17070). Its boxes and page buttons are the field
// dialog's, since the dialog is built on the field dialog's code.

#include "resources/ids/field_dialog_ids.h"

namespace field_order_ids {

inline constexpr int kTemplate = 17070;
inline constexpr int kFirstBox = field_ids::kFirstBox;
inline constexpr int kBoxCount = field_ids::kBoxCount;
inline constexpr int kInstructions = 261;  // the first line of the instructions
inline constexpr int kClearSortButton = 262;
inline constexpr int kCloseButton = field_ids::kCloseButton;
inline constexpr int kPrevPageButton = field_ids::kPrevPageButton;
inline constexpr int kNextPageButton = field_ids::kNextPageButton;
// The field dialog's Select All and Clear All: tiny, untitled and hidden here.
inline constexpr int kSelectAllButton = field_ids::kSelectAllButton;
inline constexpr int kClearAllButton = field_ids::kClearAllButton;

}  // namespace field_order_ids
