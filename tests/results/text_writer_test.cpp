/*
 * Drives TextWriter against files in a temporary folder, a string in memory and the device
 * /dev/full, and compares what arrives with what was handed in. A writer is opened, written to and
 * closed before the bytes are read back, because text may still sit in its buffer until then.
 * Between writes it can be told to hold back, which lets a later Release put text in front of
 * bytes already written. The failure cases check that an error, once met, is still reported by the
 * calls that follow.
 */
#include "results/text_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class TextWriterTest : public ::testing::Test {
 protected:
  // The process id in the name keeps test processes that run at the same time out of one another's
  // folder.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kormidex-writer-" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(TextWriterTest, WritesEveryByteAsItIsLineEndsIncluded) {
  auto path = dir / "out.txt";
  auto writer = TextWriter::Open(path.string());
  ASSERT_TRUE(writer);
  EXPECT_TRUE(writer->Write("A\nB\r\n\rC"));
  EXPECT_TRUE(writer->Write("\n\x1a\xfc"));
  EXPECT_TRUE(writer->Close());
  EXPECT_EQ(ReadAll(path), "A\nB\r\n\rC\n\x1a\xfc");
}

TEST_F(TextWriterTest, TruncatesAnExistingFileAndKeepsLargeWritesWhole) {
  auto path = dir / "big.txt";
  std::ofstream(path) << "old contents that must go";
  auto writer = TextWriter::Open(path.string());
  ASSERT_TRUE(writer);
  std::string line(999, 'x');
  // A line is 999 characters and a line feed, so the loop writes 300 * 1000 = 300000 bytes. With
  // the single write of 200000 the file must hold 500000, and nothing of the old contents.
  for (int i = 0; i < 300; ++i) writer->Write(line + "\n");
  writer->Write(std::string(200000, 'y'));
  ASSERT_TRUE(writer->Close());
  EXPECT_EQ(std::filesystem::file_size(path), 300u * 1000u + 200000u);
}

TEST_F(TextWriterTest, AFullDiskIsReportedNotSwallowed) {
  // On Linux this device opens normally and refuses the bytes, so Open succeeds and the error
  // shows at the Flush.
  auto writer = TextWriter::Open("/dev/full");
  ASSERT_TRUE(writer);
  writer->Write("a line\n");
  EXPECT_FALSE(writer->Flush());
  EXPECT_TRUE(writer->Failed());
  EXPECT_FALSE(writer->Write("more"));
  EXPECT_FALSE(writer->Close());
}

TEST_F(TextWriterTest, AFileThatCannotBeCreatedGivesNoWriter) {
  EXPECT_EQ(TextWriter::Open((dir / "missing" / "x.txt").string()), nullptr);
}

}  // namespace

// What is written while the writer holds back comes after the text released in front of it,
// for a file (through a temporary file, past the size of the buffer too) and for memory.
TEST_F(TextWriterTest, HeldBackBytesFollowTheTextPutInFrontOfThem) {
  const std::string held = std::string(150000, 'h') + "\nlast held\n";
  struct Case {
    const char* what;
    bool release;  // else Close releases them with nothing in front
  };
  for (const Case c : {Case{"released", true}, Case{"closed while held", false}}) {
    SCOPED_TRACE(c.what);
    const std::string inFront = c.release ? "the line in front\n" : "";
    const std::string expected = "header\n" + inFront + held + "after\n";
    const auto path = dir / "held.txt";
    // Declared outside the loop because the writer fills it by reference and it is compared after
    // the writer is gone.
    std::string memory;
    for (const bool toFile : {true, false}) {
      SCOPED_TRACE(toFile ? "file" : "memory");
      auto writer = toFile ? TextWriter::Open(path.string()) : TextWriter::IntoMemory(memory);
      ASSERT_TRUE(writer);
      writer->Write("header\n");
      writer->HoldBack();
      EXPECT_TRUE(writer->HoldsBack());
      writer->Write(held.substr(0, 1000));
      writer->HoldBack();  // goes on holding what came so far
      EXPECT_TRUE(writer->Write(held.substr(1000)));
      EXPECT_TRUE(writer->Flush());
      if (c.release) {
        EXPECT_TRUE(writer->Release(inFront));
        EXPECT_FALSE(writer->HoldsBack());
        EXPECT_TRUE(writer->Write("after\n"));
      } else if (toFile) {
        // Nothing reaches the file until the held bytes do.
        EXPECT_EQ(std::filesystem::file_size(path), std::string("header\n").size());
      }
      EXPECT_TRUE(writer->Close());
    }
    const std::string written = c.release ? expected : "header\n" + held;
    EXPECT_EQ(ReadAll(path), written);
    EXPECT_EQ(memory, written);
  }
}

TEST_F(TextWriterTest, AFailedWriteWhileHeldBackIsReported) {
  auto writer = TextWriter::Open((dir / "fails.txt").string());
  ASSERT_TRUE(writer);
  writer->HoldBack();
  // The hook belongs to the class, not to this writer, so it has to be cleared again. It is
  // cleared before Release, which shows that the later calls fail because of the earlier error.
  TextWriter::SetWriteFault([] { return true; });
  writer->Write("held");
  EXPECT_FALSE(writer->Flush());
  TextWriter::SetWriteFault({});
  EXPECT_FALSE(writer->Release("front\n"));
  EXPECT_FALSE(writer->Close());
}
