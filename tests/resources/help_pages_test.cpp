// The help pages: which help file names give which page, the manual's sections and links, and
// that every menu item, button or dialog the manual names in bold is one the program has.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "resources/help_pages.h"
#include "resources/ids/main_dialog_ids.h"
#include "resources/resources.h"

namespace {

std::string PageOf(const std::string& helpFile) {
  std::optional<std::string> page = res::HelpPage(helpFile);
  return page.value_or("");
}

std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Runs of white space become one blank; none is left at either end.
std::string Collapsed(const std::string& text) {
  std::string result;
  bool pendingBlank = false;
  for (unsigned char c : text) {
    if (std::isspace(c)) {
      pendingBlank = !result.empty();
      continue;
    }
    if (pendingBlank) result += ' ';
    pendingBlank = false;
    result += static_cast<char>(c);
  }
  return result;
}

std::string Decoded(std::string text) {
  static const std::pair<const char*, const char*> kEntities[] = {
      {"&nbsp;", " "},  {"&lt;", "<"},  {"&gt;", ">"},
      {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"},  // last, so that "&amp;lt;" stays "&lt;"
  };
  for (const auto& [entity, character] : kEntities) {
    for (std::size_t at = text.find(entity); at != std::string::npos;
         at = text.find(entity, at + 1)) {
      text.replace(at, std::string(entity).size(), character);
    }
  }
  return text;
}

// The contents of every <tag>...</tag> of the page, as a reader sees them.
std::vector<std::string> ElementTexts(const std::string& html, const std::string& tag) {
  const std::string open = "<" + tag + ">";
  const std::string close = "</" + tag + ">";
  std::vector<std::string> texts;
  for (std::size_t at = html.find(open); at != std::string::npos; at = html.find(open, at)) {
    at += open.size();
    const std::size_t end = html.find(close, at);
    if (end == std::string::npos) break;
    texts.push_back(Collapsed(Decoded(html.substr(at, end - at))));
    at = end;
  }
  return texts;
}

std::string FirstElementText(const std::string& html, const std::string& tag) {
  std::vector<std::string> texts = ElementTexts(html, tag);
  return texts.empty() ? "" : texts.front();
}

// A menu or control text as the user reads it: "&&" is an ampersand, a single "&" only marks
// the mnemonic, and an accelerator after a tab is not part of the name.
std::string AsShown(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size() && text[i] != '\t'; ++i) {
    if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&') {
      shown += '&';
      ++i;
    } else if (text[i] != '&') {
      shown += text[i];
    }
  }
  return Collapsed(shown);
}

void AddMenuTexts(const std::vector<kit::MenuItemTemplate>& items, std::set<std::string>& texts) {
  for (const kit::MenuItemTemplate& item : items) {
    texts.insert(AsShown(item.text));
    AddMenuTexts(item.items, texts);
  }
}

std::set<std::string> ProgramUiTexts() {
  std::set<std::string> texts;
  AddMenuTexts(res::MainMenu().menus, texts);
  for (int id : res::DialogIds()) {
    const kit::DialogTemplate& dialog = res::Dialog(id);
    texts.insert(AsShown(dialog.caption));
    for (const kit::ControlTemplate& control : dialog.controls) texts.insert(AsShown(control.text));
  }
  texts.erase("");
  return texts;
}

// The bold texts of the page that are no text of the program's menu or dialogs.
std::vector<std::string> UnknownUiTexts(const std::string& html) {
  static const std::set<std::string> known = ProgramUiTexts();
  std::vector<std::string> unknown;
  for (const std::string& text : ElementTexts(html, "b")) {
    if (!known.count(text)) unknown.push_back(text);
  }
  return unknown;
}

// The heading that carries the anchor `id`, or nothing when there is none.
std::optional<std::string> HeadingWithAnchor(const std::string& html, const std::string& id) {
  for (const char* level : {"h2", "h3"}) {
    const std::string open = std::string("<") + level + " id=\"" + id + "\">";
    const std::size_t at = html.find(open);
    if (at == std::string::npos) continue;
    const std::size_t end = html.find(std::string("</") + level + ">", at);
    if (end == std::string::npos) return std::nullopt;
    return Collapsed(Decoded(html.substr(at + open.size(), end - at - open.size())));
  }
  return std::nullopt;
}

// The values of every attribute `name` of the page, in order.
std::vector<std::string> AttributeValues(const std::string& html, const std::string& name) {
  const std::string key = " " + name + "=\"";
  std::vector<std::string> values;
  for (std::size_t at = html.find(key); at != std::string::npos; at = html.find(key, at)) {
    at += key.size();
    const std::size_t end = html.find('"', at);
    if (end == std::string::npos) break;
    values.push_back(html.substr(at, end - at));
  }
  return values;
}

const char* const kHelpFiles[] = {"KORMIDEX.HLP", "ABOUT.HLP"};

