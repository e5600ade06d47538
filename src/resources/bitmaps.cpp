// The named image resources: the logo and the icon, decoded from the embedded files once, the
// first time any of them is asked for.

#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "resources/embedded_images.h"
#include "resources/netpbm_image.h"
#include "resources/resources.h"

namespace res {
namespace {

using ImageTable = std::map<std::string, kit::Image>;

void AddImage(ImageTable& table, const char* name, const unsigned char* bytes, std::size_t size) {
  kit::Image image;
  if (!DecodeNetpbm(bytes, size, image)) {
    // Only a broken build can get here; the name then behaves as a missing resource.
    std::fprintf(stderr, "kormidex: the image resource %s cannot be read\n", name);
    return;
  }
  table.emplace(name, std::move(image));
}

ImageTable MakeImageTable() {
  ImageTable table;
  AddImage(table, "NRVLOGO", embedded::kNrvLogoFile, embedded::kNrvLogoFileSize);
  AddImage(table, "KDICONLO", embedded::kKdIconLoFile, embedded::kKdIconLoFileSize);
  return table;
}

}  // namespace

const kit::Image* Bitmap(const std::string& name) {
  static const ImageTable table = MakeImageTable();
  auto found = table.find(name);
  return found == table.end() ? nullptr : &found->second;
}

}  // namespace res
