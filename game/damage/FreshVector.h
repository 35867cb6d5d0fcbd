#pragma once
// A vector whose copy starts empty: data a damage record captures from its own vehicle's
// meshes and wheels, which a copied vehicle must capture again from its own.

#include <vector>

namespace cw {

template <class T>
class FreshVector : public std::vector<T> {
 public:
  FreshVector() = default;
  FreshVector(const FreshVector&) : std::vector<T>() {}
  FreshVector& operator=(const FreshVector&) {
    this->clear();
    return *this;
  }
  FreshVector(FreshVector&&) noexcept = default;
  FreshVector& operator=(FreshVector&&) noexcept = default;
};

}  // namespace cw
