#pragma once

// What every fuzz harness shares: a folder of this process's own for the files a reader needs
// (on a memory file system where there is one), whole files in and out, the options a harness
// takes from the first bytes of its input, and a check that stops the fuzzer with a message.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz_support {

// Created at first use, removed with everything in it when the process ends.
const std::string& PrivateFolder();
std::string PathIn(const std::string& name);

void WriteWholeFile(const std::string& path, std::string_view bytes);
std::string ReadWholeFile(const std::string& path);
void RemoveFile(const std::string& path);

// A property that does not hold: printed, then the process aborts, which the fuzzer reports
// as a crash and keeps the input for.
[[noreturn]] void Broken(const char* property, const std::string& detail);
inline void Check(bool holds, const char* property, const std::string& detail = {}) {
  if (!holds) Broken(property, detail);
}

// The input of one run: a few option bytes from its front, then the rest as the file's bytes.
// A byte the input does not have reads as 0.
class InputBytes {
 public:
  InputBytes(const std::uint8_t* data, std::size_t size)
      : data(reinterpret_cast<const char*>(data)), size(size) {}

  std::uint8_t Byte() { return at < size ? static_cast<std::uint8_t>(data[at++]) : 0; }
  // A value from low to high, both included.
  int Between(int low, int high) { return low + Byte() % (high - low + 1); }
  bool Flag() { return (Byte() & 1) != 0; }
  std::string_view Rest() const { return {data + at, size - at}; }

 private:
  const char* data;
  std::size_t size;
  std::size_t at = 0;
};

}  // namespace fuzz_support
