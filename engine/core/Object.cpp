#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace cw {
namespace {
int nextInstanceId = 1;
}

void detail::Release(LifeBlock* block) {
  if (block && --block->refs == 0) delete block;
}

Object::Object() : instanceId_(nextInstanceId++), block_(new detail::LifeBlock{this, 1}) {}

Object::Object(const Object& other) : name_(other.name_), instanceId_(nextInstanceId++), block_(new detail::LifeBlock{this, 1}) {}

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
