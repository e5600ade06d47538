/*
 * Picks the columns to compare by testing each header name for the look of an identifier. Names
 * are trimmed first; the fixed names and endings are then matched on a lowered copy, while the
 * camel-case test needs the original case.
 */
#include "sources/csv_columns.h"

#include <cctype>

namespace {

std::string_view Trimmed(std::string_view name) {
  // The cast matters: std::isspace is undefined for negative char values, which bytes of 128 and
  // up can be.
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) {
    name.remove_prefix(1);
  }
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) {
    name.remove_suffix(1);
  }
  return name;
}

std::string Lowered(std::string_view name) {
  std::string lowered(name);
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

bool EndsInCamelId(std::string_view name) {
  if (name.size() < 3 || name.substr(name.size() - 2) != "Id") return false;
  // "customerId" passes on its r; "GRId" fails, as its R is a capital.
  return std::islower(static_cast<unsigned char>(name[name.size() - 3])) != 0;
}

}  // namespace

bool IsIdentifierColumn(std::string_view name) {
  const std::string_view trimmed = Trimmed(name);
  const std::string lowered = Lowered(trimmed);
  if (lowered == "id" || lowered == "uuid" || lowered == "guid") return true;
  // Longer than three, so that a bare "_id" does not count as an ending.
  if (lowered.size() > 3) {
    const std::string_view ending = std::string_view(lowered).substr(lowered.size() - 3);
    if (ending == "_id" || ending == "-id" || ending == ".id" || ending == " id") return true;
  }
  return EndsInCamelId(trimmed);
}

int ColumnNamed(const std::vector<std::string>& names, std::string_view name) {
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (names[k] == name) return static_cast<int>(k);
  }
  return -1;
}

std::vector<int> DefaultColumns(const std::vector<std::string>& names) {
  std::vector<int> columns;
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (!IsIdentifierColumn(names[k])) columns.push_back(static_cast<int>(k));
  }
  if (columns.empty()) {
    for (std::size_t k = 0; k < names.size(); ++k) columns.push_back(static_cast<int>(k));
  }
  return columns;
}
