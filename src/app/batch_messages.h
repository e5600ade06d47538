#pragma once

#include <string>

// A message of the program's as one line of standard error: its caption, ": " and its text,
// line ends turned into blanks and blanks at the end dropped.
std::string MessageLine(const std::string& caption, const std::string& text);
