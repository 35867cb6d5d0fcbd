/*
 * Posting and running use separate lists: a drain swaps them under the lock, then runs the
 * callbacks unlocked, so a callback may post without deadlocking.
 */
#include "engine/services/MainThreadQueue.h"

namespace cw {

// The thread that constructs the queue counts as the main one.
MainThreadQueue::MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  posted_.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
  {
    std::lock_guard lock(mutex_);
    if (posted_.empty()) return;
    running_.swap(posted_);
  }
  for (auto& work : running_) work();
  running_.clear();
}

bool MainThreadQueue::empty() const {
  std::lock_guard lock(mutex_);
  return posted_.empty();
}

}  // namespace cw
