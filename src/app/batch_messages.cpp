/*
 * Flattens a message to one line: a CR LF pair becomes one blank, a lone CR or LF one each.
 */
#include "app/batch_messages.h"

std::string MessageLine(const std::string& caption, const std::string& text) {
  std::string line = caption + ": ";
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') continue;
    line += c == '\n' || c == '\r' ? ' ' : c;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}
