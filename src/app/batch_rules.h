#pragma once

// The matching rules and the whole-list choice of a batch run: the rule options of the command
// line over the classic rules (--classic) or over KORMIDEX.INI's, which are read over the
// defaults; --block-size over both.

#include <cstdio>

#include "app/batch_options.h"
#include "settings/matching_settings.h"

// The rules file of the current directory over the defaults; its problems are told on `err`,
// one warning line.
MatchingSettings ReadBatchRulesFile(std::FILE* err);

// The rules and whole-list choice of the run: `stored` is what the rules file gives (unused
// with --classic).
MatchingSettings ChosenMatching(const BatchOptions& options, const MatchingSettings& stored);
