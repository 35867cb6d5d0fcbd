#pragma once
// Work handed to the main thread: any thread may post, the main thread runs what was posted
// when it drains the queue (the ad network drains it at the start of every frame).

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace cw {

class MainThreadQueue {
 public:
  MainThreadQueue();

  // Safe from any thread.
  void Post(std::function<void()> work);
  // Runs everything posted before the call, in order. Work posted while draining waits
  // for the next drain, so one drain always ends.
  void Drain();
  bool empty() const;
  bool onMainThread() const { return std::this_thread::get_id() == mainThread_; }

 private:
  std::thread::id mainThread_;
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void()>> running_;  // kept between drains for its capacity
};

}  // namespace cw
