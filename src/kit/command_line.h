#pragma once

#include <string>
#include <vector>

namespace kit {

// Splits a command line into words as a POSIX shell would for a simple command: blanks
// separate words; single quotes keep everything literally; double quotes keep blanks and take
// backslash escapes of $ ` " \ and newline; elsewhere a backslash makes the next byte literal.
// Nothing is expanded. An unterminated quote ends at the end of the line.
std::vector<std::string> SplitCommandLine(const std::string& line);

}  // namespace kit
