#include "engine/stretch_words.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/address_words.h"
#include "engine/word_numbers.h"
#include "engine/worker_pool.h"

namespace {

using Stores = std::vector<std::unique_ptr<AddressWords>>;

// Where a word came first: the stretch and its number there; the addresses of all stretches
// that have it; and its number in the joined store, once known.
struct FirstMet {
  std::uint32_t stretch = 0;
  std::uint32_t local = 0;
  std::uint32_t frequency = 0;
  std::uint32_t number = 0;
};

// What the join notes of one stretch, by the stretch's own word numbers.
struct StretchPlan {
  std::vector<std::uint64_t> hashes;       // WordNumbers::Hash of each word
  std::vector<std::uint32_t> byShard;      // the stretch's words, shard by shard
  std::vector<std::uint32_t> shardStarts;  // where each shard's words start, and one past
  std::vector<std::uint32_t> firstMet;     // by word: its entry in its shard
  std::vector<std::uint32_t> number;       // by word: its number in the joined store
  std::uint32_t newWords = 0;              // words met here first
  std::uint32_t firstNumber = 0;           // the number of the first of them
  std::size_t firstWord = 0;               // where its addresses' words go in the joined store
  std::size_t firstAddress = 0;            // the number of its first address there
};

std::size_t ShardOf(std::uint64_t hash, std::size_t shards) { return (hash >> 32) % shards; }

// The words of one shard, each noted where it came first, found again through an
// open-addressing table over their hashes.
class Shard {
 public:
  // The entry of word `local` of stretch k, made if the word is met here first.
  std::uint32_t Meet(const Stores& stores, const std::vector<StretchPlan>& plans, std::uint32_t k,
                     std::uint32_t local) {
    if (2 * (entries.size() + 1) > slots.size()) Grow(plans);
    const std::uint64_t hash = plans[k].hashes[local];
    const std::string_view word = stores[k]->numbers.WordOf(local);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      if (slots[slot] == 0) {
        entries.push_back({k, local, stores[k]->frequency[local], 0});
        slots[slot] = static_cast<std::uint32_t>(entries.size());
        return slots[slot] - 1;
      }
      FirstMet& met = entries[slots[slot] - 1];
      if (plans[met.stretch].hashes[met.local] == hash &&
          stores[met.stretch]->numbers.WordOf(met.local) == word) {
        met.frequency += stores[k]->frequency[local];
        return slots[slot] - 1;
      }
    }
  }

  std::vector<FirstMet> entries;

 private:
  void Grow(const std::vector<StretchPlan>& plans) {
    std::vector<std::uint32_t> grown(slots.empty() ? 1024 : 2 * slots.size(), 0);
    const std::size_t mask = grown.size() - 1;
    for (std::size_t e = 0; e < entries.size(); ++e) {
      std::size_t slot = plans[entries[e].stretch].hashes[entries[e].local] & mask;
      while (grown[slot] != 0) slot = (slot + 1) & mask;
      grown[slot] = static_cast<std::uint32_t>(e + 1);
    }
    slots = std::move(grown);
  }

  std::vector<std::uint32_t> slots;  // entry + 1 of the word hashed there, 0 when free
};

class StretchJoin {
 public:
  StretchJoin(Stores& stores, AddressWords& into, WorkerPool& pool)
      : stores(stores), into(into), pool(pool), plans(stores.size()), shards(pool.Size()) {}

  void Join() {
    EachStretch([this](std::uint32_t k) { Plan(k); });
    pool.RunOnAll([this](int worker) { MeetInOrder(static_cast<std::size_t>(worker)); });
    EachStretch([this](std::uint32_t k) { CountNew(k); });
    LayOut();
    EachStretch([this](std::uint32_t k) { NumberNew(k); });
    EachStretch([this](std::uint32_t k) { CopyAddresses(k); });
    pool.RunOnAll([this](int worker) { AddFrequencies(shards[static_cast<std::size_t>(worker)]); });
    NumberWords();
    Free();
  }

 private:
  // Runs `step` for every stretch, on every worker.
  void EachStretch(const std::function<void(std::uint32_t)>& step) {
    pool.RunOnItems(stores.size(), 1,
                    [&step](int, std::size_t k) { step(static_cast<std::uint32_t>(k)); });
  }

  FirstMet& EntryOf(const StretchPlan& plan, std::uint32_t local) {
    return shards[ShardOf(plan.hashes[local], shards.size())].entries[plan.firstMet[local]];
  }

