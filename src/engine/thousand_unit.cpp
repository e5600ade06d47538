/*
 * Picks between two block sizes; exactly 7,864,320 free bytes already give the larger.
 */
#include "engine/thousand_unit.h"

std::int32_t ThousandUnitForFreeMemory(std::uint64_t freeBytes) {
  const double freeMegabytes = static_cast<double>(freeBytes) / 1024.0 / 1024.0;
  return freeMegabytes >= 7.5 ? 1000 : 500;
}
