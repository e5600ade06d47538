#pragma once

// The start-up splash (template 8600): one line, no control with an id.
namespace splash_ids {

inline constexpr int kTemplate = 8600;

}  // namespace splash_ids
