// The desktop program: real windows through the kit's Qt back end, then the program's own start
// routine, which runs the main dialog until the user exits. With --working-folder (the desktop
// menu's way of starting it) it first moves into a folder of its own; see app/working_folder.h.

#include <QApplication>
#include <QCoreApplication>
#include <QFile>

#include "app/standard_descriptors.h"
#include "app/working_folder.h"
#include "kit/platform.h"
#include "kit/qt/qt_platform.h"
#include "resources/help_pages.h"
#include "ui/zapp_main.h"

int main(int argc, char** argv) {
  if (!FillClosedStandardDescriptors()) return 1;
  QApplication application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Kormidex"));
  if (QCoreApplication::arguments().contains(QStringLiteral("--working-folder"))) {
    app::StartInWorkingFolder(
        QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
  }

  kit::qt::QtPlatform platform;
  platform.SetHelpSource(res::HelpPage);
  kit::SetPlatform(&platform);
  ZappMain();
  kit::SetPlatform(nullptr);
  return 0;
}
