#pragma once

#include <string>

// Whether two file names lead to one file: equal byte for byte (letter case counts), or both
// naming the same existing file through another spelling (a relative name, "./", a link).
bool SameFile(const std::string& a, const std::string& b);
