#pragma once

// The program's help pages as HTML: the user manual and the About page, asked for by the help
// file names the program uses. Showing them is the help viewer's business.

#include <optional>
#include <string>

namespace res {

// The HTML page of help file `helpFile` ("KORMIDEX.HLP": the manual, "ABOUT.HLP": the About
// page), or nothing for any other name. The names are compared exactly.
std::optional<std::string> HelpPage(const std::string& helpFile);

}  // namespace res
