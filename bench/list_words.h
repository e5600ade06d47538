#pragma once

// What the benchmarks print about the list they use: its vocabulary's name and how many
// distinct words it holds as the classic word rule counts them (runs of ASCII letters and
// digits, upper-cased; any other byte, an accented letter's too, ends a word).

#include <filesystem>

#include "bench/list_generator.h"

const char* ListName(ListVocabulary vocabulary);  // "realistic list", "uniform list"

long DistinctWords(const std::filesystem::path& list);
