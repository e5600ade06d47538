#include "sources/db_file_layout.h"

#include <algorithm>
#include <cstring>

namespace db_layout {

std::uint32_t GetLittleEndian(const unsigned char* block, DbSpan span) {
  std::uint32_t value = 0;
  for (std::size_t i = span.size; i-- > 0;) value = (value << 8) | block[span.offset + i];
  return value;
}

void PutLittleEndian(unsigned char* block, DbSpan span, std::uint32_t value) {
  for (std::size_t i = 0; i < span.size; ++i) {
    block[span.offset + i] = static_cast<unsigned char>(value & 0xFF);
    value >>= 8;
  }
}

}  // namespace db_layout

using namespace db_layout;

namespace {

template <std::size_t N>
void GetBytes(const unsigned char* block, DbSpan span, std::array<std::uint8_t, N>& bytes) {
  static_assert(N > 0);
  std::memcpy(bytes.data(), block + span.offset, std::min(N, span.size));
}

template <std::size_t N>
void PutBytes(unsigned char* block, DbSpan span, const std::array<std::uint8_t, N>& bytes) {
  std::memcpy(block + span.offset, bytes.data(), std::min(N, span.size));
}

// The version bytes of other dBase products and what to call them.
struct KnownVersion {
  std::uint8_t version;
  const char* name;
};
constexpr KnownVersion kKnownVersions[] = {
    {0x02, "FoxBASE"},       {0x03, "dBase III"},     {0x04, "dBase 7"},       {0x05, "dBase 5"},
    {0x30, "Visual FoxPro"}, {0x31, "Visual FoxPro"}, {0x32, "Visual FoxPro"}, {0x43, "dBase IV"},
    {0x63, "dBase IV"},      {0x7B, "dBase IV"},      {0x83, "dBase III"},     {0x8B, "dBase IV"},
    {0x8C, "dBase 7"},       {0x8E, "dBase IV"},      {0xCB, "dBase IV"},      {0xF5, "FoxPro"},
    {0xFB, "FoxBASE"},
};

// A header whose numbers could belong to this file. Its date has a month and a day that can
// be, it is not longer than the file and leaves room for one descriptor and a terminator, and
// the records it claims could each take at least one byte of what follows it. A text list
// whose first character happens to be a version byte ("0" is Visual FoxPro's) fails this at
// once: its date bytes are letters, and its count is four letters, far beyond its size.
bool FitsTheFile(const unsigned char* header, std::int64_t fileSize) {
  const unsigned month = header[kUpdateDate.offset + 1];
  const unsigned day = header[kUpdateDate.offset + 2];
  const std::int64_t headerLength = GetLittleEndian(header, kHeaderLength);
  const std::int64_t recordLength = GetLittleEndian(header, kRecordLength);
  const std::int64_t count = GetLittleEndian(header, kRecordCount);
  return month <= 12 && day <= 31 && headerLength > static_cast<std::int64_t>(kBlockSize) &&
         headerLength <= fileSize && recordLength >= 1 && count <= fileSize - headerLength;
}

}  // namespace

DbHeader DecodeHeader(const unsigned char* block) {
  DbHeader header;
  header.version = static_cast<std::uint8_t>(GetLittleEndian(block, kVersion));
  GetBytes(block, kUpdateDate, header.updateDate);
  header.recordCount = GetLittleEndian(block, kRecordCount);
  header.headerLength = static_cast<std::uint16_t>(GetLittleEndian(block, kHeaderLength));
  header.recordLength = static_cast<std::uint16_t>(GetLittleEndian(block, kRecordLength));
  GetBytes(block, kHeaderReserved, header.headerReserved);
  return header;
}

void EncodeHeader(const DbHeader& header, unsigned char* block) {
  PutLittleEndian(block, kVersion, header.version);
  PutBytes(block, kUpdateDate, header.updateDate);
  PutLittleEndian(block, kRecordCount, header.recordCount);
  PutLittleEndian(block, kHeaderLength, header.headerLength);
  PutLittleEndian(block, kRecordLength, header.recordLength);
  PutBytes(block, kHeaderReserved, header.headerReserved);
}

DbField DecodeDescriptor(const unsigned char* block) {
  DbField field;
  const char* name = reinterpret_cast<const char*>(block + kFieldName.offset);
  field.name.assign(name, ::strnlen(name, kFieldName.size));
  field.type = static_cast<char>(GetLittleEndian(block, kFieldType));
  field.dataAddress = GetLittleEndian(block, kDataAddress);
  field.length = static_cast<std::uint8_t>(GetLittleEndian(block, kFieldLength));
  field.decimals = static_cast<std::uint8_t>(GetLittleEndian(block, kDecimals));
  GetBytes(block, kFieldReserved, field.fieldReserved);
  return field;
}

void EncodeDescriptor(const DbField& field, unsigned char* block) {
  std::memset(block + kFieldName.offset, 0, kFieldName.size);
  std::memcpy(block + kFieldName.offset, field.name.data(),
              std::min(field.name.size(), kFieldName.size));
  PutLittleEndian(block, kFieldType, static_cast<unsigned char>(field.type));
  PutLittleEndian(block, kDataAddress, field.dataAddress);
  PutLittleEndian(block, kFieldLength, field.length);
  PutLittleEndian(block, kDecimals, field.decimals);
  PutBytes(block, kFieldReserved, field.fieldReserved);
}

DbTableKind ClassifyTable(const unsigned char* bytes, std::size_t count, std::int64_t fileSize) {
  if (count == 0) return DbTableKind::kNotATable;
  const unsigned char version = bytes[kVersion.offset];
  if (version == kDbaseIII || version == kDbaseIIIMemo) return DbTableKind::kDbaseIII;
  if (DbVersionName(version).empty() || count < kBlockSize) return DbTableKind::kNotATable;
  return FitsTheFile(bytes, fileSize) ? DbTableKind::kOtherVersion : DbTableKind::kNotATable;
}

std::string DbVersionName(std::uint8_t version) {
  for (const KnownVersion& known : kKnownVersions) {
    if (known.version == version) return known.name;
  }
  return {};
}
