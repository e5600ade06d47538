/*
 * Passes each word through the exclusions, then a per-word mark of its last address, so repeats
 * within one address append nothing.
 */
#include "engine/address_words.h"

#include "engine/exclusion_list.h"

int AddressWords::Add(std::string_view word, int address) {
  if (excluded && excluded->Contains(word)) return 0;
  const std::uint32_t number = numbers.NumberOf(word);
  if (number >= lastAddressOf.size()) lastAddressOf.resize(static_cast<std::size_t>(number) + 1, 0);
  if (number >= frequency.size()) frequency.resize(static_cast<std::size_t>(number) + 1, 0);
  // Address 0 is marked 1, because 0 in a new slot means no address yet.
  const auto mark = static_cast<std::uint32_t>(address) + 1;
  if (lastAddressOf[number] == mark) return 0;
  lastAddressOf[number] = mark;
  ++frequency[number];
  words.push_back(number);
  return 1;
}
