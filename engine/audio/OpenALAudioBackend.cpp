/*
 * Plays the model's voices through OpenAL with a fixed pool of device sources. A started voice
 * takes a slot in its source's data and a device source from the pool; it is only marked there,
 * and Sync starts it once gain, pitch, position and filter are set. Sync also halts, resumes and
 * corrects drifting voices, while a stop gives the device source back at once. Distance, Doppler
 * and listener orientation are computed here instead of by the device. Device owns every OpenAL
 * object, and its context must be current before any call that touches them.
 */
#include "engine/audio/OpenALAudioBackend.h"

#include "engine/core/Log.h"

#if CW_HAVE_OPENAL

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace cw {

namespace {

// An upper limit shared by all audio sources; the device may grant fewer.
constexpr int kMaxPoolSources = 128;
// The main voice and up to seven one-shots sound at once per source; more stay silent.
constexpr int kVoicesPerSource = 8;
// In engine units per second, since it is compared with position changes over seconds.
constexpr float kSpeedOfSound = 343.3f;
// A voice further than this from the model's time is moved back to it.
constexpr float kDriftLimit = 0.2f;
// Reference frequencies of the EFX shelf filters.
constexpr float kLowPassReference = 5000.0f;
constexpr float kHighPassReference = 250.0f;

enum class FilterKind : uint8_t { None, LowPass, HighPass, BandPass };

// The equality test lets Sync send a filter to the device only when it changed. A gain of 1 cuts
// nothing.
struct FilterSetting {
  FilterKind kind = FilterKind::None;
  float gainHF = 1.0f;
  float gainLF = 1.0f;
  bool operator==(const FilterSetting&) const = default;
};

// The last command given, not what the device reports: a clip that ran out on the device still
// counts as Playing until the model ends its voice.
enum class DeviceState : uint8_t { Stopped, Playing, Paused };

// A voice that holds a device source.
struct Slot {
  uint32_t voiceId = 0;  // 0: free
  ALuint source = 0;
  float startOffset = 0.0f;  // where the model started (or moved) it
  bool pendingStart = false;  // started or moved in the model; the device follows at Sync
  // Starts true because Release takes the filter off a device source before the next voice gets
  // it.
  bool filterDirty = true;
  DeviceState state = DeviceState::Stopped;
};

// Reached from the audio source through its back-end slot and from Device::tracked. SourceRemoved
// or Device's destructor deletes it.
struct SourceData {
  AudioSource* owner = nullptr;
  size_t trackedIndex = 0;
  std::array<Slot, kVoicesPerSource> slots{};
  // Slots in use. At 0, Sync skips everything but the position.
  int active = 0;
  Vector3 lastPosition;
  bool hasLastPosition = false;
  FilterSetting filter;
};

struct ClipBuffer {
  Ptr<AudioClip> clip;  // reads null once the clip is gone
  // The address to compare with. A new clip may get the address of one that is gone, so BufferFor
  // also asks that the Ptr still reads this clip.
  const AudioClip* key = nullptr;
  ALuint buffer = 0;
};

// Engine space is left-handed (Z forward); the device's is right-handed (-Z forward).
Vector3 ToDevice(const Vector3& v) { return {v.x, v.y, -v.z}; }

// The response of a first-order low-pass at the reference frequency. A cutoff of 5000 Hz gives a
// ratio of 1 and a gain of 0.71; 1000 Hz gives a ratio of 5 and 0.20.
float LowPassGain(float cutoff) {
  const float ratio = kLowPassReference / std::max(cutoff, 1.0f);
  return Mathf::Clamp01(1.0f / std::sqrt(1.0f + ratio * ratio));
}

// The mirror image for low frequencies: a cutoff of 250 Hz gives 0.71, and 5000 Hz gives a ratio
// of 20 and 0.05.
float HighPassGain(float cutoff) {
  const float ratio = std::max(cutoff, 0.0f) / kHighPassReference;
  return Mathf::Clamp01(1.0f / std::sqrt(1.0f + ratio * ratio));
}

FilterSetting FiltersOf(const AudioSource& source) {
  FilterSetting setting;
  const AudioLowPassFilter* low = source.lowPassFilter();
  const AudioHighPassFilter* high = source.highPassFilter();
  if (low) setting.gainHF = LowPassGain(low->cutoffFrequency);
  if (high) setting.gainLF = HighPassGain(high->cutoffFrequency);
  // A device source takes a single direct filter, so two filters on one object become one
  // band-pass.
  setting.kind = low && high ? FilterKind::BandPass
                 : low       ? FilterKind::LowPass
                 : high      ? FilterKind::HighPass
                             : FilterKind::None;
  return setting;
}

// How far a device source spreads around the head for a spatial blend: all around at 0,
// a point at 1. The device spreads a source at distance 1 with radius r over 2π − π/r
// (r ≥ 1) or 2·asin(r) (r < 1).
float SpreadRadius(float blend) {
  // Both branches make the spread 2π·(1 − blend). A blend of 0.25 gives radius 2 and 1.5π, 0.75
  // gives 0.71 and π/2, and at 0.5 both give radius 1 and π. Near 0 a huge radius stands in for an
  // infinite one.
  if (blend >= 1.0f) return 0.0f;
  if (blend <= 0.5f) return blend <= 1e-3f ? 1e6f : 0.5f / blend;
  return std::sin((1.0f - blend) * Mathf::PI);
}

// Pitch factor from the motion of source and listener along the line between them.
float DopplerFactor(const Vector3& toSource, float distance, const Vector3& listenerVelocity,
                    const Vector3& sourceVelocity, float level) {
  if (level <= 0.0f || distance < 1e-4f) return 1.0f;
  // Points from the listener to the source. A listener closing in at 34.33 hears 377.63 / 343.3 =
  // 1.1 times the pitch; a source leaving at 343.3 is heard at 0.5. The floors of 5% keep both
  // terms positive at higher speeds.
  const Vector3 u = toSource / distance;
  const float towardSource = level * Vector3::Dot(listenerVelocity, u);
  const float awayFromListener = level * Vector3::Dot(sourceVelocity, u);
  const float heard = std::max(kSpeedOfSound + towardSource, 0.05f * kSpeedOfSound);
  const float sent = std::max(kSpeedOfSound + awayFromListener, 0.05f * kSpeedOfSound);
  return Mathf::Clamp(heard / sent, 0.25f, 4.0f);
}

// A jump faster than sound is a teleport, not motion.
Vector3 VelocityOf(const Vector3& position, const Vector3& last, bool hasLast, float delta) {
  if (!hasLast || delta <= 0.0f) return Vector3::zero;
  const Vector3 velocity = (position - last) / delta;
  // The limit is 686.6 units per second: in a frame of 0.02 s a move of 13 units (650) is motion,
  // one of 14 (700) counts as none.
  return velocity.magnitude() > 2.0f * kSpeedOfSound ? Vector3::zero : velocity;
}

}  // namespace

// All OpenAL state of one back end. It can be destroyed at any stage of a failed opening, since
// each handle is tested or starts out empty.
struct OpenALAudioBackend::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
  LPALDEFERUPDATESSOFT deferUpdates = nullptr;
  LPALPROCESSUPDATESSOFT processUpdates = nullptr;
  bool floatBuffers = false;
  bool sourceRadius = false;

  // EFX; one filter object serves every source, since a source copies the filter's settings
  // when it is attached.
  LPALGENFILTERS genFilters = nullptr;
  LPALDELETEFILTERS deleteFilters = nullptr;
  LPALFILTERI filteri = nullptr;
  LPALFILTERF filterf = nullptr;
  ALuint filter = 0;
  bool efx = false;

  // Every device source made. freeSources holds the idle ones, and each of the others belongs to
  // exactly one slot.
  std::vector<ALuint> pool;
  std::vector<ALuint> freeSources;
  std::vector<ClipBuffer> buffers;
  std::vector<SourceData*> tracked;

  const AudioListener* lastListener = nullptr;
  Vector3 lastListenerPosition;
  bool hasListenerPosition = false;

  // The order matters. The owners outlive this object, so their pointers are cleared first. Device
  // sources go before the buffers, because a buffer still attached to one cannot be deleted, and
  // the context goes before its device is closed.
  ~Device() {
    if (context) {
      alcMakeContextCurrent(context);
      for (SourceData* data : tracked) {
        data->owner->SetBackendData(nullptr);
        delete data;
      }
      if (!pool.empty()) alDeleteSources(static_cast<ALsizei>(pool.size()), pool.data());
      for (const ClipBuffer& entry : buffers) alDeleteBuffers(1, &entry.buffer);
      if (filter) deleteFilters(1, &filter);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  // OpenAL's current context is shared by the whole process, so another back end may have changed
  // it since the last call.
  void MakeCurrent() const {
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  }

  // Makes the context, the pool and the filter. False when the context does not come up.
  bool Start(const ALCint* attributes) {
    context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) return false;
    alDistanceModel(AL_NONE);  // the engine's rolloff is applied as gain
    alDopplerFactor(0.0f);     // and its Doppler as pitch
    floatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    sourceRadius = alIsExtensionPresent("AL_EXT_SOURCE_RADIUS") == AL_TRUE;
    if (alIsExtensionPresent("AL_SOFT_deferred_updates")) {
      deferUpdates = reinterpret_cast<LPALDEFERUPDATESSOFT>(alGetProcAddress("alDeferUpdatesSOFT"));
      processUpdates = reinterpret_cast<LPALPROCESSUPDATESSOFT>(alGetProcAddress("alProcessUpdatesSOFT"));
      // Both functions or neither: Sync tests only deferUpdates before calling the pair.
      if (!deferUpdates || !processUpdates) deferUpdates = nullptr;
    }
    if (alcIsExtensionPresent(device, "ALC_EXT_EFX")) {
      genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
      deleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
      filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
      filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
      if (genFilters && deleteFilters && filteri && filterf) {
        // Clears any older error, so the check below speaks of genFilters alone.
        alGetError();
        genFilters(1, &filter);
        efx = alGetError() == AL_NO_ERROR && filter != 0;
        if (!efx) filter = 0;
      }
    }
    pool.reserve(kMaxPoolSources);
    alGetError();
    for (int i = 0; i < kMaxPoolSources; ++i) {
      ALuint source = 0;
      alGenSources(1, &source);
      // Running out early is no failure; the pool keeps what it got, and only an empty one fails
      // the start.
      if (alGetError() != AL_NO_ERROR) break;
      // Positions are given relative to the listener, so Sync never has to move the device's own
      // listener.
      alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
      // The default maximum of 1 would cut the gain of a one-shot whose volumeScale is above 1.
      alSourcef(source, AL_MAX_GAIN, 4.0f);
      pool.push_back(source);
    }
    alGetError();
    // Reversed, so that taking from the back hands out the device sources in the order they were
    // made.
    freeSources.assign(pool.rbegin(), pool.rend());
    return !pool.empty();
  }

  // The device buffer of a clip, made the first time it plays; 0 for a clip with no sound.
  ALuint BufferFor(const AudioClip& clip) {
    for (const ClipBuffer& entry : buffers) {
      if (entry.key == &clip && entry.clip.get() == &clip) return entry.buffer;
    }
    // Only a clip without a buffer gets this far, so the cleanup costs nothing on repeated plays.
    ForgetUnloadedClips();
    if (clip.samples() <= 0) return 0;

    const int channels = clip.channels() == 2 ? 2 : 1;
    const size_t frames = static_cast<size_t>(clip.samples());
    const std::span<const float> data = clip.data();
    // Mono and stereo clips go as they are; a clip of more channels is mixed down to mono.
    auto sampleAt = [&](size_t frame, int channel) {
      // A mix-down is asked for channel 0 only and averages the frame: 0.9, 0.3 and 0.0 give 0.4.
      if (clip.channels() <= 2) return data[frame * static_cast<size_t>(clip.channels()) + static_cast<size_t>(channel)];
      float sum = 0.0f;
      for (int c = 0; c < clip.channels(); ++c) sum += data[frame * static_cast<size_t>(clip.channels()) + c];
      return sum / static_cast<float>(clip.channels());
    };
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    const size_t count = frames * static_cast<size_t>(channels);
    if (floatBuffers) {
      std::vector<float> samples(count);
      for (size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) samples[f * channels + c] = Mathf::Clamp(sampleAt(f, c), -1.0f, 1.0f);
      }
      alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, samples.data(),
                   static_cast<ALsizei>(count * sizeof(float)), clip.frequency());
    } else {
      std::vector<int16_t> samples(count);
      for (size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
          // Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767,
          // while 0.5 gives 16384 after rounding.
          samples[f * channels + c] = static_cast<int16_t>(std::lround(Mathf::Clamp(sampleAt(f, c), -1.0f, 1.0f) * 32767.0f));
        }
      }
      alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                   static_cast<ALsizei>(count * sizeof(int16_t)), clip.frequency());
    }
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      Debug::LogError(Str("The sound device did not take the clip '", clip.name(), "'"));
      return 0;
    }
    // The Ptr needs a non-const pointer; the clip itself is not changed through it.
    buffers.push_back({Ptr<AudioClip>(const_cast<AudioClip*>(&clip)), &clip, buffer});
    return buffer;
  }

  // Buffers of clips that are gone; a voice of such a clip has stopped, which freed them.
  void ForgetUnloadedClips() {
    for (size_t i = 0; i < buffers.size();) {
      if (buffers[i].clip.get()) {
        ++i;
        continue;
      }
      alGetError();
      alDeleteBuffers(1, &buffers[i].buffer);
      if (alGetError() != AL_NO_ERROR) {  // still attached somewhere: try again later
        ++i;
        continue;
      }
      // The last entry moves into the gap, and i stays so that it is looked at as well.
      buffers[i] = std::move(buffers.back());
      buffers.pop_back();
    }
  }

  // Stops and detaches before the device source returns to the pool, so the clip's buffer can be
  // deleted later and the next voice inherits no sound or filter. Resetting the slot sets its id
  // to 0, which makes a second call harmless and keeps the active count right.
  void Release(SourceData& data, Slot& slot) {
    if (!slot.voiceId) return;
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, 0);
    if (efx) alSourcei(slot.source, AL_DIRECT_FILTER, AL_FILTER_NULL);
    freeSources.push_back(slot.source);
    slot = Slot{};
    --data.active;
  }

  void ApplyFilter(ALuint source, const FilterSetting& setting) {
    if (!efx) return;
    // The type is set before the gains, since the gain parameters belong to the chosen type. The
    // overall gain stays at 1, so only the band beyond the reference frequency is cut.
    switch (setting.kind) {
      case FilterKind::None:
        alSourcei(source, AL_DIRECT_FILTER, AL_FILTER_NULL);
        return;
      case FilterKind::LowPass:
        filteri(filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        filterf(filter, AL_LOWPASS_GAIN, 1.0f);
        filterf(filter, AL_LOWPASS_GAINHF, setting.gainHF);
        break;
      case FilterKind::HighPass:
        filteri(filter, AL_FILTER_TYPE, AL_FILTER_HIGHPASS);
        filterf(filter, AL_HIGHPASS_GAIN, 1.0f);
        filterf(filter, AL_HIGHPASS_GAINLF, setting.gainLF);
        break;
      case FilterKind::BandPass:
        filteri(filter, AL_FILTER_TYPE, AL_FILTER_BANDPASS);
        filterf(filter, AL_BANDPASS_GAIN, 1.0f);
        filterf(filter, AL_BANDPASS_GAINLF, setting.gainLF);
        filterf(filter, AL_BANDPASS_GAINHF, setting.gainHF);
        break;
    }
    // Attached again after each change: edits to the filter object do not reach device sources
    // that already copied it.
    alSourcei(source, AL_DIRECT_FILTER, static_cast<ALint>(filter));
  }
};

