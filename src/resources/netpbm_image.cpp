/*
 * Turns the bytes of a binary P4 or P6 picture into RGB pixels. DecodeNetpbm wraps the bytes in a
 * HeaderReader, whose position moves forward through the magic, the numbers and the one blank that
 * ends the header; the decoder for that kind then takes the raster from there. These calls must
 * keep their order, since each starts where the last one stopped. The raster's size is checked
 * before pixels are stored.
 */
#include "resources/netpbm_image.h"

#include <cctype>

namespace res {
namespace {

// Pictures larger than this are refused: no image of the program comes near it, and it keeps
// width * height * 3 far from overflowing.
constexpr long kMaxSide = 1 << 14;

class HeaderReader {
 public:
  HeaderReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool Magic(char kind) {
    if (size_ < 2 || data_[0] != 'P' || data_[1] != kind) return false;
    position_ = 2;
    return true;
  }

  // The next decimal number after blanks and comments, or -1.
  long Number() {
    SkipBlanksAndComments();
    long value = -1;
    while (position_ < size_ && std::isdigit(data_[position_])) {
      value = (value < 0 ? 0 : value * 10) + (data_[position_] - '0');
      // Tested after each digit, so value never passes 16384 * 10 + 9 = 163849 and cannot
      // overflow, however long the number is.
      if (value > kMaxSide) return -1;
      ++position_;
    }
    return value;
  }

  // The header ends with exactly one blank; the raster follows it.
  bool EndOfHeader() {
    // Only one blank may be taken: the first raster byte can itself have the value of a space or
    // newline, and skipping it would shift the picture.
    if (position_ >= size_ || !std::isspace(data_[position_])) return false;
    ++position_;
    return true;
  }

  const std::uint8_t* Rest() const { return data_ + position_; }
  std::size_t RestSize() const { return size_ - position_; }

 private:
  void SkipBlanksAndComments() {
    while (position_ < size_) {
      if (data_[position_] == '#') {
        while (position_ < size_ && data_[position_] != '\n') ++position_;
      } else if (std::isspace(data_[position_])) {
        ++position_;
      } else {
        return;
      }
    }
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

bool ReadSize(HeaderReader& header, int& width, int& height) {
  const long w = header.Number();
  const long h = header.Number();
  // Refuses a zero side as well as the -1 of a missing or oversized number, so the decoders work
  // with sides of 1 to 16384.
  if (w <= 0 || h <= 0) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

kit::Image BlankImage(int width, int height) {
  kit::Image image;
  image.width = width;
  image.height = height;
  image.rgb.resize(static_cast<std::size_t>(width) * height * 3);
  return image;
}

bool DecodeBitmap(HeaderReader& header, kit::Image& image) {
  int width = 0;
  int height = 0;
  if (!ReadSize(header, width, height) || !header.EndOfHeader()) return false;
  const std::size_t rowBytes = (static_cast<std::size_t>(width) + 7) / 8;
  if (header.RestSize() < rowBytes * height) return false;
  image = BlankImage(width, height);
  const std::uint8_t* bits = header.Rest();
  std::uint8_t* out = image.rgb.data();
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = bits + rowBytes * y;
    for (int x = 0; x < width; ++x) {
      // The leftmost pixel is the highest bit: x = 10 reads row[1] shifted right by 7 - 2 = 5.
      const bool black = (row[x / 8] >> (7 - x % 8)) & 1;
      const std::uint8_t level = black ? 0 : 255;
      *out++ = level;
      *out++ = level;
      *out++ = level;
    }
  }
  return true;
}

bool DecodePixmap(HeaderReader& header, kit::Image& image) {
  int width = 0;
  int height = 0;
  if (!ReadSize(header, width, height) || header.Number() != 255 || !header.EndOfHeader()) {
    return false;
  }
  const std::size_t bytes = static_cast<std::size_t>(width) * height * 3;
  if (header.RestSize() < bytes) return false;
  image = BlankImage(width, height);
  image.rgb.assign(header.Rest(), header.Rest() + bytes);
  return true;
}

}  // namespace

bool DecodeNetpbm(const std::uint8_t* data, std::size_t size, kit::Image& image) {
  image = kit::Image{};
  if (!data) return false;
  HeaderReader header(data, size);
  bool decoded = false;
  if (header.Magic('4')) {
    decoded = DecodeBitmap(header, image);
  } else if (header.Magic('6')) {
    decoded = DecodePixmap(header, image);
  }
  if (!decoded) image = kit::Image{};
  return decoded;
}

}  // namespace res
