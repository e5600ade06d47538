/*
 * Passes a CSV header row to a result file's stream; a file that is disabled or not open counts as
 * success.
 */
#include "results/list_header.h"

#include "results/result_file.h"

bool WriteListHeader(ResultFile& file, std::string_view header) {
  return !file.Writes() || file.stream->Write(header);
}
