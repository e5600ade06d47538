/*
 * Checks the save form in two stages: how a proposed name and a filter list become a platform
 * request, and what the form reports once the user has answered. The first stage calls the static
 * BuildRequest and needs no dialog. The second queues a reply on the scripted platform, builds a
 * form, then reads Completed() and Name() along with the request the platform received.
 */
#include "ui/xr_file_save_as_form.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "widget_test_platform.h"

namespace {

using Filters = std::vector<kit::FileFilter>;

// Stands in for an empty filter list in the finished request.
const Filters kAllFiles = {{"All Files (*.*)", "*.*"}};
// A wildcard pattern yields no default extension, so a name without one still gets an empty
// extension.
const Filters kConfig = {{"Config (*.cfg)", "*.cfg"}};
// A first pattern that is not itself a pattern of names: it stands as the default extension.
const Filters kBareFirstPattern = {{"Lists", "lst"}, {"All (*.*)", "*.*"}};

class XrFileSaveAsFormTest : public ui_test::WidgetTest {};

TEST_F(XrFileSaveAsFormTest, RequestFollowsTheProposedNameAndFilters) {
  // The extension is what follows the last dot of the last path component, with both slash kinds
  // ending a component: "C:\a.b/list" has none, while "list.old.txt" gives "txt". Failing that, a
  // bare first pattern such as "lst" supplies it. A proposal that is itself a pattern leaves the
  // initial name empty, yet "*.log" still passes on "log".
  struct Case {
    const char* label;
    std::optional<std::string> defaultName;
    Filters filters;
    std::string initialName;
    std::string extension;
    Filters requestFilters;
  } cases[] = {
      {"old-style path", "C:\\OUT\\LIST.TXT", {}, "C:\\OUT\\LIST.TXT", "TXT", kAllFiles},
      {"posix path", "/home/ann/lists/out.txt", {}, "/home/ann/lists/out.txt", "txt", kAllFiles},
      {"dotted folder, no filters", "C:\\DATA.V2\\LIST", {}, "C:\\DATA.V2\\LIST", "", kAllFiles},
      {"dotted posix folder", "/data.v2/list", {}, "/data.v2/list", "", kAllFiles},
      {"mixed separators", "C:\\a.b/list", {}, "C:\\a.b/list", "", kAllFiles},
      {"no extension, pattern filter", "C:\\DATA.V2\\LIST", kConfig, "C:\\DATA.V2\\LIST", "", kConfig},
      {"no extension, bare first pattern", "/data/list", kBareFirstPattern, "/data/list", "lst",
       kBareFirstPattern},
      {"own extension wins over filters", "KORMIDEX.CFG", kConfig, "KORMIDEX.CFG", "CFG", kConfig},
      {"trailing dot", "/data/list.", {}, "/data/list.", "", kAllFiles},
      {"two dots", "/data/list.old.txt", {}, "/data/list.old.txt", "txt", kAllFiles},
      {"pattern", "*.log", {}, "", "log", kAllFiles},
      {"pattern of everything", "*.*", {}, "", "", kAllFiles},
      {"bare star", "*", {}, "", "", kAllFiles},
      {"name ending in a star pattern", "/data/list.*", {}, "/data/list.*", "", kAllFiles},
      {"no name", std::nullopt, kConfig, "", "", kConfig},
      {"empty name, no filters", "", {}, "", "", kAllFiles},
      {"empty name, bare first pattern", "", kBareFirstPattern, "", "lst", kBareFirstPattern},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const kit::SaveFileRequest request =
        XrFileSaveAsForm::BuildRequest("Kormidex: Save To File", c.defaultName, c.filters);
    EXPECT_EQ(request.title, "Kormidex: Save To File");
    EXPECT_EQ(request.initialName, c.initialName);
    EXPECT_EQ(request.defaultExtension, c.extension);
    EXPECT_EQ(request.filters, c.requestFilters);
    EXPECT_EQ(request.selectedFilter, 0);
    EXPECT_TRUE(request.askBeforeReplacing);
    EXPECT_TRUE(request.hideReadOnly);
    EXPECT_TRUE(request.pathMustExist);
  }
}

TEST_F(XrFileSaveAsFormTest, ConfirmedNameIsKeptWholeHoweverLong) {
  // The chosen path comes to 275 characters, so a fixed buffer of 260 would cut it short.
  const std::string folder = "/no/such/folder/" + std::string(250, 'd');
  const std::string chosen = folder + "/list.out";
  platform.QueueSaveFile(chosen);
  XrFileSaveAsForm form("Save Options to File", "KORMIDEX.CFG", kConfig);
  EXPECT_EQ(form.Completed(), 1);
  EXPECT_EQ(form.Name(), chosen);
  ASSERT_EQ(platform.SaveRequests().size(), 1u);
  EXPECT_EQ(platform.SaveRequests()[0].title, "Save Options to File");
  EXPECT_EQ(platform.SaveRequests()[0].initialName, "KORMIDEX.CFG");
  EXPECT_EQ(platform.SaveRequests()[0].defaultExtension, "CFG");
}

TEST_F(XrFileSaveAsFormTest, CancelledFormIsNotCompleted) {
  // An empty optional plays the part of Cancel. It is queued before the form is built, since no
  // later call here opens the dialog explicitly.
  platform.QueueSaveFile(std::nullopt);
  XrFileSaveAsForm form("Kormidex: Save Log To File", "/lists/KORMIDEX.LOG");
  EXPECT_EQ(form.Completed(), 0);
  // Name() is filled even after a cancel, so a caller must test Completed() before using it.
  EXPECT_EQ(form.Name(), "/lists/KORMIDEX.LOG") << "only the proposal";
  EXPECT_EQ(platform.SaveRequests().size(), 1u);
}

}  // namespace
