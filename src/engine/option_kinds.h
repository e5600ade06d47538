#pragma once

// The small enumerations that the run, the front ends and the option dialogs share.

// A kind as the options file and the templates number it.
template <typename Kind>
constexpr int NumberOf(Kind kind) {
  return static_cast<int>(kind);
}

// The kind of input, held by the file-type dialog.
enum class SizeStatusType : int {
  ST_DYNA = 1,   // text, addresses separated by a blank line
  ST_CONST = 2,  // text, a constant number of lines per address
  ST_DBF = 3,    // dBase table
};

// The removal mode, held by the removal preferences dialog.
enum class DupPrefMode : int {
  DP_MANUAL = 1,
  DP_KEEP_HIGHEST = 2,
  DP_KEEP_LOWEST = 3,
};

// The format of the result files.
enum class FileMode : int {
  FM_DBF = 0,
  FM_ASCII = 1,
};

// Which result file an address goes to.
enum class WriteOutMode : int {
  TO_OUTFILE = 0,
  TO_DUPFILE = 1,
};
