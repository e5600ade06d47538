#pragma once

// Where the words two addresses share stand in one of their texts, for the text pair that
// shows them set off.

#include <string>
#include <string_view>
#include <vector>

#include "kit/text_pair.h"

// The stretches of `text` that are one of `words` (upper case, as the word rule makes them): each
// run of ASCII letters and digits (with `utf8`, bytes of 128 and up as well) compared with its
// letters in upper case. A word folded from accented letters is not found in its text.
std::vector<kit::MarkedRange> SharedWordRanges(std::string_view text,
                                               const std::vector<std::string>& words, bool utf8);
