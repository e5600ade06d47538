#pragma once

// Ids of the log viewer's command line dialog (template 1800).
namespace view_log_ids {

inline constexpr int kTemplate = 1800;
inline constexpr int kAccept = 1801;
inline constexpr int kBrowse = 1802;
inline constexpr int kCancel = 1803;
inline constexpr int kCommandLineField = 1804;

}  // namespace view_log_ids
