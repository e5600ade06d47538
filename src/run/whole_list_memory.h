#pragma once

// Whether the search of the whole list as one block fits in the memory there is, told from
// what the counting pass knows: the addresses and the list's size in bytes. Its memory is
// mostly the words kept for every address and the index's entries, so it grows with the words
// of the list; those are estimated from its bytes (about six bytes a word, separators
// included). Where the search would not fit, both front ends search in blocks instead and say
// so.

#include <cstdint>
#include <string>

// The bytes the whole-list search of such a list is estimated to take at its peak.
std::int64_t WholeListBytesEstimate(std::int64_t addresses, std::int64_t listBytes);

// Whether that estimate fits in `available` bytes.
bool WholeListFits(std::int64_t addresses, std::int64_t listBytes, std::uint64_t available);

// The size of the list's file in bytes; 0 when it cannot be told.
std::int64_t ListBytesOf(const std::string& path);

// What the user is told when the list is searched in blocks of `blockSize` instead.
std::string WholeListFallbackNotice(std::int64_t addresses, std::int64_t listBytes,
                                    std::uint64_t available, std::int32_t blockSize);
