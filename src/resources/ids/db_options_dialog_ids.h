#pragma once

// Ids of the dBase deletion options dialog (template 230).
namespace db_options_ids {

inline constexpr int kTemplate = 230;
inline constexpr int kWantsDelBox = 231;  // delete removed records in the table
inline constexpr int kCloseButton = 233;
inline constexpr int kAllowDelBox = 1130;    // allow records marked deleted
inline constexpr int kAllowUndelBox = 1131;  // undelete kept records

}  // namespace db_options_ids
