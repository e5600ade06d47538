/*
 * Finds a help page by a linear search of a fixed name table and returns a copy of its embedded
 * bytes.
 */
#include "resources/help_pages.h"

#include <cstddef>

#include "resources/embedded_help_pages.h"

namespace res {
namespace {

struct HelpFile {
  const char* name;
  const unsigned char* bytes;
  const std::size_t& size;
};

const HelpFile kHelpFiles[] = {
    {"KORMIDEX.HLP", embedded::kManualPageFile, embedded::kManualPageFileSize},
    {"ABOUT.HLP", embedded::kAboutPageFile, embedded::kAboutPageFileSize},
};

}  // namespace

std::optional<std::string> HelpPage(const std::string& helpFile) {
  for (const HelpFile& file : kHelpFiles) {
    if (helpFile != file.name) continue;
    // The explicit size means the bytes need no terminating zero.
    return std::string(reinterpret_cast<const char*>(file.bytes), file.size);
  }
  return std::nullopt;
}

}  // namespace res
