#include "engine/address_words.h"

#include "engine/exclusion_list.h"

int AddressWords::Add(std::string_view word, int address) {
  if (excluded && excluded->Contains(word)) return 0;
  const std::uint32_t number = numbers.NumberOf(word);
  if (number >= lastAddressOf.size()) lastAddressOf.resize(static_cast<std::size_t>(number) + 1, 0);
  if (number >= frequency.size()) frequency.resize(static_cast<std::size_t>(number) + 1, 0);
  const auto mark = static_cast<std::uint32_t>(address) + 1;
  if (lastAddressOf[number] == mark) return 0;
  lastAddressOf[number] = mark;
  ++frequency[number];
  words.push_back(number);
  return 1;
}

void AddressWords::Append(const AddressWords& stretch) {
  std::vector<std::uint32_t> numberHere(stretch.numbers.Count());
  for (std::uint32_t word = 0; word < stretch.numbers.Count(); ++word) {
    const std::uint32_t number = numbers.NumberOf(stretch.numbers.WordOf(word));
    if (number >= frequency.size()) frequency.resize(static_cast<std::size_t>(number) + 1, 0);
    frequency[number] += stretch.frequency[word];
    numberHere[word] = number;
  }
  const auto base = static_cast<std::uint32_t>(words.size());
  for (const std::uint32_t word : stretch.words) words.push_back(numberHere[word]);
  for (std::size_t address = 1; address < stretch.starts.size(); ++address) {
    starts.push_back(base + stretch.starts[address]);
  }
}
