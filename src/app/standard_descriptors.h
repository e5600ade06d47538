#pragma once

// A program started with standard input, output or error closed would hand that number to the
// first file it opens: the user's table, say, which a later printf or warning then writes into.
// Both programs therefore fill each closed one of descriptors 0, 1 and 2 with /dev/null before
// they open anything else.

// Opens /dev/null on every one of descriptors 0, 1 and 2 that is closed; false when one could
// not be filled (the program should then open nothing).
bool FillClosedStandardDescriptors();
