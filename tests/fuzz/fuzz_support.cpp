#include "fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fuzz_support {

namespace {

// Inside KORMIDEX_FUZZ_FOLDER when it is set (scripts/fuzz.sh removes that folder when it is
// done, since a fuzzer that stops at a crash or a signal never runs the destructor below), else
// on the memory file system.
std::string BaseFolder() {
  const char* given = std::getenv("KORMIDEX_FUZZ_FOLDER");
  if (given && *given) return given;
  std::error_code error;
  return std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : "/tmp";
}

std::string MakeFolder() {
  std::string pattern = BaseFolder() + "/kormidex-fuzz-XXXXXX";
  if (!mkdtemp(pattern.data())) Broken("a private folder can be made", pattern);
  return pattern;
}

struct Folder {
  std::string path = MakeFolder();
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

const std::string& PrivateFolder() {
  static const Folder folder;
  return folder.path;
}

std::string PathIn(const std::string& name) { return PrivateFolder() + "/" + name; }

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) Broken("a harness file can be written", path);
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void RemoveFile(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

void Broken(const char* property, const std::string& detail) {
  std::fprintf(stderr, "\nproperty broken: %s\n%s\n", property, detail.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzz_support
