// A CSV list of UTF-8 under the Unicode word rule: names with letters beyond ASCII are whole
// words, folded, so that a pair spelled with and without their accents is found, and the log
// shows the fields as written; under the byte rule the same names fall into pieces.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch_fixture.h"

namespace {

const std::string kHeader = "id,Name,Street,City\r\n";
const std::string kAccented = "1,Jürgen Müller,Hauptstraße 5,\"Köln, Süd\"\r\n";
const std::string kPlain = "3,Jurgen Muller,Hauptstrasse 5,\"Koln, Sud\"\r\n";
const std::string kOthers[] = {"2,Ann Lee,1 Oak Rd,Leeds\r\n", "4,Bob Ray,9 Elm St,York\r\n"};

class BatchCsvWordsTest : public BatchFixture {
 protected:
  void SetUp() override {
    BatchFixture::SetUp();
    WriteFile("list.csv", kHeader + kAccented + kOthers[0] + kPlain + kOthers[1]);
  }
  BatchResult RunWith(const std::string& words) {
    return Run({"--classic", "--words", words, "--replace", "list.csv"});
  }
};

TEST_F(BatchCsvWordsTest, AnAccentedPairIsFoundUnderTheUnicodeWordRule) {
  const BatchResult run = RunWith("unicode");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("non-text"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFile("KORMIDEX.OUT.csv"), kHeader + kAccented + kOthers[0] + kOthers[1]);
  EXPECT_EQ(ReadFile("KORMIDEX.DUP.csv"), kHeader + kPlain);
  const std::string log = ReadFile("KORMIDEX.LOG");
  EXPECT_NE(log.find("Kept (#1) ---------------   \nJürgen Müller\nHauptstraße 5\nKöln, Süd\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("100% Match On Words: JURGEN, MULLER, HAUPTSTRASSE, 5, KOLN, SUD\n"),
            std::string::npos)
      << log;
}

TEST_F(BatchCsvWordsTest, UnderTheByteRuleTheAccentedNamesFallIntoPieces) {
  const BatchResult run = RunWith("ascii");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile("KORMIDEX.DUP.csv"), kHeader);
  EXPECT_EQ(ReadFile("KORMIDEX.OUT.csv"), kHeader + kAccented + kOthers[0] + kPlain + kOthers[1]);
}

}  // namespace
