// A replacing result set is put in place as a whole: every name ends all old or all new,
// whatever step fails, however long the names, and without replacing nothing of a name that
// another program took during the run.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "results/file_replacement.h"
#include "results/result_set.h"
#include "support/temp_folder_test.h"

namespace {

namespace fs = std::filesystem;

class ResultSetCommitTest : public TempFolderTest {
 protected:
  void TearDown() override {
    FileReplacement::FailStep(0);
    TempFolderTest::TearDown();
  }

  // The output, log and dup names of `names`, each written "new <kind>" and closed.
  void Prepare(ResultSet& results, const std::vector<std::string>& names) const {
    for (const ResultKind kind : kResultKinds) {
      ResultFile& file = results.File(kind);
      file.enabled = 1;
      file.nameIsDefault = 0;
      file.name = Path(names[static_cast<std::size_t>(kind)]);
      ASSERT_TRUE(results.Open(kind, nullptr)) << file.name;
      ASSERT_TRUE(file.stream->Write("new " + names[static_cast<std::size_t>(kind)]));
      ASSERT_TRUE(results.CloseText(kind));
    }
  }

  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
};

// A fault at each step of the commit in turn, with old files under all three names, under none
// and under some: a failed commit leaves exactly the old files and nothing else; the first
// step that no longer fails ends with all three new.
TEST_F(ResultSetCommitTest, AFailedStepPutsBackEveryFileAlreadyReplaced) {
  const std::vector<std::string> names = {"out.txt", "run.log", "dups.txt"};
  for (const std::vector<bool>& old :
       {std::vector<bool>{true, true, true}, {false, false, false}, {false, true, false}}) {
    bool committed = false;
    for (int fault = 1; !committed; ++fault) {
      SCOPED_TRACE("fault at step " + std::to_string(fault) + ", old files " +
                   std::to_string(old[0]) + std::to_string(old[1]) + std::to_string(old[2]));
      ASSERT_LT(fault, 40) << "the commit never succeeds";
      for (std::size_t k = 0; k < names.size(); ++k) {
        fs::remove(Path(names[k]));
        if (old[k]) Write(names[k], "old " + names[k]);
      }
      const std::set<std::string> before = Names();
      ResultSet results(ResultWriting::kReplacing);
      Prepare(results, names);
      FileReplacement::FailStep(fault);
      std::vector<std::string> notPlaced;
      const PlaceOutcome outcome =
          results.Commit(true, [&](const std::string& name) { notPlaced.push_back(name); });
      FileReplacement::FailStep(0);
      committed = outcome == PlaceOutcome::kPlaced;
      EXPECT_EQ(notPlaced.size(), committed ? 0u : 1u);
      for (std::size_t k = 0; k < names.size(); ++k) {
        if (committed) {
          EXPECT_EQ(Read(names[k]), "new " + names[k]);
        } else if (old[k]) {
          EXPECT_EQ(Read(names[k]), "old " + names[k]);
        } else {
          EXPECT_FALSE(fs::exists(Path(names[k]))) << names[k];
        }
      }
      if (!committed) {
        EXPECT_EQ(Names(), before) << "nothing else is left in the folder";
      }
    }
  }
}

// Temporary names are short: a name of the longest length the folder takes is replaced as any
// other, and a longer one is refused when it is opened, before anything is written.
TEST_F(ResultSetCommitTest, AnyNameTheFolderTakesCanBeReplaced) {
  const long most = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  if (most < 0 || most > 1000) GTEST_SKIP() << "no limit on name lengths here";
  const std::size_t longest = static_cast<std::size_t>(most);
  for (const std::size_t length : {longest - 10, longest}) {
    SCOPED_TRACE(length);
    const std::vector<std::string> names = {"out.txt", "run.log", std::string(length, 'd')};
    for (const std::string& name : names) Write(name, "old " + name);
    ResultSet results(ResultWriting::kReplacing);
    Prepare(results, names);
    EXPECT_EQ(results.Commit(true, {}), PlaceOutcome::kPlaced);
    for (const std::string& name : names) EXPECT_EQ(Read(name), "new " + name);
    EXPECT_EQ(Names().size(), 3u);
    for (const std::string& name : names) fs::remove(Path(name));
  }
  ResultSet results(ResultWriting::kReplacing);
  ResultFile& dups = results.File(ResultKind::kDups);
  dups.enabled = 1;
  dups.name = Path(std::string(longest + 1, 'd'));
  EXPECT_FALSE(results.Open(ResultKind::kDups, nullptr));
  EXPECT_EQ(results.RefusalOf(ResultKind::kDups), ReplacementRefusal::kNameTooLong);
}

// Without replacing, a name that another program took after the files were opened is not
// replaced: the commit says which, and puts nothing in place under the other names either.
TEST_F(ResultSetCommitTest, ANameTakenDuringTheRunIsNeverReplaced) {
  const std::vector<std::string> names = {"out.txt", "run.log", "dups.txt"};
  for (std::size_t taken = 0; taken < names.size(); ++taken) {
    SCOPED_TRACE(names[taken]);
    for (const std::string& name : names) fs::remove(Path(name));
    ResultSet results(ResultWriting::kReplacing);
    Prepare(results, names);
    Write(names[taken], "another program's");
    std::vector<std::string> notPlaced;
    EXPECT_EQ(results.Commit(false, [&](const std::string& name) { notPlaced.push_back(name); }),
              PlaceOutcome::kExists);
    EXPECT_EQ(notPlaced, std::vector<std::string>{Path(names[taken])});
    EXPECT_EQ(Read(names[taken]), "another program's");
    EXPECT_EQ(Names(), std::set<std::string>{names[taken]});
  }
  for (const std::string& name : names) fs::remove(Path(name));
  ResultSet results(ResultWriting::kReplacing);
  Prepare(results, names);
  EXPECT_EQ(results.Commit(false, {}), PlaceOutcome::kPlaced);
  for (const std::string& name : names) EXPECT_EQ(Read(name), "new " + name);
}

}  // namespace