namespace {

// Null for a source this back end has not been told of, or has already let go.
SourceData* DataOf(const AudioSource& source) { return static_cast<SourceData*>(source.backendData()); }

Slot* FindSlot(SourceData& data, uint32_t id) {
  // An id of 0 would match a free slot.
  if (!id) return nullptr;
  for (Slot& slot : data.slots) {
    if (slot.voiceId == id) return &slot;
  }
  return nullptr;
}

// The model's voice for a slot, and whether it is the main one.
const AudioVoice* FindVoice(const AudioSource& source, uint32_t id, bool& isMain) {
  // Ids are unique across main voices and one-shots, so a restarted main voice does not match the
  // slot of the one before it. Null means that the model no longer plays the voice.
  const AudioVoice& main = source.mainVoice();
  isMain = main.playing && main.id == id;
  if (isMain) return &main;
  for (const AudioVoice& shot : source.oneShots()) {
    if (shot.id == id && shot.playing) return &shot;
  }
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- opening

OpenALAudioBackend::OpenALAudioBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {}

// Defined here because deleting the Device needs its full type.
OpenALAudioBackend::~OpenALAudioBackend() = default;

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::OpenDefaultDevice() {
  auto device = std::make_unique<Device>();
  device->device = alcOpenDevice(nullptr);
  if (!device->device) {
    Debug::LogWarning("No sound device could be opened: the game runs silent.");
    return nullptr;
  }
  // On failure the unique_ptr destroys the Device, which closes what was opened.
  if (!device->Start(nullptr)) {
    Debug::LogWarning(Str("The sound device '", alcGetString(device->device, ALC_DEVICE_SPECIFIER),
                          "' did not start: the game runs silent."));
    return nullptr;
  }
  return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(std::move(device)));
}

// Opens a device that renders into memory on request, always as stereo floats at the given
// frequency. Each failure returns null and, if whyNot is given, leaves the reason there.
std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::OpenLoopback(int frequency, std::string* whyNot) {
  auto fail = [&](std::string_view reason) {
    if (whyNot) *whyNot = reason;
    return nullptr;
  };
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return fail("the device lacks ALC_SOFT_loopback");
  auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
      alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!openLoopback || !formatSupported || !render) return fail("the loopback functions are missing");

