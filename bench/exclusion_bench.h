#pragma once

// Loading an exclusion words file of `count` distinct words in no order: into the list alone,
// and into the exclusion words dialog with its list control.

#include <filesystem>

void RunExclusions(const std::filesystem::path& folder, long count);
