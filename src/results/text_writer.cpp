#include "results/text_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

constexpr size_t kBufferSize = 64 * 1024;

std::function<bool()>& WriteFault() {
  static std::function<bool()> fault;
  return fault;
}

}  // namespace

std::unique_ptr<TextWriter> TextWriter::Open(const std::string& path) {
  int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (descriptor < 0) return nullptr;
  return std::unique_ptr<TextWriter>(new TextWriter(descriptor, path));
}

std::unique_ptr<TextWriter> TextWriter::IntoMemory(std::string& into) {
  std::unique_ptr<TextWriter> writer(new TextWriter(-1, {}));
  writer->memory_ = &into;
  return writer;
}

TextWriter::TextWriter(int descriptor, std::string path)
    : descriptor_(descriptor), path_(std::move(path)) {
  if (descriptor_ >= 0) buffer_.reserve(kBufferSize);
}

TextWriter::~TextWriter() { Close(); }

bool TextWriter::Write(std::string_view bytes) {
  Put(bytes);
  return !failed_;
}

bool TextWriter::Put(std::string_view bytes) {
  if (memory_) {
    memory_->append(bytes);
    return true;
  }
  if (failed_) return false;
  if (buffer_.size() + bytes.size() > kBufferSize && !Flush()) return false;
  if (bytes.size() >= kBufferSize) {
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    return Flush();
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  return true;
}

bool TextWriter::Flush() {
  if (descriptor_ < 0) return !failed_;
  size_t done = 0;
  while (!failed_ && done < buffer_.size()) {
    if (WriteFault() && WriteFault()()) {
      failed_ = true;
      break;
    }
    ssize_t written = ::write(descriptor_, buffer_.data() + done, buffer_.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) failed_ = true;
    else done += static_cast<size_t>(written);
  }
  buffer_.clear();
  return !failed_;
}

void TextWriter::SetWriteFault(std::function<bool()> fault) { WriteFault() = std::move(fault); }

bool TextWriter::Close() {
  if (descriptor_ < 0) return !failed_;
  Flush();
  if (::close(descriptor_) != 0) failed_ = true;
  descriptor_ = -1;
  return !failed_;
}
