// The exclusion words file: reading it into pieces, loading it into an ExclusionList, and
// writing a list back. What the user is told about a failure is the dialog's (tests/ui).

#include "settings/exclusion_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/exclusion_list.h"
#include "support/varied_lines.h"

namespace {

namespace fs = std::filesystem;

using Entries = std::vector<std::string>;

// Each test runs in a new folder of its own, so `path` names nothing until the test puts a file, a
// directory or a link there.
class ExclusionFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kormidex-exw-XXXXXX").string();
    // mkdtemp writes the final name over the six X's in place. It therefore needs the writable
    // buffer of `pattern`, and `folder` can be set only after the call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    path = (folder / kExclusionFileName).string();
  }
  void TearDown() override {
    // The overload with an error code keeps a failed cleanup from throwing out of TearDown.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // Puts the bytes in the file; nullopt leaves no file.
  void PutFile(const std::optional<std::string>& bytes) const {
    // remove_all copes with a file, a directory or nothing at `path`. The stream below is a
    // temporary, so it is flushed and closed at the end of its statement, before a test reads the
    // file. Binary mode keeps CR and LF as given.
    fs::remove_all(path);
    if (bytes) std::ofstream(path, std::ios::binary) << *bytes;
  }

  std::string FileBytes() const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // Pieces delivered before a failure stay in the returned list, so a test that expects an empty
  // list also checks that nothing was delivered before the error.
  Entries Read(ExclusionFileResult& result) const {
    Entries taken;
    result =
        ReadExclusionFile(path, [&taken](const std::string& entry) { taken.push_back(entry); });
    return taken;
  }

  fs::path folder;
  std::string path;
};

