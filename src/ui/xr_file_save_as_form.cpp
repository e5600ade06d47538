#include "ui/xr_file_save_as_form.h"

namespace {

std::vector<kit::FileFilter> FiltersOrAll(const std::vector<kit::FileFilter>& filters) {
  if (!filters.empty()) return filters;
  return {{"All Files (*.*)", "*.*"}};
}

// The part of a path after its last folder separator; both kinds of separator end a folder.
std::string LastComponent(const std::string& path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

// The extension a proposed file name carries, else the first filter's pattern, else none.
std::string ExtensionOfName(const std::string& name, const std::vector<kit::FileFilter>& filters) {
  const std::string last = LastComponent(name);
  const std::size_t dot = last.rfind('.');
  if (dot != std::string::npos) return last.substr(dot + 1);
  return filters.empty() ? std::string() : filters.front().pattern;
}

// An extension that is itself a pattern ("*" of "*.*") would be appended literally.
std::string UsableExtension(const std::string& extension) {
  return !extension.empty() && extension.front() == '*' ? std::string() : extension;
}

}  // namespace

kit::SaveFileRequest XrFileSaveAsForm::BuildRequest(const std::string& title,
                                                    const std::optional<std::string>& defaultName,
                                                    const std::vector<kit::FileFilter>& filters) {
  kit::SaveFileRequest request;
  request.title = title;
  request.filters = FiltersOrAll(filters);
  request.selectedFilter = 0;
  request.askBeforeReplacing = true;
  request.hideReadOnly = true;
  request.pathMustExist = true;
  if (!defaultName) return request;
  if (!defaultName->empty() && defaultName->front() == '*') {
    request.defaultExtension =
        UsableExtension(defaultName->size() > 2 ? defaultName->substr(2) : "");
    return request;
  }
  request.initialName = *defaultName;
  request.defaultExtension = UsableExtension(ExtensionOfName(*defaultName, filters));
  return request;
}

XrFileSaveAsForm::XrFileSaveAsForm(const std::string& title,
                                   const std::optional<std::string>& defaultName,
                                   const std::vector<kit::FileFilter>& filters) {
  const kit::SaveFileRequest request = BuildRequest(title, defaultName, filters);
  name = request.initialName;
  // A long path is kept whole: nothing here limits the length of a name.
  std::optional<std::string> chosen = kit::ThePlatform().SaveFileForm(request);
  if (!chosen || chosen->empty()) return;
  name = *chosen;
  completed = 1;
}
