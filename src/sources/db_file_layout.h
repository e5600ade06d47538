#pragma once

// The bytes of a dBase III table as this program reads and writes them: the 32-byte header and
// the 32-byte field descriptors, each described once as a table of offsets and sizes, and the
// few single bytes that mark the end of the header, a record's deletion and the end of the file.
// Binary integers are little-endian and are moved byte by byte, whatever the host's order.
// What the values mean for reading a table (where its records start, how many it holds) is
// DbFile's; this file only turns blocks of bytes into values and back.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Where one item lies within its block, in bytes.
struct DbSpan {
  std::size_t offset;
  std::size_t size;
};

namespace db_layout {

// The header and every field descriptor are blocks of this size.
inline constexpr std::size_t kBlockSize = 32;

// The header, at the start of the file.
inline constexpr DbSpan kVersion{0, 1};
inline constexpr DbSpan kUpdateDate{1, 3};  // year - 1900, month, day
inline constexpr DbSpan kRecordCount{4, 4};
inline constexpr DbSpan kHeaderLength{8, 2};
inline constexpr DbSpan kRecordLength{10, 2};  // deletion flag included
inline constexpr DbSpan kHeaderReserved{12, 20};
inline constexpr std::array kHeader{kVersion,      kUpdateDate,   kRecordCount,
                                    kHeaderLength, kRecordLength, kHeaderReserved};

// A field descriptor; the first follows the header, the others follow each other.
inline constexpr DbSpan kFieldName{0, 11};  // ASCII, ended by a NUL within the 11 bytes
inline constexpr DbSpan kFieldType{11, 1};
inline constexpr DbSpan kDataAddress{12, 4};
inline constexpr DbSpan kFieldLength{16, 1};
inline constexpr DbSpan kDecimals{17, 1};
inline constexpr DbSpan kFieldReserved{18, 14};
inline constexpr std::array kDescriptor{kFieldName,   kFieldType, kDataAddress,
                                        kFieldLength, kDecimals,  kFieldReserved};

// Each table covers its block exactly, item after item, so that no byte is read twice or lost.
template <std::size_t N>
constexpr bool Tiles(const std::array<DbSpan, N>& spans) {
  std::size_t next = 0;
  for (const DbSpan& span : spans) {
    if (span.offset != next || span.size == 0) return false;
    next += span.size;
  }
  return next == kBlockSize;
}
static_assert(Tiles(kHeader));
static_assert(Tiles(kDescriptor));

// The byte after the last descriptor. Some writers put LF or NUL there instead; some put the
// two bytes CR NUL.
inline constexpr unsigned char kTerminator = 0x0D;
inline constexpr unsigned char kTerminatorLineFeed = 0x0A;
inline constexpr unsigned char kTerminatorNul = 0x00;
// Byte 0 of a record: "*" marks it deleted; a space, or anything else, leaves it live.
inline constexpr unsigned char kDeletedFlag = '*';
inline constexpr unsigned char kLiveFlag = ' ';
// What a closed result table ends with.
inline constexpr unsigned char kEndOfFile = 0x1A;

// The version bytes of the tables this program reads: dBase III without and with a memo file.
inline constexpr unsigned char kDbaseIII = 0x03;
inline constexpr unsigned char kDbaseIIIMemo = 0x83;

// An integer of span.size bytes (at most 4), low byte first.
std::uint32_t GetLittleEndian(const unsigned char* block, DbSpan span);
// Stores the low span.size bytes of value, low byte first.
void PutLittleEndian(unsigned char* block, DbSpan span, std::uint32_t value);

}  // namespace db_layout

// The header as stored.
struct DbHeader {
  std::uint8_t version = 0;
  std::array<std::uint8_t, db_layout::kUpdateDate.size> updateDate{};
  std::uint32_t recordCount = 0;
  std::uint16_t headerLength = 0;
  std::uint16_t recordLength = 0;
  std::array<std::uint8_t, db_layout::kHeaderReserved.size> headerReserved{};
};

// One field: its descriptor as stored, and where its bytes start in a record.
struct DbField {
  std::string name;  // the bytes before the NUL, at most 11
  char type = 'C';   // kept and copied, never interpreted: every field is read as bytes
  std::uint32_t dataAddress = 0;
  std::uint8_t length = 0;
  std::uint8_t decimals = 0;
  std::array<std::uint8_t, db_layout::kFieldReserved.size> fieldReserved{};
  // Not stored: the sum of the lengths of the fields before this one, counted from the byte
  // after the deletion flag.
  std::uint16_t offset = 0;
};

// block holds kBlockSize bytes.
DbHeader DecodeHeader(const unsigned char* block);
void EncodeHeader(const DbHeader& header, unsigned char* block);
// The name is taken up to its NUL; encoding writes the name and fills the rest with NULs.
DbField DecodeDescriptor(const unsigned char* block);
void EncodeDescriptor(const DbField& field, unsigned char* block);

// What the first bytes of a file say it is.
enum class DbTableKind {
  kDbaseIII,      // version byte 0x03 or 0x83: a table to read, sound or not
  kOtherVersion,  // another dBase version's byte with a header that fits the file
  kNotATable,     // anything else: the caller reads the file as a text list
};
// bytes: the first `count` bytes of the file (all of them when it is shorter than a header);
// fileSize: its length.
DbTableKind ClassifyTable(const unsigned char* bytes, std::size_t count, std::int64_t fileSize);
// The product whose tables start with this version byte, for telling the user what was found;
// empty for a byte that is no known dBase version.
std::string DbVersionName(std::uint8_t version);
