#pragma once
// Network reachability as the device reports it. The desktop is taken to be online; the
// automation scripts switch it with `online true|false`.

namespace cw {

class Network {
 public:
  static bool isReachable();
  static void SetReachable(bool reachable);
};

}  // namespace cw