  auto device = std::make_unique<Device>();
  device->device = openLoopback(nullptr);
  if (!device->device) return fail("the loopback device did not open");
  device->loopback = true;
  device->renderSamples = render;
  if (!formatSupported(device->device, frequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    return fail("the loopback device does not render stereo float samples");
  }
  // Pairs of name and value, ended by a 0. HRTF is switched off so that it does not alter the
  // rendered stereo.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, frequency, ALC_HRTF_SOFT, ALC_FALSE, 0};
  if (!device->Start(attributes)) return fail("the loopback context did not start");
  return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(std::move(device)));
}

std::unique_ptr<AudioBackend> CreateOpenALBackend() { return OpenALAudioBackend::OpenDefaultDevice(); }

void OpenALAudioBackend::RenderSamples(std::span<float> out) {
  if (!device_->loopback) return;
  device_->MakeCurrent();
  // The device counts stereo frames, so 1024 floats are 512 frames. A last odd value is left as it
  // was.
  device_->renderSamples(device_->device, out.data(), static_cast<ALCsizei>(out.size() / 2));
}

bool OpenALAudioBackend::isLoopback() const { return device_->loopback; }
bool OpenALAudioBackend::hasFilters() const { return device_->efx; }
int OpenALAudioBackend::poolSize() const { return static_cast<int>(device_->pool.size()); }
// Counts the device sources held by slots, including paused voices and those waiting for the next
// Sync.
int OpenALAudioBackend::voicesSounding() const {
  return static_cast<int>(device_->pool.size() - device_->freeSources.size());
}

