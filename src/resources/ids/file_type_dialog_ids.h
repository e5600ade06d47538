#pragma once

// Ids of the file-type dialog (template 771), the layout of a text input.
namespace file_type_ids {

inline constexpr int kTemplate = 771;
inline constexpr int kVariableButton = 766;  // addresses separated by a blank line
inline constexpr int kConstantButton = 767;  // a constant number of lines each
inline constexpr int kLinesField = 768;      // that number of lines
inline constexpr int kCloseButton = 769;
inline constexpr int kCsvButton = 770;  // a CSV list, whose first row names the columns

}  // namespace file_type_ids
