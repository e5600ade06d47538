#pragma once

// The small enumerations that the run, the front ends and the option dialogs share.

// The kind of input, held by the file-type dialog.
enum SizeStatusType : int {
  ST_DYNA = 1,   // text, addresses separated by a blank line
  ST_CONST = 2,  // text, a constant number of lines per address
  ST_DBF = 3,    // dBase table
};

// The removal mode, held by the removal preferences dialog.
enum DupPrefMode : int {
  DP_MANUAL = 1,
  DP_KEEP_HIGHEST = 2,
  DP_KEEP_LOWEST = 3,
};

// The format of the result files.
enum FileMode : int {
  FM_DBF = 0,
  FM_ASCII = 1,
};

// Which result file an address goes to.
enum WriteOutMode : int {
  TO_OUTFILE = 0,
  TO_DUPFILE = 1,
};
