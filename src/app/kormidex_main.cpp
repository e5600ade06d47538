// The desktop program: real windows through the kit's Qt back end, then the program's own start
// routine, which runs the main dialog until the user exits.

#include <QApplication>
#include <QCoreApplication>

#include "kit/platform.h"
#include "kit/qt/qt_platform.h"
#include "resources/help_pages.h"
#include "ui/zapp_main.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Kormidex"));

  kit::qt::QtPlatform platform;
  platform.SetHelpSource(res::HelpPage);
  kit::SetPlatform(&platform);
  ZappMain();
  kit::SetPlatform(nullptr);
  return 0;
}
