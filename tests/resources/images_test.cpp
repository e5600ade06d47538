// The image resources and the reader of the two netpbm forms they are kept in.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "resources/netpbm_image.h"
#include "resources/resources.h"

namespace {

using Rgb = std::vector<std::uint8_t>;

// Pixels lie row by row from the top, three bytes each, with no padding between rows. In an image
// 2 wide, pixel (1, 1) starts at byte (1 * 2 + 1) * 3 = 9. Nothing is checked here, so callers
// first make sure of the size of rgb.
Rgb PixelAt(const kit::Image& image, int x, int y) {
  const auto at = image.rgb.begin() + (static_cast<std::size_t>(y) * image.width + x) * 3;
  return Rgb(at, at + 3);
}

TEST(Bitmaps, LogoIsAMonochromePictureOf1024By714) {
  const kit::Image* logo = res::Bitmap("NRVLOGO");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->width, 1024);
  EXPECT_EQ(logo->height, 714);
  // Stops the test on a wrong size, since the loop below reads three bytes at a time.
  ASSERT_EQ(logo->rgb.size(), 1024u * 714u * 3u);
  std::size_t black = 0;
  std::size_t white = 0;
  for (std::size_t i = 0; i < logo->rgb.size(); i += 3) {
    const Rgb pixel(logo->rgb.begin() + i, logo->rgb.begin() + i + 3);
    if (pixel == Rgb{0, 0, 0}) ++black;
    if (pixel == Rgb{255, 255, 255}) ++white;
  }
  // 1024 * 714 is 731136 pixels; if black and white add up to that, no third colour occurs.
  EXPECT_EQ(black + white, 1024u * 714u);
  EXPECT_GT(black, 0u);
  // Black on white: the paper is the larger part.
  EXPECT_GT(white, black);
}

TEST(Bitmaps, IconIsAColourPictureOf32By32) {
  const kit::Image* icon = res::Bitmap("KDICONLO");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->width, 32);
  EXPECT_EQ(icon->height, 32);
  ASSERT_EQ(icon->rgb.size(), 32u * 32u * 3u);
  bool coloured = false;
  for (std::size_t i = 0; i < icon->rgb.size(); i += 3) {
    // A grey pixel has three equal samples, so a single pixel with unequal ones is enough to make
    // the picture coloured.
    coloured = coloured || icon->rgb[i] != icon->rgb[i + 1] || icon->rgb[i + 1] != icon->rgb[i + 2];
  }
  EXPECT_TRUE(coloured);
}

TEST(Bitmaps, DecodedOnceAndLookedUpByExactName) {
  // The same address from two calls means the second did not build a new image.
  EXPECT_EQ(res::Bitmap("NRVLOGO"), res::Bitmap("NRVLOGO"));
  EXPECT_EQ(res::Bitmap("nrvlogo"), nullptr);
  EXPECT_EQ(res::Bitmap(""), nullptr);
  EXPECT_EQ(res::Bitmap("NO_SUCH_BITMAP"), nullptr);
}

// The bytes are a std::string because a raster may contain zero bytes. Rows that must be refused
// give size 0 by 0 and leave both pixels empty.
struct DecodeRow {
  const char* name;
  std::string bytes;
  bool decodes;
  int width, height;
  Rgb firstPixel, lastPixel;
};

// Appends byte by byte, since a string literal turned into a std::string would end at its first
// zero byte.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int value : values) bytes.push_back(static_cast<char>(value));
  return bytes;
}

const Rgb kBlack{0, 0, 0};
const Rgb kWhite{255, 255, 255};

