/*
 * Checks that TextWriter puts bytes into a file unchanged and that its failures reach the caller.
 * Open gives no writer when the file cannot be created. A later error may show only at Flush or
 * Close, so the tests ask for Close's result before they trust the file.
 */
#include "results/text_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Opened in binary mode, so that line ends are compared as they are stored.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class TextWriterTest : public ::testing::Test {
 protected:
  // The process number keeps test processes that run side by side out of each other's folder.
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
  // The unnamed stream closes at the end of this statement, before the writer opens the same file.
  std::ofstream(path) << "old contents that must go";
  auto writer = TextWriter::Open(path.string());
  ASSERT_TRUE(writer);
  std::string line(999, 'x');
  for (int i = 0; i < 300; ++i) writer->Write(line + "\n");
  writer->Write(std::string(200000, 'y'));
  ASSERT_TRUE(writer->Close());
  // 300 lines of 999 characters and a line feed, then 200000 more: 500000 bytes.
  EXPECT_EQ(std::filesystem::file_size(path), 300u * 1000u + 200000u);
}

TEST_F(TextWriterTest, AFullDiskIsReportedNotSwallowed) {
  auto writer = TextWriter::Open("/dev/full");
  ASSERT_TRUE(writer);
  // The result is not checked, as a short text may only have reached the buffer. Flush forces it
  // out, and the failure then sticks for later calls.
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
