#pragma once
// The version of the vehicle simulation.

#include <string_view>

namespace cw {

struct DVS_PackageVersion {
  static constexpr std::string_view version = "V4.3.2";
};

}  // namespace cw
