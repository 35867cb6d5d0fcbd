#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace cw {
namespace {
int nextInstanceId = 1;

// Life blocks come from chunks of their own, handed out in the order objects are made, so
// the blocks of one coach's parts share cache lines: a component that follows its handles to
// its neighbours every frame finds their blocks together, where a heap block each cost a
// cache miss per handle read. Freed blocks are reused; chunks stay for the program's life.
// Like the handles' counts, this is for the main thread only.
class LifeBlockPool {
 public:
  static LifeBlockPool& instance() {
    static auto* pool = new LifeBlockPool();  // never destroyed: handles may outlive statics
    return *pool;
  }

  detail::LifeBlock* Take(Object* object) {
#if defined(__SANITIZE_ADDRESS__)
    return new detail::LifeBlock{object, 1};  // its own allocation: a stale handle is caught
#endif
    if (!free_) Grow();
    detail::LifeBlock* block = free_;
    free_ = NextOf(block);
    block->object = object;
    block->refs = 1;
    return block;
  }

  void Give(detail::LifeBlock* block) {
#if defined(__SANITIZE_ADDRESS__)
    delete block;
    return;
#endif
    block->object = reinterpret_cast<Object*>(free_);  // a free block links to the next one
    free_ = block;
  }

 private:
  static constexpr size_t kChunk = 4096;  // blocks, 64 KB

  static detail::LifeBlock* NextOf(detail::LifeBlock* block) {
    return reinterpret_cast<detail::LifeBlock*>(block->object);
  }

  void Grow() {
    auto* chunk = new detail::LifeBlock[kChunk];
    // Linked from the end, so the chunk is handed out from its first block on.
    for (size_t i = kChunk; i-- > 0;) Give(&chunk[i]);
  }

  detail::LifeBlock* free_ = nullptr;
};
}  // namespace

void detail::Release(LifeBlock* block) {
  if (block && --block->refs == 0) LifeBlockPool::instance().Give(block);
}

Object::Object() : instanceId_(nextInstanceId++), block_(LifeBlockPool::instance().Take(this)) {}

Object::Object(const Object& other)
    : name_(other.name_), instanceId_(nextInstanceId++), block_(LifeBlockPool::instance().Take(this)) {}

Object::~Object() { Expire(); }

void Object::Expire() {
  if (!block_) return;
  block_->object = nullptr;
  detail::Release(block_);
  block_ = nullptr;
}

void Object::Destroy(Object* object, float seconds) {
  if (!object) return;
  Engine::current().ScheduleDestroy(object, seconds);
}

void Object::DestroyImmediate(Object* object) {
  if (!object) return;
  Engine::current().DestroyNow(object);
}


}  // namespace cw
