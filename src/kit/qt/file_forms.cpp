/*
 * Runs the open and save requests through one dialog class and returns the chosen path, or nullopt
 * when the user cancels. Each request is turned into dialog settings first: mode, filters, then
 * the initial name. RunForm then shows the dialog and reads the result. Filters go through
 * QtPatterns on the way, and an initial pattern does too, so that the two can be compared as text.
 */
#include "kit/qt/file_forms.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#include "kit/qt/qt_text.h"

namespace kit::qt {
namespace {

// A save dialog that refuses a name in a folder that does not exist, saying so.
class FileFormDialog : public QFileDialog {
 public:
  explicit FileFormDialog(const std::string& title) {
    setWindowTitle(ToQt(title));
    setOption(QFileDialog::DontUseNativeDialog);
    setWindowModality(Qt::ApplicationModal);
  }
  void RequireExistingFolder() { requireFolder_ = true; }

  // Returning without calling the base class keeps the dialog open, so the user can correct the
  // name. The folder is checked before the base class does its own checks, such as the question
  // about replacing a file.
  void accept() override {
    if (requireFolder_ && !FolderExists()) return;
    QFileDialog::accept();
  }

 private:
  bool FolderExists() {
    const QStringList files = selectedFiles();
    if (files.isEmpty()) return true;
    const QFileInfo chosen(files.front());
    // A chosen folder passes as it is; for a file name the folder around it counts, so
    // "/a/b/c.txt" needs "/a/b" to exist.
    if (chosen.isDir() || chosen.dir().exists()) return true;
    QMessageBox::warning(this, windowTitle(),
                         QStringLiteral("The folder %1 does not exist.\nChoose a folder that exists.")
                             .arg(QDir::toNativeSeparators(chosen.absolutePath())));
    return false;
  }

  bool requireFolder_ = false;
};

bool IsPattern(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// "*.txt;*.log" as Qt writes it: "*.txt *.log"; "*.*" stands for every file.
QString QtPatterns(const std::string& pattern) {
  QStringList patterns;
  // Empty parts are dropped, so "*.txt;;*.log" gives "*.txt *.log". "*.*" is translated because Qt
  // would take its dot literally and hide a name such as "Makefile".
  for (const QString& one : ToQt(pattern).split(u';', Qt::SkipEmptyParts)) {
    patterns << (one.trimmed() == QStringLiteral("*.*") ? QStringLiteral("*") : one.trimmed());
  }
  return patterns.join(u' ');
}

// "Executable (*.exe)" and "*.exe" give "Executable (*.exe)": a description that already names
// its patterns in brackets has them replaced by Qt's, not repeated.
QString FilterText(const FileFilter& filter) {
  // Matches one bracket group at the very end, with the spaces around it: "Text (old) (*.txt)"
  // keeps "Text (old)".
  static const QRegularExpression kNamedPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
  QString description = ToQt(filter.description);
  description.remove(kNamedPatterns);
  const QString patterns = QtPatterns(filter.pattern);
  // Without a description the patterns stand alone as the filter's text.
  return description.isEmpty() ? patterns : description + QStringLiteral(" (") + patterns + u')';
}

QStringList FilterTexts(const std::vector<FileFilter>& filters) {
  QStringList texts;
  for (const FileFilter& filter : filters) texts << FilterText(filter);
  return texts;
}

std::optional<std::string> RunForm(FileFormDialog& form) {
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = form.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return PathFromQt(files.front());
}

// An initial pattern ("*.exe", or "/some/folder/*.exe") picks the filter of that pattern,
// or becomes one of its own.
void UseInitialPattern(FileFormDialog& form, const std::string& initial, QStringList filters) {
  const QFileInfo where(PathToQt(initial));
  // A pattern without a slash leaves the dialog in the folder it would start in anyway.
  if (initial.find('/') != std::string::npos) form.setDirectory(where.absolutePath());
  const QString patterns = QtPatterns(FromQt(where.fileName()));
  auto same = std::find_if(filters.begin(), filters.end(), [&](const QString& filter) {
    // The opening bracket makes the whole pattern list count: "*.exe" finds "Programs (*.exe)" but
    // not "Programs (*.com *.exe)".
    return filter == patterns || filter.endsWith(QStringLiteral("(") + patterns + u')');
  });
  if (same == filters.end()) {
    filters.prepend(patterns);
    same = filters.begin();
  }
  const QString chosen = *same;
  form.setNameFilters(filters);
  // A filter can be selected once it is in the dialog's list, so this follows setNameFilters.
  form.selectNameFilter(chosen);
}

}  // namespace

std::optional<std::string> AskOpenFileWithDialog(const OpenFileRequest& request) {
  FileFormDialog form(request.title);
  form.setAcceptMode(QFileDialog::AcceptOpen);
  form.setFileMode(QFileDialog::ExistingFile);
  const QStringList filters = FilterTexts(request.filters);
  // A pattern is not a file that could be selected, so it sets the filter; a plain name is
  // preselected.
  if (IsPattern(request.initialName)) {
    UseInitialPattern(form, request.initialName, filters);
  } else {
    if (!filters.isEmpty()) form.setNameFilters(filters);
    if (!request.initialName.empty()) form.selectFile(PathToQt(request.initialName));
  }
  return RunForm(form);
}

std::optional<std::string> AskSaveFileWithDialog(const SaveFileRequest& request) {
  FileFormDialog form(request.title);
  form.setAcceptMode(QFileDialog::AcceptSave);
  // AnyFile lets the user enter a name that does not exist yet.
  form.setFileMode(QFileDialog::AnyFile);
  const QStringList filters = FilterTexts(request.filters);
  if (!filters.isEmpty()) {
    form.setNameFilters(filters);
    // The index counts from 0. One outside the list, such as -1, leaves the dialog's own choice of
    // filter.
    if (request.selectedFilter >= 0 && request.selectedFilter < filters.size()) {
      form.selectNameFilter(filters[request.selectedFilter]);
    }
  }
  if (!request.initialName.empty()) form.selectFile(PathToQt(request.initialName));
  // Qt appends this suffix to a name typed without one.
  if (!request.defaultExtension.empty()) form.setDefaultSuffix(ToQt(request.defaultExtension));
  // Qt's option turns the question off, hence the negation.
  form.setOption(QFileDialog::DontConfirmOverwrite, !request.askBeforeReplacing);
  // Qt's file dialog has no read-only check box, so hideReadOnly has nothing to hide.
  if (request.pathMustExist) form.RequireExistingFolder();
  return RunForm(form);
}

}  // namespace kit::qt
