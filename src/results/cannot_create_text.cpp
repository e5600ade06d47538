/*
 * Builds the message from the file name, the system's error text and the folder, passed in that
 * order to a printf format from the string table. The table's text must therefore take three
 * strings in that order.
 */
#include "results/cannot_create_text.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "resources/string_ids.h"
#include "resources/strings.h"
#include "results/file_names.h"

namespace {

// The system's text reads as the middle of a sentence here.
std::string ReasonOf(int error) {
  std::string reason = std::strerror(error);
  if (!reason.empty()) {
    reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  }
  return reason;
}

std::string FolderOf(const std::string& name) {
  const std::string folder = std::filesystem::path(name).parent_path().string();
  // A bare name such as KORMIDEX.OUT has no parent path, so the current folder stands in.
  return folder.empty() ? CurrentFolder() : folder;
}

}  // namespace

std::string CannotCreateText(const std::string& name, int error) {
  const std::string reason = ReasonOf(error);
  const std::string folder = FolderOf(name);
  const std::string& format = res::String(res::kStrCannotCreateFile);
  // Room for the whole format plus each argument once, and the ending zero.
  std::vector<char> text(format.size() + name.size() + reason.size() + folder.size() + 1);
  std::snprintf(text.data(), text.size(), format.c_str(), name.c_str(), reason.c_str(),
                folder.c_str());
  return text.data();
}
