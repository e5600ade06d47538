#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// An allocator that leaves the elements a vector grows by unset (those of a type with no
// constructor of its own), so that a large array is first written by the workers that fill
// it: its pages are then first touched, and zeroed by the system, on all of them at once,
// where a vector of the standard allocator sets them all on one thread first.
template <typename T>
class LeaveUnsetAllocator : public std::allocator<T> {
 public:
  template <typename U>
  struct rebind {
    using other = LeaveUnsetAllocator<U>;
  };
  LeaveUnsetAllocator() = default;
  template <typename U>
  LeaveUnsetAllocator(const LeaveUnsetAllocator<U>&) noexcept {}

  template <typename U>
  void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(at)) U;
  }
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};

// A vector whose resize leaves the new elements unset: every one must be written before it is
// read.
template <typename T>
using UnfilledVector = std::vector<T, LeaveUnsetAllocator<T>>;
