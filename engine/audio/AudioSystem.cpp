/*
 * Holds the registered sources and a parallel array of sounding flags, and owns the back end.
 * Sources register and unregister themselves and write their own flag through their index, so both
 * vectors must change together. Each frame the voices advance first and the back end syncs after,
 * so it sees this frame's positions.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"

namespace cw {

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() {
  // Sources normally leave when their scenes unload; any left must not call back in here.
  for (AudioSource* source : sources_) {
    source->playback_.system = nullptr;
    source->playback_.systemIndex = -1;
  }
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // The old back end is destroyed here, before the announcements, so its cleanup cannot wipe data
  // the new one attaches to the sources.
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  for (AudioSource* source : sources_) Announce(*source);
}

void AudioSystem::Register(AudioSource* source) {
  if (source->playback_.system) return;
  source->playback_.system = this;
  source->playback_.systemIndex = static_cast<int>(sources_.size());
  sources_.push_back(source);
  sounding_.push_back(0);
  // Needs the index and the flag's place set just above.
  source->NoteSounding();
  Announce(*source);
}

void AudioSystem::Announce(AudioSource& source) {
  backend_->SourceAdded(source);
  if (source.voices_.main.started()) backend_->VoiceStarted(source, source.voices_.main);
  for (const AudioVoice& voice : source.voices_.oneShots) backend_->VoiceStarted(source, voice);
}

void AudioSystem::Unregister(AudioSource* source) {
  const int index = source->playback_.systemIndex;
  if (source->playback_.system != this || index < 0) return;
  backend_->SourceRemoved(*source);
  // The last source fills the gap, so order is not kept. When the source is itself the last, it is
  // written over itself and its index is reset below.
  AudioSource* last = sources_.back();
  sources_[static_cast<size_t>(index)] = last;
  sounding_[static_cast<size_t>(index)] = sounding_.back();
  last->playback_.systemIndex = index;
  sources_.pop_back();
  sounding_.pop_back();
  source->playback_.system = nullptr;
  source->playback_.systemIndex = -1;
}

void AudioSystem::AfterLateUpdate() {
  const float delta = Time::unscaledDeltaTime();
  const bool listenerPaused = AudioListener::pause();
  AudioSource::AdvanceSounding(sources_, sounding_, delta, listenerPaused);
  backend_->Sync(sources_, AudioListener::active());
}

}  // namespace cw
