/*
 * One process-wide atomic flag, initially true, that threads read and set without a lock.
 */
#include "engine/services/Network.h"

#include <atomic>

namespace cw {
namespace {
std::atomic<bool> reachable{true};
}

bool Network::isReachable() { return reachable.load(); }
void Network::SetReachable(bool value) { reachable.store(value); }

}  // namespace cw
