#include "bench/list_generator.h"

#include <cstdio>
#include <memory>
#include <queue>
#include <utility>

#include "bench/list_address.h"
#include "bench/list_random.h"
#include "bench/realistic_addresses.h"
#include "bench/uniform_addresses.h"

namespace {

// The address's bytes in the list's layout; a blank-line list puts the blank line in front of
// every address but the first, so the list ends with the last address's own line end.
std::string Format(std::vector<std::string> lines, const ListShape& listShape, bool first) {
  const char* const lineEnd = listShape.lineEnd == ListLineEnd::kCrLf ? "\r\n" : "\n";
  // The count must not be negative, or it would become a huge size here; GenerateAddressList
  // checks the shape before it calls this.
  const std::size_t wanted = static_cast<std::size_t>(listShape.linesPerAddress);
  if (wanted > 0) {
    // Joins from the end until the count fits: name, street and city with wanted = 2 become the
    // name and "street, city". Since wanted is at least 1, there are two lines or more whenever
    // the body runs.
    while (lines.size() > wanted) {
      lines[lines.size() - 2] += ", " + lines.back();
      lines.pop_back();
    }
    // Adds empty lines when the address is shorter than wanted, so every address takes the same
    // number of lines.
    lines.resize(wanted);
  }
  std::string bytes;
  if (wanted == 0 && !first) bytes += lineEnd;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += lineEnd;
  }
  return bytes;
}

struct Pending {
  long due;
  long sequence;  // keeps duplicates that fall due together in the order they were made
  long original;
  ListAddress address;
};

struct DueLater {
  bool operator()(const Pending& a, const Pending& b) const {
    // The comparison is reversed because priority_queue puts the largest element on top, and here
    // the smallest due must come out first.
    return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
  }
};

}  // namespace

bool IsValidListShape(const ListShape& listShape) {
  // A NaN rate or share fails these comparisons and so makes the shape invalid. The window must be
  // at least 1 because it becomes the range of a draw. A count of 0 is valid and gives an empty
  // list.
  return listShape.count >= 0 && listShape.linesPerAddress >= 0 && listShape.dupWindow >= 1 &&
         listShape.dupRate >= 0.0 && listShape.dupRate <= 1.0 && listShape.farShare >= 0.0 &&
         listShape.farShare <= 1.0;
}

bool GenerateAddressList(const ListShape& listShape,
                         const std::function<void(std::string_view bytes)>& sink,
                         std::vector<InjectedDuplicate>* duplicates) {
  if (!IsValidListShape(listShape)) return false;
  if (duplicates) duplicates->clear();
  ListRandom random(listShape.seed);
  const bool realistic = listShape.vocabulary == ListVocabulary::kRealistic;
  // The rate as a bound on 32 random bits: integer arithmetic from here on.
  const std::uint64_t dupBound = static_cast<std::uint64_t>(listShape.dupRate * 4294967296.0);
  const std::uint64_t farBound = static_cast<std::uint64_t>(listShape.farShare * 4294967296.0);
  std::priority_queue<Pending, std::vector<Pending>, DueLater> pending;
  long sequence = 0;
  for (long i = 0; i < listShape.count; ++i) {
    ListAddress address;
    if (!pending.empty() && pending.top().due <= i) {
      address = pending.top().address;
      if (duplicates) duplicates->push_back({pending.top().original, i});
      pending.pop();
    } else {
      address = realistic ? MakeRealisticAddress(random) : MakeUniformAddress(random);
      if ((random.Next() >> 32) < dupBound) {
        long due = i + 1 +
                   static_cast<long>(random.Below(static_cast<std::uint32_t>(listShape.dupWindow)));
        // Drawn only for lists that ask for far duplicates, so that other lists stay as they were.
        if (farBound > 0 && (random.Next() >> 32) < farBound) {
          due = i + 1 + listShape.dupWindow +
                static_cast<long>(random.Below(static_cast<std::uint32_t>(listShape.count)));
        }
        if (due < listShape.count) {
          pending.push({due, sequence++, i,
                        realistic ? DistortRealistically(address, random)
                                  : DistortUniformly(address, random)});
        }
      }
    }
    sink(Format(Lines(address), listShape, i == 0));
  }
  return true;
}

std::string MakeAddressList(const ListShape& listShape,
                            std::vector<InjectedDuplicate>* duplicates) {
  std::string list;
  // The result can be ignored because an invalid shape never reaches the sink and leaves the
  // string empty.
  GenerateAddressList(
      listShape, [&list](std::string_view bytes) { list += bytes; }, duplicates);
  return list;
}

bool WriteAddressList(const ListShape& listShape, const std::string& path,
                      std::vector<InjectedDuplicate>* duplicates) {
  // Checked before the file is opened, since opening for writing would already empty an existing
  // file.
  if (!IsValidListShape(listShape)) return false;
  std::vector<char> buffer(1 << 20);  // outlives the stream that writes through it
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                       &std::fclose);
  if (!file) return false;
  // Must come before any other operation on the stream.
  std::setvbuf(file.get(), buffer.data(), _IOFBF, buffer.size());
  bool written = true;
  GenerateAddressList(
      listShape,
      [&](std::string_view bytes) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
          // Stays false once set. Generation still runs to the end, because the sink has no way to
          // stop it.
          written = false;
        }
      },
      duplicates);
  // Closing writes out what is still buffered, so a full disk may show only here. release hands
  // the stream over so that the unique_ptr does not close it again, and fclose stands first so
  // that it runs even after a failed write.
  return std::fclose(file.release()) == 0 && written;
}
