/*
 * Looks the image up once, at construction, and keeps only the pointer; each paint draws from it,
 * or draws nothing when the lookup found no image.
 */
#include "ui/bmp_pane.h"

#include "resources/resources.h"

BmpPane::BmpPane(kit::Window* parent, kit::Rect place, const std::string& bitmapName,
                 unsigned style)
    : kit::Pane(parent, kit::kNoId, place, style), bitmap(res::Bitmap(bitmapName)) {
  Repaint();
}

int BmpPane::Command(int id) { return Parent() ? Parent()->Command(id) : 0; }

void BmpPane::Draw(kit::Display& display) {
  if (!bitmap || bitmap->Empty()) return;
  display.DrawImage(0, 0, *bitmap);
}
