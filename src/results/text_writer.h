#pragma once

// The one buffered writer for the text files the program writes: the log, the text output and
// dup files and the exclusion words file. Bytes go out exactly as given: lines end in this
// system's LF, and an address copied from the input keeps its own line ends. A failed write is
// remembered, so the caller can tell the user instead of reporting a truncated file as stored.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TextWriter {
 public:
  // Creates or truncates the file; null when it cannot be opened for writing.
  static std::unique_ptr<TextWriter> Open(const std::string& path);
  // Appends every write to `into`, which must outlive the writer: a block's results held until
  // they are written to the files in block order. Such a write never fails.
  static std::unique_ptr<TextWriter> IntoMemory(std::string& into);
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // Writes the bytes exactly as they are; false once any write to the file failed.
  bool Write(std::string_view bytes);
  // Hands everything buffered to the system; false when that failed.
  bool Flush();
  // Flushes and closes; false when any write failed, now or before.
  bool Close();

  bool Failed() const { return failed_; }

  // From here on the bytes written are held back until Release, in a nameless temporary file
  // (TemporaryFolder) or, for a writer into memory, in memory: for a line that belongs in front
  // of them but is known only once they are written. A writer that holds back goes on doing so.
  void HoldBack();
  bool HoldsBack() const { return holding_; }
  // Writes `inFront` where the holding back began, then every byte held back, and writes on as
  // before; false when a write failed. Close releases what is held with nothing in front.
  bool Release(std::string_view inFront);
  // Writes at places: several threads may each put their bytes at their own place of a file,
  // and the file is then as if all had been written in order. Only a regular file takes them:
  // where the file stands once what is buffered has been handed to the system (the place that
  // the first bytes go to), or none for a pipe, a device or a writer into memory, which take
  // their bytes in order only (or for a writer that has failed).
  std::optional<std::int64_t> PlacesStartAt();
  // Puts the bytes at `offset` of the file, from any thread; a write that fails there fails
  // the writer, as a failed write in order does. False once any write to the file failed.
  bool WriteAt(std::int64_t offset, std::string_view bytes);
  // Once every write at places is done: what is written in order from now on goes at `end`.
  bool GoOnAt(std::int64_t end);

  // For tests of a failing disk: asked before every write of every TextWriter; true makes that
  // write fail as a full disk would. None is set unless a test sets one.
  static void SetWriteFault(std::function<bool()> fault);
  // A write that has to wait (a pipe whose reader has stopped reading, a terminal held back)
  // asks `stop` while it waits, and fails once it says true, so that an interrupt can end the
  // program at any write. Without one a write waits as long as it has to.
  static void StopWaitingWhen(std::function<bool()> stop);
  const std::string& Path() const { return path_; }

 private:
  TextWriter(int descriptor, std::string path);
  bool Put(std::string_view bytes);
  // Until the file takes more bytes: false when told to stop waiting, or the wait failed.
  bool WaitUntilWritable() const;

  // Writes the bytes held back in the temporary file `held` after what is in the buffer.
  bool PutHeldFile(int held);

  int descriptor_;
  std::string path_;
  std::string* memory_ = nullptr;  // where the bytes go instead of a file
  std::vector<char> buffer_;
  // While holding back, the bytes go to the temporary file or string, and these are where they
  // are due.
  bool holding_ = false;
  int fileDescriptor_ = -1;
  std::string* fileMemory_ = nullptr;
  std::string heldMemory_;
  std::atomic<bool> failed_{false};  // also set by writes at places on other threads
};