// ---------------------------------------------------------------- the model's events

void OpenALAudioBackend::SourceAdded(AudioSource& source) {
  auto* data = new SourceData();
  data->owner = &source;
  data->trackedIndex = device_->tracked.size();
  device_->tracked.push_back(data);
  source.SetBackendData(data);
}

void OpenALAudioBackend::SourceRemoved(AudioSource& source) {
  SourceData* data = DataOf(source);
  if (!data) return;
  device_->MakeCurrent();
  // Releasing comes first: it returns the device sources to the pool while the slots still name
  // them.
  for (Slot& slot : data->slots) device_->Release(*data, slot);
  std::vector<SourceData*>& tracked = device_->tracked;
  // The last entry takes the freed place and learns its new index, so removal needs no search.
  SourceData* last = tracked.back();
  tracked[data->trackedIndex] = last;
  last->trackedIndex = data->trackedIndex;
  tracked.pop_back();
  source.SetBackendData(nullptr);
  delete data;
}

// Only reserves and marks. Playing here would let the voice sound for a moment with the settings
// of the device source's last user, so Sync sets those first.
void OpenALAudioBackend::VoiceStarted(AudioSource& source, const AudioVoice& voice) {
  SourceData* data = DataOf(source);
  if (!data || !voice.clip) return;
  if (Slot* slot = FindSlot(*data, voice.id)) {  // a seek
    slot->startOffset = voice.time;
    slot->pendingStart = true;
    return;
  }
  auto freeSlot = std::find_if(data->slots.begin(), data->slots.end(), [](const Slot& s) { return s.voiceId == 0; });
  // Checked before a buffer is made. A voice turned away here may still get a device source if a
  // seek reports it again.
  if (freeSlot == data->slots.end() || device_->freeSources.empty()) return;  // silent; the model goes on
  device_->MakeCurrent();
  // Found before a device source is taken from the pool, so a failure has nothing to undo.
  const ALuint buffer = device_->BufferFor(*voice.clip);
  if (!buffer) return;
  Slot& slot = *freeSlot;
  slot.source = device_->freeSources.back();
  device_->freeSources.pop_back();
  slot.voiceId = voice.id;
  slot.startOffset = voice.time;
  slot.pendingStart = true;
  slot.filterDirty = true;
  slot.state = DeviceState::Stopped;
  ++data->active;
  alSourcei(slot.source, AL_BUFFER, static_cast<ALint>(buffer));
}

