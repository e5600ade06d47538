#pragma once

// The "Cleaning Up Memory" notice (template 8201): one line, no control with an id.
namespace clean_up_wait_ids {

inline constexpr int kTemplate = 8201;

}  // namespace clean_up_wait_ids
