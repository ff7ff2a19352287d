/*
 * Synthesises short effects and a music loop from sine or square tones and filtered noise. Each
 * recipe pairs a name and a length with a function that adds sounds into a zeroed mono buffer. The
 * clip table is built once from names and lengths alone; the first Samples call on a clip runs its
 * recipe, passes the buffer through Finish for fading, clamping and conversion to stereo, and
 * keeps the result for later calls.
 */
#include "platform/window/AudioClips.h"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstdint>

namespace Engine {
namespace {

constexpr float kRate = float(AudioClips::SampleRate);
constexpr float kTau = 6.2831853f;

// A mono working buffer; clips are mixed into it and then made stereo.
using Buf = std::vector<float>;

size_t Frames(float seconds) { return size_t(seconds * kRate); }

// Quick attack, exponential decay: the shape of most short effects.
float Env(float t, float attack, float decay) {
  // Rises linearly from 0, so a sound starts in silence, and meets the exponential at 1 when t
  // equals attack. One `decay` later the level is down to about 0.37.
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// Adds a tone gliding linearly from f0 to f1 Hz. The buffer's end cuts off whatever runs past it,
// so callers may ask for tails longer than the clip.
void Tone(Buf& b, float at, float dur, float f0, float f1, float amp, float attack, float decay, bool square = false) {
  size_t start = size_t(at * kRate), n = size_t(dur * kRate);
  float phase = 0;
  for (size_t i = 0; i < n && start + i < b.size(); ++i) {
    float t = float(i) / kRate, f = f0 + (f1 - f0) * (t / dur);
    // The phase is accumulated rather than computed as f * t, so the wave stays continuous and
    // follows the intended pitch while f changes.
    phase += kTau * f / kRate;
    float s = std::sin(phase);
    if (square) s = s > 0 ? 0.6f : -0.6f;
    b[start + i] += amp * Env(t, attack, decay) * s;
  }
}

// Filtered noise: a one-pole low-pass, `tone` near 1 for dull, near 0 for hiss.
void Noise(Buf& b, float at, float dur, float amp, float tone, float attack, float decay, uint32_t seed) {
  // The seed is a fixed argument, so a clip comes out the same on every run; different seeds keep
  // layered noises from being copies of each other.
  size_t start = size_t(at * kRate), n = size_t(dur * kRate);
  float lp = 0;
  for (size_t i = 0; i < n && start + i < b.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    // Takes the upper 24 bits of the generator, which a float holds exactly, and maps them to the
    // range from -1 up to but not including 1.
    float white = float(seed >> 8) / float(1u << 24) * 2.f - 1.f;
    lp = lp * tone + white * (1.f - tone);
    // Heavy smoothing also takes away level, so tones above 0.5 are boosted threefold.
    b[start + i] += amp * Env(float(i) / kRate, attack, decay) * lp * (tone > 0.5f ? 3.f : 1.f);
  }
}

// Bell-like: a few inharmonic partials.
void Bell(Buf& b, float at, float f, float amp, float decay) {
  const float ratios[] = {1.f, 2.76f, 5.4f, 8.93f};
  const float gains[] = {1.f, 0.5f, 0.25f, 0.12f};
  // Higher partials fade sooner: with decay 0.3 the four use 0.3, 0.15, 0.1 and 0.075 s. Five
  // decays of length let the lowest one fall below 1% before it stops.
  for (int i = 0; i < 4; ++i) Tone(b, at, decay * 5, f * ratios[i], f * ratios[i], amp * gains[i], 0.002f, decay / float(i + 1));
}

// Equal temperament around note 69 at 440 Hz; 12 notes up doubles the frequency, so 81 gives 880
// Hz.
float Midi(int note) { return 440.f * std::pow(2.f, float(note - 69) / 12.f); }

// An easy shop tune: I-vi-IV-V with bass, pad and a plucked arpeggio; 8 s, loops cleanly.
constexpr float kMusicBeat = 0.5f, kMusicSeconds = 16 * kMusicBeat;
void MusicLoop(Buf& b) {
  const float beat = kMusicBeat;
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  for (int bar = 0; bar < 4; ++bar) {
    float t0 = float(bar) * 4 * beat;
    const int* c = chords[bar];
    // The bass plays the chord's root two octaves down, on the first and third beats of the bar.
    for (int k = 0; k < 2; ++k) Tone(b, t0 + float(k) * 2 * beat, 2 * beat, Midi(c[0] - 24), Midi(c[0] - 24), 0.22f, 0.01f, 0.5f);
    for (int k = 0; k < 3; ++k) Tone(b, t0, 4 * beat, Midi(c[k]), Midi(c[k]), 0.05f, 0.3f, 3.f);
    for (int s = 0; s < 8; ++s) {
      // Walks the chord up, repeats it an octave higher, then starts over: the first bar plays 60,
      // 64, 67, 72, 76, 79, 60, 64.
      int note = c[s % 3] + (s >= 3 && s < 6 ? 12 : 0);
      Tone(b, t0 + float(s) * beat * 0.5f, beat, Midi(note), Midi(note), 0.09f, 0.004f, 0.18f);
    }
    for (int s = 0; s < 8; ++s) Noise(b, t0 + float(s) * beat * 0.5f, 0.05f, s % 2 ? 0.03f : 0.05f, 0.05f, 0.001f, 0.015f, 7u + uint32_t(s));
  }
}

std::vector<int16_t> Finish(Buf mono) {
  // Fade the last 5 ms so nothing clicks when a clip ends.
  size_t fade = std::min(mono.size(), size_t(0.005f * kRate));
  // Counts back from the end: the very last sample is multiplied by 0, and the gain climbs towards
  // 1 going backwards through the fade.
  for (size_t i = 0; i < fade; ++i) mono[mono.size() - 1 - i] *= float(i) / float(fade);
  std::vector<int16_t> out(mono.size() * 2);
  for (size_t i = 0; i < mono.size(); ++i) {
    // Layers add up and may pass 1, so the clamp must come before the cast, where an out-of-range
    // value would be undefined. Full scale is 30000, a little under the 16-bit limit of 32767.
    auto s = int16_t(std::clamp(mono[i], -1.f, 1.f) * 30000.f);
    out[2 * i] = out[2 * i + 1] = s;
  }
  return out;
}

// Each clip's length is fixed before it is synthesised, so a headless run
// (which only times plays) never synthesises anything.
struct Recipe {
  const char* Name;
  float Seconds;
  // A plain function pointer, so the lambdas in the table must not capture anything.
  void (*Fill)(Buf&);
};

const Recipe kRecipes[] = {
    {Clips::Click, 0.06f, [](Buf& b) { Tone(b, 0, 0.06f, 1800, 1200, 0.5f, 0.001f, 0.012f); }},
    {Clips::ScanBeep, 0.16f, [](Buf& b) { Tone(b, 0, 0.15f, 2400, 2400, 0.35f, 0.002f, 0.5f, true); }},
    {Clips::PaymentChime, 1.2f,
     [](Buf& b) {
       Bell(b, 0, Midi(84), 0.3f, 0.35f);
       Bell(b, 0.12f, Midi(88), 0.3f, 0.35f);
       Bell(b, 0.24f, Midi(91), 0.35f, 0.5f);
     }},
    {Clips::ItemPut, 0.18f,
     [](Buf& b) {
       Tone(b, 0, 0.18f, 320, 180, 0.5f, 0.002f, 0.04f);
       Noise(b, 0, 0.05f, 0.25f, 0.6f, 0.001f, 0.015f, 3);
     }},
    {Clips::FurnitureThud, 0.5f,
     [](Buf& b) {
       Tone(b, 0, 0.5f, 90, 45, 0.8f, 0.003f, 0.12f);
       Noise(b, 0, 0.3f, 0.4f, 0.92f, 0.002f, 0.08f, 5);
     }},
    {Clips::BoxOpen, 0.45f,
     [](Buf& b) {
       Noise(b, 0, 0.25f, 0.35f, 0.3f, 0.02f, 0.08f, 11);     // tape tearing
       Noise(b, 0.22f, 0.2f, 0.4f, 0.85f, 0.002f, 0.05f, 13);  // flaps
       Tone(b, 0.22f, 0.2f, 150, 110, 0.3f, 0.002f, 0.05f);
     }},
    {Clips::DoorOpen, 0.8f,
     [](Buf& b) {
       Bell(b, 0, Midi(88), 0.25f, 0.3f);  // the shop bell
       Noise(b, 0, 0.6f, 0.12f, 0.8f, 0.1f, 0.25f, 17);
     }},
    {Clips::DoorClose, 0.4f,
     [](Buf& b) {
       Tone(b, 0, 0.4f, 110, 70, 0.7f, 0.002f, 0.07f);
       Noise(b, 0, 0.15f, 0.35f, 0.9f, 0.001f, 0.04f, 19);
     }},
    {Clips::MetalSign, 1.f,
     [](Buf& b) {
       for (float f : {420.f, 1130.f, 1870.f, 2650.f}) Tone(b, 0, 1.f, f, f * 0.995f, 0.15f, 0.001f, 0.25f);
     }},
    {Clips::TrashZap, 0.35f,
     [](Buf& b) {
       Tone(b, 0, 0.35f, 1400, 90, 0.3f, 0.002f, 0.15f, true);
       Noise(b, 0, 0.35f, 0.15f, 0.1f, 0.002f, 0.12f, 23);
     }},
    {Clips::CustomerEnter, 0.7f,
     [](Buf& b) {
       Tone(b, 0, 0.35f, Midi(76), Midi(76), 0.3f, 0.005f, 0.2f);
       Tone(b, 0.18f, 0.5f, Midi(72), Midi(72), 0.3f, 0.005f, 0.25f);
     }},
    {Clips::LevelUp, 1.4f,
     [](Buf& b) {
       // A rising major arpeggio that rings on its top note.
       const int notes[] = {72, 76, 79, 84};
       for (int i = 0; i < 4; ++i) Bell(b, 0.11f * float(i), Midi(notes[i]), 0.26f, i == 3 ? 0.5f : 0.25f);
       Tone(b, 0, 1.2f, Midi(48), Midi(48), 0.18f, 0.01f, 0.5f);
     }},
    {Clips::GoalReached, 0.9f,
     [](Buf& b) {
       Bell(b, 0, Midi(86), 0.28f, 0.25f);
       Bell(b, 0.14f, Midi(93), 0.3f, 0.35f);
     }},
    {Clips::Music, kMusicSeconds, [](Buf& b) { MusicLoop(b); }},
};

std::vector<AudioClip> MakeTable() {
  std::vector<AudioClip> all;
  // The index i is stored in the clip and later selects the Fill function, so it must stay the
  // position in kRecipes.
  for (size_t i = 0; i < std::size(kRecipes); ++i) all.emplace_back(kRecipes[i].Name, Frames(kRecipes[i].Seconds), i);
  return all;
}

std::vector<AudioClip>& Table() {
  // Built on first use and not resized afterwards, so pointers from Find and references from All
  // stay valid while the program runs.
  static std::vector<AudioClip> clips = MakeTable();
  return clips;
}

}  // namespace

AudioClip::AudioClip(std::string name, size_t frames, size_t recipe)
    : Name(std::move(name)), frames_(frames), recipe_(recipe) {}

double AudioClip::Seconds() const { return double(frames_) / double(AudioClips::SampleRate); }

const std::vector<int16_t>& AudioClip::Samples() const {
  if (samples_.empty()) {
    // The buffer has to start at zero because the generators add to it. Its size is the frame
    // count Seconds reports, so playing time and samples agree.
    Buf b(frames_, 0.f);
    kRecipes[recipe_].Fill(b);
    samples_ = Finish(std::move(b));
  }
  return samples_;
}

namespace AudioClips {
const std::vector<AudioClip>& All() { return Table(); }
const AudioClip* Find(std::string_view name) {
  for (auto& c : Table())
    if (c.Name == name) return &c;
  return nullptr;
}
}  // namespace AudioClips

}  // namespace Engine