void OpenALAudioBackend::VoiceStopped(AudioSource& source, const AudioVoice& voice) {
  SourceData* data = DataOf(source);
  if (!data) return;
  // A voice that never got a slot is simply not found.
  if (Slot* slot = FindSlot(*data, voice.id)) {
    device_->MakeCurrent();
    device_->Release(*data, *slot);
  }
}

// ---------------------------------------------------------------- the frame

void OpenALAudioBackend::Sync(std::span<AudioSource* const> sources, const AudioListener* listener) {
  Device& d = *device_;
  d.MakeCurrent();
  // Holds back the changes below so that the mixer takes them together. processUpdates at the end
  // must follow, so nothing in between may return.
  if (d.deferUpdates) d.deferUpdates();

  const float delta = Time::unscaledDeltaTime();
  Vector3 listenerPosition = Vector3::zero;
  Quaternion listenerRotation = Quaternion::identity;
  if (listener) {
    const Transform* t = listener->transform();
    listenerPosition = t->position();
    listenerRotation = t->rotation();
  }
  // The gap between two different listeners is not motion, so the first frame with a new one has
  // no velocity.
  if (listener != d.lastListener) d.hasListenerPosition = false;
  const Vector3 listenerVelocity =
      VelocityOf(listenerPosition, d.lastListenerPosition, d.hasListenerPosition, delta);
  d.lastListener = listener;
  d.lastListenerPosition = listenerPosition;
  d.hasListenerPosition = true;
  const Quaternion toListenerSpace = Quaternion::Inverse(listenerRotation);

  for (AudioSource* source : sources) {
    SourceData* data = DataOf(*source);
    if (!data) continue;
    const Vector3 position = source->transform()->position();
    const Vector3 velocity = VelocityOf(position, data->lastPosition, data->hasLastPosition, delta);
    // Kept for silent sources too, so a voice that starts later has a true velocity in its first
    // frame.
    data->lastPosition = position;
    data->hasLastPosition = true;
    if (data->active == 0) continue;

    const Vector3 toSource = position - listenerPosition;
    const float distance = toSource.magnitude();
    const float blend = Mathf::Clamp01(source->spatialBlend);
    const float gain = source->effectiveVolume() * source->DistanceAttenuation(distance);
    const Vector3 local = toListenerSpace * toSource;
    // Only the direction goes to the device, as the distance is already in the gain. A source
    // straight ahead becomes (0, 0, -1), and one at the listener's own position is treated the
    // same to avoid dividing by zero.
    const Vector3 direction = distance > 1e-4f ? ToDevice(local / distance) : Vector3(0.0f, 0.0f, -1.0f);
    // Scaled by the blend, so a 2D source gets no Doppler shift.
    const float doppler =
        DopplerFactor(toSource, distance, listenerVelocity, velocity, std::max(source->dopplerLevel, 0.0f) * blend);
    const float rate = std::max(source->pitch, 0.0f);
    // A pitch of 0 holds the clip still, as the model does.
    const bool halted = source->isHalted() || rate <= 0.0f;
    const FilterSetting filter = FiltersOf(*source);
    const bool filterChanged = !(filter == data->filter);
    data->filter = filter;

    for (Slot& slot : data->slots) {
      if (!slot.voiceId) continue;
      bool isMain = false;
      const AudioVoice* voice = FindVoice(*source, slot.voiceId, isMain);
      // Catches a slot whose voice ended in the model but still holds its device source.
      if (!voice) {
        d.Release(*data, slot);
        continue;
      }
      const ALuint s = slot.source;
      alSourcef(s, AL_GAIN, gain * (isMain ? 1.0f : std::max(voice->volumeScale, 0.0f)));
      // The device accepts only pitches above 0. A model pitch of 0 is handled as halted, so the
      // floor is not heard.
      alSourcef(s, AL_PITCH, std::max(rate * doppler, 1e-3f));
      alSource3f(s, AL_POSITION, direction.x, direction.y, direction.z);
      if (d.sourceRadius) alSourcef(s, AL_SOURCE_RADIUS, SpreadRadius(blend));
      // One-shots never loop, even on a looping source, just as in the model.
      alSourcei(s, AL_LOOPING, isMain && source->loop ? AL_TRUE : AL_FALSE);
      if (filterChanged || slot.filterDirty) {
        d.ApplyFilter(s, filter);
        slot.filterDirty = false;
      }

      const AudioClip* clip = voice->clip.get();
      const float length = clip ? clip->length() : 0.0f;
      // One sample frame before the end, because the device refuses an offset past it: about
      // 0.99998 s for one second at 44100 Hz.
      const float lastOffset = clip ? std::max(length - 1.0f / static_cast<float>(clip->frequency()), 0.0f) : 0.0f;
      if (slot.pendingStart && voice->started()) {
        // Stopped first so that a seek in a playing voice restarts cleanly. While halted, the
        // voice stays Stopped, and the resume below then starts it from the model's time.
        alSourceStop(s);
        alSourcef(s, AL_SEC_OFFSET, std::min(slot.startOffset, lastOffset));
        slot.state = DeviceState::Stopped;
        slot.pendingStart = false;
        if (!halted) {
          alSourcePlay(s);
          slot.state = DeviceState::Playing;
        }
        continue;
      }
      if (slot.pendingStart) continue;  // waiting out a delay
      if (halted) {
        if (slot.state == DeviceState::Playing) {
          alSourcePause(s);
          slot.state = DeviceState::Paused;
        }
        continue;
      }
      if (slot.state != DeviceState::Playing) {
        // Resuming: from where it paused, or from the model's time if it never started.
        if (slot.state == DeviceState::Stopped) alSourcef(s, AL_SEC_OFFSET, std::min(voice->time, lastOffset));
        alSourcePlay(s);
        slot.state = DeviceState::Playing;
        continue;
      }
      // In step with the model: the device's clock and the frame clock part slowly.
      ALint deviceState = AL_STOPPED;
      alGetSourcei(s, AL_SOURCE_STATE, &deviceState);
      // The device may reach the end of a clip slightly before the model does; it is not started
      // again for that remainder.
      if (deviceState != AL_PLAYING || length <= 0.0f) continue;
      float offset = 0.0f;
      alGetSourcef(s, AL_SEC_OFFSET, &offset);
      float drift = voice->time - offset;
      // Measured the short way round the loop: in a 2 s clip, the model at 0.05 and the device at
      // 1.95 are 0.1 s apart, not 1.9, so no correction follows.
      if (isMain && source->loop) drift = std::remainder(drift, length);
      if (std::abs(drift) > kDriftLimit) alSourcef(s, AL_SEC_OFFSET, std::min(voice->time, lastOffset));
    }
  }

  if (d.deferUpdates) d.processUpdates();
}

}  // namespace cw