// A piece holds at most 77 characters: a line of 100 gives 77 and 23, one of 154 gives 77 and 77.
// The line end that follows a full piece must not produce an empty piece of its own.
TEST_F(ExclusionFileTest, ReadingGivesEveryNonEmptyPieceOfEveryLineInFileOrder) {
  struct Case {
    const char* name;
    std::string file;
    Entries pieces;
  } cases[] = {
      {"empty file", "", {}},
      {"blank line and a repeat", "THE\r\n\r\nTHE\r\n", {"THE", "THE"}},
      {"file order, case as it is", "ZIP\r\napt\r\nBOX\r\n", {"ZIP", "apt", "BOX"}},
      {"inner blank", "PO BOX\r\n", {"PO BOX"}},
      {"no line end at the end", "ST\r\nLAST", {"ST", "LAST"}},
      {"line feeds alone", "STREET\nST\n", {"STREET", "ST"}},
      {"mixed line ends", "B\r\nA\nC\r\n", {"B", "A", "C"}},
      {"100 characters make two pieces",
       kLine100 + "\r\n",
       {kLine100.substr(0, 77), kLine100.substr(77)}},
      {"77 characters then CR LF", kLine77 + "\r\n", {kLine77}},
      {"77 characters then LF", kLine77 + "\nX\n", {kLine77, "X"}},
      {"CR LF right after 76 characters", kLine76 + "\r\n", {kLine76}},
      {"154 characters make two full pieces",
       kLine154 + "\r\n",
       {kLine154.substr(0, 77), kLine154.substr(77)}},
      {"a lone CR ends a line too", "A\rB\r\n", {"A", "B"}},
      {"a CR at the very end", "A\r", {"A"}},
      {"blank lines only", "\r\n\n\r\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutFile(c.file);
    // The result starts as the opposite of what is expected, so a call that leaves it unset is
    // noticed.
    ExclusionFileResult result = ExclusionFileResult::Failed;
    EXPECT_EQ(Read(result), c.pieces);
    EXPECT_EQ(result, ExclusionFileResult::Done);
  }
}

TEST_F(ExclusionFileTest, AFileThatCannotBeOpenedOrReadIsTold) {
  ExclusionFileResult result = ExclusionFileResult::Done;
  PutFile(std::nullopt);
  EXPECT_EQ(Read(result), Entries{});
  EXPECT_EQ(result, ExclusionFileResult::CannotOpen);
  // A directory of that name opens for reading on this system, but every read of it fails.
  fs::create_directory(path);
  // The result still holds CannotOpen from the call before, so Failed has to come from this read.
  EXPECT_EQ(Read(result), Entries{});
  EXPECT_EQ(result, ExclusionFileResult::Failed);
}

// Each entry that the list does not have yet is added at its place; what the list held stays.
TEST_F(ExclusionFileTest, LoadingAddsTheEntriesTheListDoesNotHave) {
  // `before` goes in through Add, then the file is loaded on top. With AND and ST held, "and" is
  // added because AND is met first and differs in case; the AND of the file is found and skipped;
  // ZIP goes to the end.
  struct Case {
    const char* name;
    Entries before;
    std::optional<std::string> file;
    ExclusionFileResult result;
    Entries after;
  } cases[] = {
      {"sorted whatever the file order",
       {},
       "ZIP\r\napt\r\nBOX\r\n",
       ExclusionFileResult::Done,
       {"apt", "BOX", "ZIP"}},
      {"repeats are added once", {}, "THE\r\n\r\nTHE\r\n", ExclusionFileResult::Done, {"THE"}},
      {"case variants are different entries",
       {},
       "THE\r\nthe\r\nTHE\r\n",
       ExclusionFileResult::Done,
       {"THE", "the"}},
      // The membership test meets the variant first, so the repeat is not known as one.
      {"a repeat behind a case variant is added again",
       {},
       "the\r\nTHE\r\nTHE\r\n",
       ExclusionFileResult::Done,
       {"the", "THE", "THE"}},
      {"long lines as their pieces",
       {},
       kLine100 + "\n",
       ExclusionFileResult::Done,
       {kLine100.substr(0, 77), kLine100.substr(77)}},
      {"into a list with entries",
       {"AND", "ST"},
       "and\r\nAND\r\nZIP\r\n",
       ExclusionFileResult::Done,
       {"AND", "and", "ST", "ZIP"}},
      {"no file leaves the list", {"AND"}, std::nullopt, ExclusionFileResult::CannotOpen, {"AND"}},
      {"an empty file leaves the list", {"AND"}, "", ExclusionFileResult::Done, {"AND"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutFile(c.file);
    ExclusionList list;
    for (const std::string& entry : c.before) list.Add(entry);
    EXPECT_EQ(LoadExclusionList(path, list), c.result);
    EXPECT_EQ(list.Entries(), c.after);
  }
}

TEST_F(ExclusionFileTest, LoadingAnUnreadableFileKeepsTheList) {
  fs::create_directory(path);
  ExclusionList list;
  list.Add("THE");
  EXPECT_EQ(LoadExclusionList(path, list), ExclusionFileResult::Failed);
  EXPECT_EQ(list.Entries(), Entries{"THE"});
}

TEST_F(ExclusionFileTest, WritingEndsEveryEntryWithLfAndReadsBackTheSame) {
  struct Case {
    const char* name;
    Entries entries;
    std::string bytes;
  } cases[] = {
      {"empty list", {}, ""},
      {"in the order given", {"apt", "BOX", "ZIP"}, "apt\nBOX\nZIP\n"},
      {"inner blanks stay", {"PO BOX", " THE "}, "PO BOX\n THE \n"},
      {"a full piece", {kLine77}, kLine77 + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The old file is 20 bytes long, more than the first three cases write, so a save that did not
    // replace the whole file would leave a visible tail.
    PutFile("OLD CONTENTS\r\nMORE\r\n");
    EXPECT_EQ(WriteExclusionFile(path, c.entries), ExclusionFileResult::Done);
    EXPECT_EQ(FileBytes(), c.bytes);
    ExclusionFileResult result = ExclusionFileResult::Failed;
    // The round trip holds because these entries are not empty, contain no line end and fit into
    // one piece.
    EXPECT_EQ(Read(result), c.entries);
  }
}

TEST_F(ExclusionFileTest, AFileThatCannotBeWrittenIsTold) {
  // For writing, a directory at `path` already counts as a failure to open, whereas reading it
  // gives Failed.
  fs::create_directory(path);
  EXPECT_EQ(WriteExclusionFile(path, {"THE"}), ExclusionFileResult::CannotOpen);
  // Opening /dev/full succeeds but writing to it fails for lack of space, which separates Failed
  // from CannotOpen. Skipping here leaves the check above in force.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  // The directory has to go first, since a link cannot be created over an existing name. TearDown
  // later removes the link itself and not the device.
  fs::remove(path);
  fs::create_symlink("/dev/full", path);
  EXPECT_EQ(WriteExclusionFile(path, {"THE", "AND"}), ExclusionFileResult::Failed);
}

}  // namespace
