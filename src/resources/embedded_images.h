#pragma once

// The bytes of the image files in src/resources/images/, built into the program: the build
// turns each file into a C++ array (embed_file.cmake), so the program needs no files of its own
// at run time.

#include <cstddef>

namespace res::embedded {

extern const unsigned char kNrvLogoFile[];  // images/nrvlogo.pbm
extern const std::size_t kNrvLogoFileSize;

extern const unsigned char kKdIconLoFile[];  // images/kdiconlo.ppm
extern const std::size_t kKdIconLoFileSize;

}  // namespace res::embedded
