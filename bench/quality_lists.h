#pragma once

// Mailing lists with known duplicates, for bench/quality: people with addresses in several
// languages (accented letters included), some of them copied with the changes people make when
// they write an address again, and some of them followed by a hard negative, another entity
// that looks like them. The list is shuffled, so copies lie anywhere, far apart too. Every
// record knows its entity, so that the removals of a run can be scored.

#include <cstdint>
#include <string>
#include <vector>

// What made a record.
enum class RecordKind {
  kOriginal,
  // Duplicates: the same entity written again.
  kOneSlip,         // a typing slip in one word
  kTwoSlips,        // slips in two words
  kAccentsDropped,  // accented letters written without their accents
  kAccentsAdded,    // a plain vowel of a word given an accent
  kCaseChanged,     // upper or lower case throughout
  kLineMissing,     // one line left out
  kLineAdded,       // a c/o or an apartment line added
  kNameSwapped,     // family name first
  kAbbreviated,     // the street type abbreviated
  kExactCopy,       // the same text, somewhere else in the list
  // Hard negatives: another entity.
  kSameAddressOtherPerson,  // another person of the household
  kOtherHouseNumber,        // the same street, another number
  kSameCityOnly,            // another person and street in the same city
};
inline constexpr int kRecordKinds = 14;

const char* NameOf(RecordKind kind);
bool IsDuplicateKind(RecordKind kind);

struct QualityRecord {
  std::string text;  // its lines, each ending in a line end
  int entity;
  RecordKind kind;
};

struct QualityListShape {
  int originals = 2000;
  double duplicateShare = 0.3;  // of the originals, the share that get a duplicate
  double negativeShare = 0.2;   // and the share that get a hard negative
  std::uint64_t seed = 1;
};

// The records in list order.
std::vector<QualityRecord> MakeQualityList(const QualityListShape& wanted);

// The list as a text file of addresses separated by a blank line.
std::string AsBlankLineList(const std::vector<QualityRecord>& records);
