#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Lists of records under keys 0, 1, 2, ..., each list in three parts: its own records and the
// rest, the rest kept in two by a count the user gives with each record (below kManyFrom and
// from it on), so that a reader with no use for the low counts leaves them unread. A record is
// a run of 32-bit words whose layout is its user's.
//
// The lists are laid out in one array, with no room to spare: every record is first counted
// (Count), then the room is made (LayOut), then every record entered (Claim) in the order it is
// to be read. Once entered, the lists are only read, and may be read from several threads.
class PackedLists {
 public:
  static constexpr std::uint32_t kManyFrom = 2;

  // Where a record goes: under its key, in its own part or in the rest by its count.
  struct Place {
    std::uint32_t key;
    bool own;
    std::uint32_t count;
  };

  // Lists for keys 0 to `keys` - 1, before any record is counted.
  void MakeKeys(std::uint32_t keys) { starts.assign(std::size_t{keys} * kParts + 1, 0); }
  // Counts a record of `size` words. Records of different keys may be counted on different
  // threads, as long as the starts of their keys lie apart (64 keys in a row).
  void Count(const Place& place, std::size_t size) { starts[PartOf(place) + 1] += size; }
  // Every record is counted: the room is made for them.
  void LayOut() {
    for (std::size_t part = 1; part < starts.size(); ++part) starts[part] += starts[part - 1];
    const std::uint64_t words = starts.empty() ? 0 : starts.back();
    records = std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(words));
  }
  // The room for a record of `size` words counted before, after those entered before it under
  // its key, to be written at once; threads as for Count.
  std::uint32_t* Claim(const Place& place, std::size_t size) {
    std::uint64_t& end = starts[PartOf(place)];
    std::uint32_t* at = records.get() + end;
    end += size;
    return at;
  }
  // Every record is entered: each part's start, which moved to its end as it filled, is its
  // predecessor's again.
  void EndEntering() {
    if (starts.empty()) return;
    for (std::size_t part = starts.size() - 1; part > 0; --part) starts[part] = starts[part - 1];
    starts[0] = 0;
  }

  // Asks for the key's list to be brought near, so that the lists of a row load together.
  void Prefetch(std::uint32_t key) const {
    if (Holds(key)) __builtin_prefetch(records.get() + starts[std::size_t{key} * kParts]);
  }

  // Hands the key's own part, and when `withRest` those of its rest whose count may be
  // `leastCount` or more, to `take` as (first, end) of their words, each part in the order
  // entered; empty parts are left out.
  template <typename Take>
  void Parts(std::uint32_t key, bool withRest, std::uint32_t leastCount, Take&& take) const {
    if (!Holds(key)) return;
    const std::size_t first = std::size_t{key} * kParts;
    TakePart(first + kOwn, take);
    if (!withRest) return;
    if (leastCount < kManyFrom) TakePart(first + kFew, take);
    TakePart(first + kMany, take);
  }

 private:
  enum : std::size_t { kOwn, kFew, kMany, kParts };
  static std::size_t PartOf(const Place& place) {
    return std::size_t{place.key} * kParts + (place.own                 ? kOwn
                                              : place.count < kManyFrom ? kFew
                                                                        : kMany);
  }
  bool Holds(std::uint32_t key) const { return (std::size_t{key} + 1) * kParts < starts.size(); }
  template <typename Take>
  void TakePart(std::size_t part, Take& take) const {
    const std::uint32_t* data = records.get();
    if (starts[part] != starts[part + 1]) take(data + starts[part], data + starts[part + 1]);
  }

  // By key and part, and one past the last: where the part's records start.
  std::vector<std::uint64_t> starts;
  std::unique_ptr<std::uint32_t[]> records;
};
