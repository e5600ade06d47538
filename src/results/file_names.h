#pragma once

// The file names the main dialog works with: the current folder, automatic result names in a
// folder, whether two names lead to one file, and where nameless temporary files are made.

#include <string>

// The current directory, without a trailing separator (but "/" for the root); empty when it
// cannot be read.
std::string CurrentFolder();

// A file in folder, with one separator between them, also when the folder is the root.
std::string NameInFolder(const std::string& folder, const char* name);

// Whether two file names lead to one file: equal byte for byte (letter case counts), both
// naming the same existing file (the same device and inode) through another spelling (a
// relative name, "./", "//", a link), or, where neither exists yet, the same name in the same
// folder once the folders' links, "." and ".." are resolved.
bool SameFile(const std::string& a, const std::string& b);

// The folder of the program's nameless temporary files: TMPDIR, else /tmp.
std::string TemporaryFolder();
