// Stores of a list's stretches joined on several workers give what one store reading the whole
// list in order gives: the same word numbers, words, address starts and frequencies, however
// the list is cut and however many workers join it.

#include "engine/stretch_words.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/address_words.h"
#include "engine/exclusion_list.h"
#include "engine/worker_pool.h"
#include "support/generated_addresses.h"

namespace {

void ReadInto(AddressWords& store, const std::vector<std::string>& addresses, std::size_t from,
              std::size_t to) {
  for (std::size_t a = from; a < to; ++a) {
    std::istringstream words(addresses[a]);
    const auto address = static_cast<int>(a - from);
    for (std::string word; words >> word;) store.Add(word, address);
    store.EndAddress();
  }
}

std::vector<std::string> Spelled(const AddressWords& store) {
  std::vector<std::string> words;
  for (std::uint32_t n = 0; n < store.numbers.Count(); ++n) {
    words.emplace_back(store.numbers.WordOf(n));
  }
  return words;
}

void ExpectSame(AddressWords& joined, const AddressWords& whole) {
  EXPECT_EQ(Spelled(joined), Spelled(whole));
  EXPECT_EQ(joined.words, whole.words);
  EXPECT_EQ(joined.starts, whole.starts);
  EXPECT_EQ(joined.frequency, whole.frequency);
  // The joined numbers still find every word, and a new one gets the next number.
  for (std::uint32_t n = 0; n < whole.numbers.Count(); ++n) {
    ASSERT_EQ(joined.numbers.NumberOf(whole.numbers.WordOf(n)), n);
  }
  EXPECT_EQ(joined.numbers.NumberOf("NOT-A-WORD-OF-THE-LIST"), whole.numbers.Count());
}

TEST(StretchWordsTest, JoinedStretchesGiveOneReadingInOrder) {
  ExclusionList excluded;
  excluded.Add("APT");
  std::vector<std::string> addresses = address_lists::GeneratedAddresses(17, 3000, 0.1);
  addresses.insert(addresses.begin() + 100, "");  // an address with no word
  addresses.push_back("APT");                     // one with only an excluded word
  AddressWords whole(&excluded);
  ReadInto(whole, addresses, 0, addresses.size());

  struct Case {
    std::vector<std::size_t> cuts;  // where the stretches after the first start
    int workers;
  };
  const std::size_t n = addresses.size();
  const Case cases[] = {
      {{}, 1},                // one stretch
      {{1, 2, 3}, 2},         // stretches of one address
      {{500, 500, 1700}, 3},  // an empty stretch
      {{n / 7, n / 3, n / 2, n - 1}, 7},
      {{10, 20, 30, 40, 50, 2000, 2999}, 15},
  };
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<AddressWords>> stores;
    std::size_t from = 0;
    std::vector<std::size_t> ends = c.cuts;
    ends.push_back(n);
    for (const std::size_t to : ends) {
      stores.push_back(std::make_unique<AddressWords>(&excluded));
      ReadInto(*stores.back(), addresses, from, to);
      from = to;
    }
    WorkerPool pool(c.workers);
    AddressWords joined(&excluded);
    JoinStretchWords(stores, joined, pool);
    SCOPED_TRACE(testing::Message() << stores.size() << " stretches, " << c.workers << " workers");
    ExpectSame(joined, whole);
  }
}

}  // namespace
