/*
 * Passes what is asked of a component on to the object that owns it or to the running engine. Name
 * and tag come from the game object, while enabling, idling, timed calls and coroutines go to
 * Engine::current(), which keeps the lists behind them. Without an owner, the name and the enabled
 * flag stay local, but the tag calls need one.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace cw {

// A copy takes the settings, never the engine's bookkeeping or the owner.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_), hookBits_(other.hookBits_) {}

Component::~Component() = default;

const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : Object::name(); }

// Once attached, this renames the whole object, so its other components report the new name too.
void Component::SetName(std::string_view name) {
  if (gameObject_) {
    gameObject_->SetName(name);
  } else {
    Object::SetName(name);
  }
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // With no owner there is no hook to run, so the flag is simply stored; otherwise the engine
  // stores it and calls OnEnable or OnDisable.
  if (!gameObject_) {
    enabled_ = enabled;
    return;
  }
  Engine::current().SetComponentEnabled(this, enabled);
}

void Component::IdleFrameHooks() {
  if (gameObject_) Engine::current().SetFrameHooksIdle(this, true);
}

void Component::WakeFrameHooks() {
  if (gameObject_) Engine::current().SetFrameHooksIdle(this, false);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::InvokeRepeatingImpl(const MethodKey& key, std::function<void()> call, float seconds, float repeatRate) {
  Engine::current().AddInvoke(this, key, std::move(call), seconds, repeatRate);
}
void Component::CancelInvokeImpl(const MethodKey& key) { Engine::current().CancelInvokes(this, &key); }
void Component::CancelInvoke() { Engine::current().CancelInvokes(this, nullptr); }
bool Component::IsInvokingImpl(const MethodKey& key) const { return Engine::current().IsInvoking(this, &key); }
bool Component::IsInvoking() const { return Engine::current().IsInvoking(this, nullptr); }

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
  return Engine::current().StartCoroutine(this, std::move(routine));
}
void Component::StopCoroutine(CoroutineHandle handle) { Engine::current().StopCoroutine(handle); }
void Component::StopAllCoroutines() { Engine::current().StopCoroutinesOf(this); }

// Of zeroes the key first, so the bytes past a shorter member pointer match. A key without a type
// equals nothing, not even itself.
bool Component::MethodKey::operator==(const MethodKey& other) const {
  return type && other.type && *type == *other.type && std::memcmp(bytes, other.bytes, sizeof bytes) == 0;
}

}  // namespace cw