TEST(HelpPages, EachHelpFileGivesItsPage) {
  struct Row {
    const char* helpFile;
    const char* title;
    const char* heading;
  };
  const Row rows[] = {
      {"KORMIDEX.HLP", "Kormidex 2.0 Help", "Kormidex 2.0 User Manual"},
      {"ABOUT.HLP", "About Kormidex", "Kormidex 2.0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.helpFile);
    const std::optional<std::string> page = res::HelpPage(row.helpFile);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(FirstElementText(*page, "title"), row.title);
    EXPECT_EQ(FirstElementText(*page, "h1"), row.heading);
  }
}

TEST(HelpPages, OtherNamesGiveNoPage) {
  for (const char* name : {"", "HELP.HLP", "kormidex.hlp", "About.hlp", "KORMIDEX.HLP ",
                           "kormidex.html", "about.html"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(res::HelpPage(name).has_value());
  }
}

TEST(HelpPages, AboutPageNamesTheProgramAsItsMainWindowDoes) {
  const std::string about = PageOf("ABOUT.HLP");
  EXPECT_EQ(FirstElementText(about, "h1"), res::Dialog(main_ids::kTemplate).caption);
  EXPECT_NE(about.find("Qt 6"), std::string::npos);
}

// The version is the project's (CMake's), so a new version cannot leave the About page behind.
TEST(HelpPages, AboutPageNamesTheProgramAndItsVersion) {
  const std::string about = PageOf("ABOUT.HLP");
  EXPECT_EQ(FirstElementText(about, "title"), "About Kormidex");
  const std::vector<std::string> paragraphs = ElementTexts(about, "p");
  const std::string version = std::string("Version ") + KORMIDEX_VERSION;
  EXPECT_NE(std::find(paragraphs.begin(), paragraphs.end(), version), paragraphs.end()) << version;
}

TEST(HelpPages, NeedNothingBesideThemselves) {
  for (const char* helpFile : kHelpFiles) {
    SCOPED_TRACE(helpFile);
    const std::string page = Lowered(PageOf(helpFile));
    ASSERT_FALSE(page.empty());
    for (const char* outside : {"<script", "<img", "<link", "<iframe", "://"}) {
      SCOPED_TRACE(outside);
      EXPECT_EQ(page.find(outside), std::string::npos);
    }
  }
}

TEST(HelpPages, EveryLinkLeadsToAnAnchorOfItsPage) {
  for (const char* helpFile : kHelpFiles) {
    SCOPED_TRACE(helpFile);
    const std::string page = PageOf(helpFile);
    const std::vector<std::string> ids = AttributeValues(page, "id");
    for (const std::string& link : AttributeValues(page, "href")) {
      SCOPED_TRACE(link);
      ASSERT_FALSE(link.empty());
      ASSERT_EQ(link[0], '#');
      EXPECT_NE(std::find(ids.begin(), ids.end(), link.substr(1)), ids.end());
    }
  }
}

TEST(ManualPage, HasASectionForEachTopicListedInItsContents) {
  struct Row {
    const char* anchor;
    const char* headingWord;  // in the heading, letter case aside
  };
  const Row rows[] = {
      {"opening", "opening"},       {"layouts", "layouts"},      {"options", "options"},
      {"review", "review"},         {"results", "result files"}, {"exclusion", "exclusion words"},
      {"processing", "processing"}, {"comparing", "compared"},   {"dbase", "dbase"},
      {"messages", "messages"},     {"keyboard", "keyboard"},    {"viewlog", "log"},
  };
  const std::string manual = PageOf("KORMIDEX.HLP");
  const std::vector<std::string> links = AttributeValues(manual, "href");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.anchor);
    const std::optional<std::string> heading = HeadingWithAnchor(manual, row.anchor);
    ASSERT_TRUE(heading.has_value());
    EXPECT_NE(Lowered(*heading).find(row.headingWord), std::string::npos) << *heading;
    EXPECT_NE(std::find(links.begin(), links.end(), std::string("#") + row.anchor), links.end());
  }
}

TEST(ManualPage, NamesOnlyMenuItemsButtonsAndDialogsTheProgramHas) {
  const std::string manual = PageOf("KORMIDEX.HLP");
  // The manual names the program's texts throughout; a handful would mean the marking was lost.
  EXPECT_GT(ElementTexts(manual, "b").size(), 50u);
  const std::vector<std::string> unknown = UnknownUiTexts(manual);
  for (const std::string& text : unknown) ADD_FAILURE() << "not a text of the program: " << text;
}

TEST(ManualPage, TheNameCheckReportsTextsTheProgramLacks) {
  const std::string sample =
      "<p><b>Keep Third</b>, <b>Keep First</b>, <b>Begin\n  Processing</b>, <b>&amp;Exit</b>,"
      " <b>Help</b>, <b>Help\tF1</b>, <b>Kormidex: Modify Threshold</b></p>";
  const std::vector<std::string> expected = {"Keep Third", "&Exit", "Help F1"};
  EXPECT_EQ(UnknownUiTexts(sample), expected);
}

}  // namespace
