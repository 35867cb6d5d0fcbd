/*
 * Keeps the list of enabled listeners and two process-wide settings, pause and volume. Enabling
 * and disabling edit the list, and active() reads its end. The settings belong to no listener, so
 * they hold even when none is enabled.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace cw {

CW_REGISTER_COMPONENT(AudioListener);

namespace {
bool globalPause = false;
float globalVolume = 1.0f;

// Enabled listeners in the order they were enabled; the last one hears.
std::vector<AudioListener*>& EnabledListeners() {
  static std::vector<AudioListener*> listeners;
  return listeners;
}
}  // namespace

// Erases here as well, so a listener destroyed while still listed leaves no dangling pointer for
// active().
AudioListener::~AudioListener() { std::erase(EnabledListeners(), this); }

bool AudioListener::pause() { return globalPause; }
void AudioListener::SetPause(bool paused) { globalPause = paused; }
// Read clamped: the scripts may write the field directly.
float AudioListener::volume() { return Mathf::Clamp01(globalVolume); }
void AudioListener::SetVolume(float volume) { globalVolume = Mathf::Clamp01(volume); }

AudioListener* AudioListener::active() {
  const auto& listeners = EnabledListeners();
  return listeners.empty() ? nullptr : listeners.back();
}

void AudioListener::VisitStaticFields(FieldVisitor& v) {
  v("pause", globalPause);
  v("volume", globalVolume);
}

void AudioListener::OnEnable() {
  auto& listeners = EnabledListeners();
  // Enabling again moves the listener to the end instead of listing it twice.
  std::erase(listeners, this);
  listeners.push_back(this);
}

void AudioListener::OnDisable() { std::erase(EnabledListeners(), this); }

}  // namespace cw
