/*
 * Turns a line of text into a mono clip, made on first load and found again by its key. SpokenClip
 * registers a maker under the key's path; loading runs Speak, which starts espeak-ng on first use
 * and gathers its output in one shared buffer through a callback. With a single buffer, lines have
 * to be spoken one at a time.
 */
#include "content/story/StorySpeech.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/StringUtil.h"

namespace cw::content::story {
namespace {

// Words a second of the silence that stands in for a line the synthesizer cannot speak.
constexpr float kWordsPerSecond = 2.6f;

struct Synthesizer {
  bool ready = false;
  int sampleRate = 22050;
  std::vector<float> samples;  // the line being spoken
};

Synthesizer& TheSynthesizer() {
  static Synthesizer synth = [] {
    Synthesizer s;
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
      Debug::LogWarning("Speech: espeak-ng did not start (its voice data is missing); spoken lines are silent.");
      return s;
    }
    s.sampleRate = rate;
    espeak_SetSynthCallback([](short* wav, int count, espeak_EVENT*) {
      if (wav && count > 0) {
        std::vector<float>& out = TheSynthesizer().samples;
        for (int i = 0; i < count; ++i) out.push_back(static_cast<float>(wav[i]) / 32768.0f);
      }
      return 0;
    });
    espeak_SetVoiceByName("en");
    espeak_SetParameter(espeakRATE, 165, 0);
    s.ready = true;
    return s;
  }();
  return synth;
}

std::unique_ptr<AudioClip> Speak(std::string_view key, std::string_view line) {
  Synthesizer& synth = TheSynthesizer();
  synth.samples.clear();
  if (synth.ready) {
    const std::string text(line);
    // The copy gives the C call a terminated string, which a string_view need not be; the size
    // counts the terminator.
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    espeak_Synchronize();
  }
  std::vector<float> samples;
  samples.swap(synth.samples);
  if (samples.empty()) {
    // Words are the spaces plus one: "Mind the doors" gives 3, so 3 / 2.6 is about 1.15 s, or
    // 25442 samples at 22050 Hz.
    const float words = static_cast<float>(std::count(line.begin(), line.end(), ' ') + 1);
    samples.assign(static_cast<size_t>(words / kWordsPerSecond * static_cast<float>(synth.sampleRate)), 0.0f);
  }
  return AudioClip::Create(Str("Speech/", key), std::move(samples), 1, synth.sampleRate);
}

}  // namespace

AudioClip* SpokenClip(std::string_view key, std::string_view line) {
  const std::string path = Str("Speech/", key);
  // The first line registered under a key stays: a later call with the same key and another text
  // gets the first clip.
  if (!Resources::Has(path)) {
    Resources::Register(path, [key = std::string(key), line = std::string(line)] { return Speak(key, line); });
  }
  return Resources::Load<AudioClip>(path);
}

}  // namespace cw::content::story
