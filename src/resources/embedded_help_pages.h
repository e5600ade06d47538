#pragma once

// The bytes of the help pages in docs/manual/, built into the program by embed_file.cmake, so
// that the help viewer needs no files beside the program.

#include <cstddef>

namespace res::embedded {

extern const unsigned char kManualPageFile[];  // docs/manual/kormidex.html
extern const std::size_t kManualPageFileSize;

extern const unsigned char kAboutPageFile[];  // docs/manual/about.html
extern const std::size_t kAboutPageFileSize;

}  // namespace res::embedded
