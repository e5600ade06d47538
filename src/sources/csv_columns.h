#pragma once

// Which columns of a CSV list are compared: by default every one whose header does not say that
// it identifies the row rather than describes the address, else the ones named.

#include <string>
#include <string_view>
#include <vector>

// An identifier column: its name, without blanks around it and in any case, is "id", "uuid" or
// "guid", or ends in "_id", "-id", ".id" or " id", or is a lower-case word followed by "Id"
// ("customerId"). Such a column holds a number or a code that differs between two copies of one
// address, so comparing it only lowers their likeness.
bool IsIdentifierColumn(std::string_view name);

// The index of the column of that name, exactly as the header spells it; -1 for none.
int ColumnNamed(const std::vector<std::string>& names, std::string_view name);

// Every column but the identifier columns, in file order; every column when all are.
std::vector<int> DefaultColumns(const std::vector<std::string>& names);
