#pragma once

// What the input's opening (opened_input.h) needs before a table is read: whether a file is a
// table at all, by its first bytes, and why a table that was tried could not be opened, in the
// user's words.

#include <string>

#include "sources/db_file_layout.h"

class DbFile;

// What the file's first bytes make it; a file that cannot be read is left to the text path,
// which tells the user so.
DbTableKind TableKindOfFile(const std::string& path);

// Why the table cannot be used, as the user is told; empty for an opened one.
std::string TableRefusal(const DbFile& file, const std::string& path);
