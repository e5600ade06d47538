// Looking dialog templates up by number. The templates are built once, on first use, from the
// builders in the *_template(s).cpp files.

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "resources/dialog_templates.h"
#include "resources/resources.h"

namespace res {
namespace {

using TemplateTable = std::map<int, kit::DialogTemplate>;

TemplateTable MakeTemplateTable() {
  const kit::DialogTemplate all[] = {
      templates::MainDialog(),     templates::DuplicateReviewDialog(), templates::ThresholdDialog(),
      templates::FileTypeDialog(), templates::DbOptionsDialog(),       templates::DupPrefDialog(),
      templates::FieldDialog(),    templates::FieldOrderDialog(),      templates::ExclusionDialog(),
      templates::WaitSortDialog(), templates::CleanUpWaitDialog(),     templates::SplashDialog(),
      templates::ViewLogDialog(),  templates::MatchingRulesDialog(),   templates::PreviewDialog(),
  };
  TemplateTable table;
  for (const kit::DialogTemplate& dialog : all) table.emplace(dialog.id, dialog);
  return table;
}

const TemplateTable& Templates() {
  static const TemplateTable table = MakeTemplateTable();
  return table;
}

}  // namespace

const kit::DialogTemplate* FindDialog(int id) {
  auto found = Templates().find(id);
  return found == Templates().end() ? nullptr : &found->second;
}

const kit::DialogTemplate& Dialog(int id) {
  const kit::DialogTemplate* dialog = FindDialog(id);
  if (!dialog) {
    // Asking for a template the program does not have is a fault in the program itself.
    std::fprintf(stderr, "kormidex: there is no dialog template %d\n", id);
    std::abort();
  }
  return *dialog;
}

std::vector<int> DialogIds() {
  std::vector<int> ids;
  for (const auto& [id, dialog] : Templates()) ids.push_back(id);
  return ids;
}

}  // namespace res