#else  // built without OpenAL

namespace cw {

// An empty type is enough for the unique_ptr member to be destroyed in this build.
struct OpenALAudioBackend::Device {};

OpenALAudioBackend::OpenALAudioBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {}
OpenALAudioBackend::~OpenALAudioBackend() = default;

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::OpenDefaultDevice() {
  Debug::LogWarning("This build has no sound (it was made without OpenAL): the game runs silent.");
  return nullptr;
}

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::OpenLoopback(int, std::string* whyNot) {
  if (whyNot) *whyNot = "this build was made without OpenAL";
  return nullptr;
}

std::unique_ptr<AudioBackend> CreateOpenALBackend() { return OpenALAudioBackend::OpenDefaultDevice(); }

// Both openers return null in this build, so they give out no instance for these bodies to serve;
// they only complete the class.
void OpenALAudioBackend::RenderSamples(std::span<float>) {}
bool OpenALAudioBackend::isLoopback() const { return false; }
bool OpenALAudioBackend::hasFilters() const { return false; }
int OpenALAudioBackend::poolSize() const { return 0; }
int OpenALAudioBackend::voicesSounding() const { return 0; }
void OpenALAudioBackend::SourceAdded(AudioSource&) {}
void OpenALAudioBackend::SourceRemoved(AudioSource&) {}
void OpenALAudioBackend::VoiceStarted(AudioSource&, const AudioVoice&) {}
void OpenALAudioBackend::VoiceStopped(AudioSource&, const AudioVoice&) {}
void OpenALAudioBackend::Sync(std::span<AudioSource* const>, const AudioListener*) {}

}  // namespace cw

#endif