  // Hashes the stretch's words and sorts them by shard.
  void Plan(std::uint32_t k) {
    const WordNumbers& numbers = stores[k]->numbers;
    StretchPlan& plan = plans[k];
    const std::uint32_t count = numbers.Count();
    plan.hashes.resize(count);
    plan.shardStarts.assign(shards.size() + 1, 0);
    for (std::uint32_t local = 0; local < count; ++local) {
      plan.hashes[local] = WordNumbers::Hash(numbers.WordOf(local));
      ++plan.shardStarts[ShardOf(plan.hashes[local], shards.size()) + 1];
    }
    for (std::size_t s = 1; s <= shards.size(); ++s) plan.shardStarts[s] += plan.shardStarts[s - 1];
    std::vector<std::uint32_t> next(plan.shardStarts.begin(), plan.shardStarts.end() - 1);
    plan.byShard.resize(count);
    for (std::uint32_t local = 0; local < count; ++local) {
      plan.byShard[next[ShardOf(plan.hashes[local], shards.size())]++] = local;
    }
    plan.firstMet.resize(count);
    plan.number.resize(count);
  }

  // The worker's shard meets its words stretch by stretch, in the order of the list.
  void MeetInOrder(std::size_t s) {
    Shard& shard = shards[s];
    for (std::uint32_t k = 0; k < stores.size(); ++k) {
      StretchPlan& plan = plans[k];
      for (std::uint32_t at = plan.shardStarts[s]; at < plan.shardStarts[s + 1]; ++at) {
        const std::uint32_t local = plan.byShard[at];
        plan.firstMet[local] = shard.Meet(stores, plans, k, local);
      }
    }
  }

  void CountNew(std::uint32_t k) {
    StretchPlan& plan = plans[k];
    for (std::uint32_t local = 0; local < plan.number.size(); ++local) {
      if (EntryOf(plan, local).stretch == k) ++plan.newWords;
    }
  }

  // Where each stretch's new words, words and addresses start in the joined store.
  void LayOut() {
    std::uint32_t number = 0;
    std::size_t word = 0;
    std::size_t address = 0;
    for (std::size_t k = 0; k < stores.size(); ++k) {
      plans[k].firstNumber = number;
      plans[k].firstWord = word;
      plans[k].firstAddress = address;
      number += plans[k].newWords;
      word += stores[k]->words.size();
      address += static_cast<std::size_t>(stores[k]->AddressCount());
    }
    firstMetOf.resize(number);
    into.words.resize(word);
    into.starts.resize(address + 1);
    into.starts[0] = 0;
    into.frequency.resize(number);
  }

  // A stretch's new words take their numbers in the order the stretch met them.
  void NumberNew(std::uint32_t k) {
    StretchPlan& plan = plans[k];
    std::uint32_t number = plan.firstNumber;
    for (std::uint32_t local = 0; local < plan.number.size(); ++local) {
      FirstMet& met = EntryOf(plan, local);
      if (met.stretch != k) continue;
      met.number = number;
      firstMetOf[number] = {k, local};
      plan.number[local] = number++;
    }
  }

  void CopyAddresses(std::uint32_t k) {
    StretchPlan& plan = plans[k];
    const AddressWords& store = *stores[k];
    for (std::uint32_t local = 0; local < plan.number.size(); ++local) {
      plan.number[local] = EntryOf(plan, local).number;
    }
    for (std::size_t w = 0; w < store.words.size(); ++w) {
      into.words[plan.firstWord + w] = plan.number[store.words[w]];
    }
    for (std::size_t a = 1; a < store.starts.size(); ++a) {
      into.starts[plan.firstAddress + a] =
          static_cast<std::uint32_t>(plan.firstWord + store.starts[a]);
    }
  }

  void AddFrequencies(const Shard& shard) {
    for (const FirstMet& met : shard.entries) into.frequency[met.number] = met.frequency;
  }

  // The joined words' bytes, laid out in number order and copied on every worker.
  void NumberWords() {
    std::vector<std::uint32_t> sizes(firstMetOf.size());
    pool.RunOnShares(sizes.size(), [&](int, std::size_t from, std::size_t to) {
      for (std::size_t number = from; number < to; ++number) {
        sizes[number] = static_cast<std::uint32_t>(WordOfNumber(number).size());
      }
    });
    into.numbers.AddNew(sizes);
    pool.RunOnShares(sizes.size(), [&](int, std::size_t from, std::size_t to) {
      for (std::size_t number = from; number < to; ++number) {
        into.numbers.PutNew(static_cast<std::uint32_t>(number), WordOfNumber(number));
      }
    });
  }

  std::string_view WordOfNumber(std::size_t number) const {
    const auto& [k, local] = firstMetOf[number];
    return stores[k]->numbers.WordOf(local);
  }

  // What the join noted is freed on the workers.
  void Free() {
    EachStretch([this](std::uint32_t k) { plans[k] = StretchPlan(); });
    pool.RunOnAll([this](int worker) { shards[static_cast<std::size_t>(worker)] = Shard(); });
  }

  Stores& stores;
  AddressWords& into;
  WorkerPool& pool;
  std::vector<StretchPlan> plans;
  std::vector<Shard> shards;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> firstMetOf;  // by number: stretch, local
};

}  // namespace

void JoinStretchWords(Stores& stretches, AddressWords& into, WorkerPool& pool) {
  StretchJoin(stretches, into, pool).Join();
}
