#pragma once

#include <cstdint>

// The block size of a run (THOUSANDUNIT): how many addresses are compared with each other at a
// time, and the number of rows of the hit matrix. Chosen once at start-up from the free memory
// and handed to the main window, which puts it into every run's options.

// The start-up choice: 1000 addresses per block when at least 7.5 MB are free, else 500.
std::int32_t ThousandUnitForFreeMemory(std::uint64_t freeBytes);
