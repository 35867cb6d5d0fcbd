#pragma once
// Counts heap allocations made through operator new while one of these is alive, to hold
// per-frame paths to their promise of allocating nothing.

namespace cw::testing {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;
  int count() const;
};

}  // namespace cw::testing
