#pragma once

#include <memory>
#include <string>

#include "results/text_writer.h"

// One result file (output, dup or log): its name, whether it is wanted, whether the name is the
// automatic one that follows the input's folder, and the stream while it is open.
struct ResultFile {
  std::string name;
  int enabled = 0;
  int nameIsDefault = 1;
  std::unique_ptr<TextWriter> stream;

  bool IsOpen() const { return stream != nullptr; }
  bool Writes() const { return enabled && stream; }
};
