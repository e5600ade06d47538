/*
 * Maps a help file's name to its page and reads that page whole.
 */
#include "app/help_folder.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

std::optional<std::string> HelpPageIn(const std::filesystem::path& folder, const std::string& file) {
  // Taking the stem also drops any folder in the name, so only `folder` itself is searched.
  std::string stem = std::filesystem::path(file).stem().string();
  std::transform(stem.begin(), stem.end(), stem.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (stem.empty()) return std::nullopt;
  std::ifstream page(folder / (stem + ".html"), std::ios::binary);
  if (!page) return std::nullopt;
  std::ostringstream text;
  text << page.rdbuf();
  return text.str();
}
