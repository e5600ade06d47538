#pragma once

// The states a window's commands put its controls and steps in, named at the call sites
// instead of 1 and 0.

// Whether controls can be used.
enum class Availability { kDisabled, kEnabled };

// Whether controls are shown.
enum class Visibility { kHidden, kShown };

// Whether choosing a file asks the user for its name, or goes on with the name it has (and asks
// only where there is none).
enum class NamePrompt { kUseCurrentName, kAskForName };

// After a table is opened or its fields are chosen again: whether the field and sort-order
// dialogs are shown first, and whether the table is then sorted by the chosen sort fields.
enum class SelectionDialogs { kSkip, kShow };
enum class SortAfter { kNo, kYes };
