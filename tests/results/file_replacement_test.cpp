// A file replaced through FileReplacement: the old contents stay until the new ones are put in
// place whole, and nothing else is left in the folder either way.

#include "results/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "results/text_writer.h"
#include "support/temp_folder_test.h"

namespace {

namespace fs = std::filesystem;

class FileReplacementTest : public TempFolderTest {
 protected:
  // Static, so that the lambdas handed to ReplaceFile can call it without capturing the fixture.
  // The result includes Close, because a buffered write may fail only then.
  static bool WriteText(const std::string& path, const std::string& text) {
    std::unique_ptr<TextWriter> writer = TextWriter::Open(path);
    return writer && writer->Write(text) && writer->Close();
  }
};

TEST_F(FileReplacementTest, TheOldFileStaysUntilTheNewOneIsPutInPlace) {
  // Both passes use the same name, and Write puts the old contents back before each.
  for (const bool commit : {false, true}) {
    SCOPED_TRACE(commit ? "committed" : "discarded");
    Write("a.txt", "old\n");
    // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so the check
    // below shows that a committed file takes over the old permissions.
    fs::permissions(Path("a.txt"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    {
      // The inner block ends the replacement's life before the checks. Without Commit, its end
      // must discard the temporary file and leave the old one.
      FileReplacement replacement(Path("a.txt"));
      ASSERT_TRUE(replacement.Ready());
      ASSERT_TRUE(WriteText(replacement.TemporaryName(), "new\n"));
      // The new contents are complete and closed by now, yet still under the temporary name.
      EXPECT_EQ(Read("a.txt"), "old\n");
      if (commit) {
        EXPECT_TRUE(replacement.Commit());
      }
    }
    EXPECT_EQ(Read("a.txt"), commit ? "new\n" : "old\n");
    EXPECT_EQ(fs::status(Path("a.txt")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Entries(), 1) << "no temporary file is left";
  }
}

TEST_F(FileReplacementTest, ALinkStaysALinkAndItsFileGetsTheNewContents) {
  Write("real.txt", "old\n");
  fs::create_symlink(Path("real.txt"), Path("link.txt"));
  EXPECT_TRUE(ReplaceFile(Path("link.txt"),
                          [](const std::string& name) { return WriteText(name, "new\n"); }));
  // Moving the new file over the link's own name would turn the link into a plain file and leave
  // real.txt old. The link has to be followed first.
  EXPECT_TRUE(fs::is_symlink(Path("link.txt")));
  EXPECT_EQ(Read("real.txt"), "new\n");
  EXPECT_EQ(Entries(), 2);
}

TEST_F(FileReplacementTest, AFailedWriteOrAMissingFolderKeepsTheOldFile) {
  Write("a.txt", "old\n");
  // The callback leaves half a text behind and reports failure. Its result alone decides, so
  // ReplaceFile must drop what was written.
  EXPECT_FALSE(ReplaceFile(Path("a.txt"), [](const std::string& name) {
    WriteText(name, "half");
    return false;
  }));
  EXPECT_EQ(Read("a.txt"), "old\n");
  EXPECT_EQ(Entries(), 1);
  // Ready tells the caller before any writing that the replacement cannot be made.
  EXPECT_FALSE(FileReplacement(Path("no-folder/a.txt")).Ready());
}

// A device cannot be replaced by a file: it is written as it is.
TEST_F(FileReplacementTest, SomethingOtherThanAFileIsWrittenInPlace) {
  FileReplacement replacement("/dev/null");
  ASSERT_TRUE(replacement.Ready());
  // The temporary name is the target itself, so writing goes straight to the device and Commit has
  // no file to put in place.
  EXPECT_EQ(replacement.TemporaryName(), "/dev/null");
  EXPECT_TRUE(WriteText(replacement.TemporaryName(), "gone\n"));
  EXPECT_TRUE(replacement.Commit());
  struct stat info {};
  ASSERT_EQ(::stat("/dev/null", &info), 0);
  // Still a character device, so no plain file has taken its name.
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

}  // namespace