// In the P4 form a 1 bit is black and each row starts on a new byte. The 2x2 raster 0x80, 0x40 has
// rows 10 and 01, so its first and last pixels are black. In the 9x1 one the ninth pixel is the
// top bit of the second byte. The 16x2 one needs 4 bytes and has 3, so it is refused.
std::vector<DecodeRow> DecodeRows() {
  return {
      {"bitmap 2x2, 1 is black", "P4\n2 2\n" + Bytes({0x80, 0x40}), true, 2, 2, kBlack, kBlack},
      {"bitmap rows padded to bytes", "P4\n9 1\n" + Bytes({0x7f, 0x00}), true, 9, 1, kWhite,
       kWhite},
      {"bitmap with a comment", "P4 # drawn by hand\n1 1\n" + Bytes({0x00}), true, 1, 1, kWhite,
       kWhite},
      {"pixmap 2x1", "P6 2 1 255\n" + Bytes({1, 2, 3, 4, 5, 6}), true, 2, 1, Rgb{1, 2, 3},
       Rgb{4, 5, 6}},
      {"bitmap raster cut short", "P4\n16 2\n" + Bytes({0, 0, 0}), false, 0, 0, {}, {}},
      {"pixmap raster cut short", "P6\n1 1\n255\n" + Bytes({1, 2}), false, 0, 0, {}, {}},
      {"pixmap with 16-bit samples", "P6\n1 1\n65535\n" + Bytes({0, 1, 0, 2, 0, 3}), false, 0,
       0, {}, {}},
      {"grey map", "P5\n1 1\n255\n" + Bytes({7}), false, 0, 0, {}, {}},
      {"text bitmap", "P1\n1 1\n1\n", false, 0, 0, {}, {}},
      {"zero width", "P4\n0 4\n", false, 0, 0, {}, {}},
      {"no blank before the raster", "P4\n8 1" + Bytes({0xff}), false, 0, 0, {}, {}},
      {"huge size", "P4\n99999999 1\n", false, 0, 0, {}, {}},
      {"empty", "", false, 0, 0, {}, {}},
  };
}

TEST(NetpbmImage, DecodesTheBinaryBitmapAndPixmapFormsOnly) {
  for (const DecodeRow& row : DecodeRows()) {
    SCOPED_TRACE(row.name);
    kit::Image image;
    image.width = 5;  // whatever was there before is replaced
    const auto* data = reinterpret_cast<const std::uint8_t*>(row.bytes.data());
    // A refused input must also clear the image: the width of 5 set above has to become 0.
    EXPECT_EQ(res::DecodeNetpbm(data, row.bytes.size(), image), row.decodes);
    EXPECT_EQ(image.width, row.width);
    EXPECT_EQ(image.height, row.height);
    if (!row.decodes) {
      EXPECT_TRUE(image.rgb.empty());
      continue;
    }
    // Must hold before PixelAt is used, which reads without checking.
    ASSERT_EQ(image.rgb.size(), static_cast<std::size_t>(row.width) * row.height * 3);
    EXPECT_EQ(PixelAt(image, 0, 0), row.firstPixel);
    // The last pixel comes out right only if the row length and padding were handled properly on
    // the way.
    EXPECT_EQ(PixelAt(image, row.width - 1, row.height - 1), row.lastPixel);
  }
}

// The leftmost pixel is the highest bit of the byte. With a width of 4, the low four bits are
// padding and give no pixels.
TEST(NetpbmImage, BitmapBitsMapToPixelsLeftToRight) {
  // 0xa0 = 1010 0000: black, white, black, white.
  const std::string bytes = "P4\n4 1\n" + Bytes({0xa0});
  kit::Image image;
  ASSERT_TRUE(res::DecodeNetpbm(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                bytes.size(), image));
  EXPECT_EQ(PixelAt(image, 0, 0), kBlack);
  EXPECT_EQ(PixelAt(image, 1, 0), kWhite);
  EXPECT_EQ(PixelAt(image, 2, 0), kBlack);
  EXPECT_EQ(PixelAt(image, 3, 0), kWhite);
}

// The length is not zero, so the refusal has to come from the pointer and not from an empty input.
TEST(NetpbmImage, NullDataIsRefused) {
  kit::Image image;
  EXPECT_FALSE(res::DecodeNetpbm(nullptr, 10, image));
  EXPECT_TRUE(image.Empty());
}

}  // namespace
