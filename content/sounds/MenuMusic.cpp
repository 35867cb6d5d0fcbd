/*
 * Mixes the tune additively into one mono float buffer and wraps it as a clip. SynthesizeMenuMusic
 * lays chords and melody bar by bar through AddNote, which adds to what is already there, so
 * overlapping notes sum. MenuMusicClip registers that synthesis under a resource path once, then
 * loads the clip from there.
 */
#include "content/sounds/MenuMusic.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"

namespace cw::content {
namespace {

constexpr int kRate = 22050;
constexpr float kBeat = 0.375f;  // 160 beats a minute

// Equal temperament around note 69 at 440 Hz: twelve steps down, note 57, gives 220 Hz.
float MidiToHz(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// A soft plucked tone: a few harmonics under a fast attack and an exponential decay.
void AddNote(std::vector<float>& out, float start, float length, int note, float gain) {
  const float hz = MidiToHz(note);
  const int first = static_cast<int>(start * kRate);
  const int count = static_cast<int>(length * kRate);
  // The size check cuts a tail that runs past the buffer: the last melody note starts at 11.625 s
  // and would end at 12.1875 s.
  for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Rises over 5 ms to avoid a click, and falls to about 5% by the note's end whatever its
    // length.
    const float envelope = std::min(1.0f, t * 200.0f) * std::exp(-3.0f * t / length);
    const float phase = 2.0f * Mathf::PI * hz * t;
    const float tone = std::sin(phase) + 0.35f * std::sin(2.0f * phase) + 0.12f * std::sin(3.0f * phase);
    out[first + i] += gain * envelope * tone;
  }
}

}  // namespace

std::unique_ptr<AudioClip> SynthesizeMenuMusic() {
  // Eight bars of four beats over I - vi - IV - V in C major, twice round.
  constexpr std::array<std::array<int, 3>, 4> kChords = {{{48, 52, 55}, {45, 48, 52}, {41, 45, 48}, {43, 47, 50}}};
  constexpr std::array<int, 32> kMelody = {72, 76, 79, 76, 72, 74, 76, 72, 69, 72, 76, 72, 69, 71, 72, 69,
                                           65, 69, 72, 69, 65, 67, 69, 72, 67, 71, 74, 71, 67, 69, 71, 74};
  // 32 beats of 0.375 s make 12 s, or 264600 samples.
  const float length = kBeat * 4 * 8;
  std::vector<float> samples(static_cast<size_t>(length * kRate), 0.0f);
  for (int bar = 0; bar < 8; ++bar) {
    const auto& chord = kChords[bar % 4];
    const float barStart = bar * 4 * kBeat;
    for (int note : chord) AddNote(samples, barStart, 4 * kBeat, note, 0.12f);
    for (int beat = 0; beat < 4; ++beat) {
      // The first pass takes the even entries of a bar's eight, the second the odd ones: bar 5,
      // beat 2 reads 8 + 4 + 1 = 13.
      AddNote(samples, barStart + beat * kBeat, kBeat * 1.5f, kMelody[(bar % 4) * 8 + beat * 2 + (bar / 4)], 0.2f);
    }
  }
  // Summed notes can pass 1, so tanh bends the peaks back inside the range.
  for (float& s : samples) s = std::tanh(s);
  return AudioClip::Create("MenuMusic", std::move(samples), 1, kRate);
}

AudioClip* MenuMusicClip() {
  if (!Resources::Has(kMenuMusicPath)) {
    Resources::Register(kMenuMusicPath, [] { return SynthesizeMenuMusic(); });
  }
  return Resources::Load<AudioClip>(kMenuMusicPath);
}

}  // namespace cw::content
