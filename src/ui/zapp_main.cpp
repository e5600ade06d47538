/*
 * Reads the free memory once, before the dialog exists, and keeps the dialog on the stack until
 * RunModal returns.
 */
#include "ui/zapp_main.h"

#include "engine/thousand_unit.h"
#include "kit/platform.h"
#include "resources/resources.h"
#include "ui/kormidex_dlg.h"

void ZappMain() {
  kit::Platform& platform = kit::ThePlatform();
  KormidexDlg dialog(nullptr, platform, ThousandUnitForFreeMemory(platform.FreeMemoryBytes()));
  dialog.SetIcon(res::Bitmap("KDICONLO"));
  dialog.Show();
  dialog.RunModal();
}
