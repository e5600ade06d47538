/*
 * Sets THOUSANDUNIT first, so the dialog is constructed and run with the value already in place.
 */
#include "ui/zapp_main.h"

#include "engine/thousand_unit.h"
#include "kit/platform.h"
#include "resources/resources.h"
#include "ui/kormidex_dlg.h"

void ZappMain() {
  THOUSANDUNIT = ThousandUnitForFreeMemory(kit::ThePlatform().FreeMemoryBytes());

  KormidexDlg dialog(nullptr);
  dialog.SetIcon(res::Bitmap("KDICONLO"));
  dialog.Show();
  dialog.RunModal();
}
