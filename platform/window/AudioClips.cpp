#include "platform/window/AudioClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {
namespace {

constexpr float kRate = float(AudioClips::SampleRate);
constexpr float kTau = 6.2831853f;

// A mono working buffer; clips are mixed into it and then made stereo.
using Buf = std::vector<float>;

Buf Make(float seconds) { return Buf(size_t(seconds * kRate), 0.f); }

// Quick attack, exponential decay: the shape of most short effects.
float Env(float t, float attack, float decay) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

void Tone(Buf& b, float at, float dur, float f0, float f1, float amp, float attack, float decay, bool square = false) {
  size_t start = size_t(at * kRate), n = size_t(dur * kRate);
  float phase = 0;
  for (size_t i = 0; i < n && start + i < b.size(); ++i) {
    float t = float(i) / kRate, f = f0 + (f1 - f0) * (t / dur);
    phase += kTau * f / kRate;
    float s = std::sin(phase);
    if (square) s = s > 0 ? 0.6f : -0.6f;
    b[start + i] += amp * Env(t, attack, decay) * s;
  }
}

// Filtered noise: a one-pole low-pass, `tone` near 1 for dull, near 0 for hiss.
void Noise(Buf& b, float at, float dur, float amp, float tone, float attack, float decay, uint32_t seed) {
  size_t start = size_t(at * kRate), n = size_t(dur * kRate);
  float lp = 0;
  for (size_t i = 0; i < n && start + i < b.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    float white = float(seed >> 8) / float(1u << 24) * 2.f - 1.f;
    lp = lp * tone + white * (1.f - tone);
    b[start + i] += amp * Env(float(i) / kRate, attack, decay) * lp * (tone > 0.5f ? 3.f : 1.f);
  }
}

// Bell-like: a few inharmonic partials.
void Bell(Buf& b, float at, float f, float amp, float decay) {
  const float ratios[] = {1.f, 2.76f, 5.4f, 8.93f};
  const float gains[] = {1.f, 0.5f, 0.25f, 0.12f};
  for (int i = 0; i < 4; ++i) Tone(b, at, decay * 5, f * ratios[i], f * ratios[i], amp * gains[i], 0.002f, decay / float(i + 1));
}

float Midi(int note) { return 440.f * std::pow(2.f, float(note - 69) / 12.f); }

// An easy shop tune: I-vi-IV-V with bass, pad and a plucked arpeggio; 8 s, loops cleanly.
Buf MusicLoop() {
  const float beat = 0.5f;
  Buf b = Make(16 * beat);
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  for (int bar = 0; bar < 4; ++bar) {
    float t0 = float(bar) * 4 * beat;
    const int* c = chords[bar];
    for (int k = 0; k < 2; ++k) Tone(b, t0 + float(k) * 2 * beat, 2 * beat, Midi(c[0] - 24), Midi(c[0] - 24), 0.22f, 0.01f, 0.5f);
    for (int k = 0; k < 3; ++k) Tone(b, t0, 4 * beat, Midi(c[k]), Midi(c[k]), 0.05f, 0.3f, 3.f);
    for (int s = 0; s < 8; ++s) {
      int note = c[s % 3] + (s >= 3 && s < 6 ? 12 : 0);
      Tone(b, t0 + float(s) * beat * 0.5f, beat, Midi(note), Midi(note), 0.09f, 0.004f, 0.18f);
    }
    for (int s = 0; s < 8; ++s) Noise(b, t0 + float(s) * beat * 0.5f, 0.05f, s % 2 ? 0.03f : 0.05f, 0.05f, 0.001f, 0.015f, 7u + uint32_t(s));
  }
  return b;
}

AudioClip Finish(const char* name, Buf mono) {
  // Fade the last 5 ms so nothing clicks when a clip ends.
  size_t fade = std::min(mono.size(), size_t(0.005f * kRate));
  for (size_t i = 0; i < fade; ++i) mono[mono.size() - 1 - i] *= float(i) / float(fade);
  AudioClip c{name, {}};
  c.Samples.resize(mono.size() * 2);
  for (size_t i = 0; i < mono.size(); ++i) {
    auto s = int16_t(std::clamp(mono[i], -1.f, 1.f) * 30000.f);
    c.Samples[2 * i] = c.Samples[2 * i + 1] = s;
  }
  return c;
}

std::vector<AudioClip> Build() {
  std::vector<AudioClip> all;
  {
    Buf b = Make(0.06f);
    Tone(b, 0, 0.06f, 1800, 1200, 0.5f, 0.001f, 0.012f);
    all.push_back(Finish(Clips::Click, std::move(b)));
  }
  {
    Buf b = Make(0.16f);
    Tone(b, 0, 0.15f, 2400, 2400, 0.35f, 0.002f, 0.5f, true);
    all.push_back(Finish(Clips::ScanBeep, std::move(b)));
  }
  {
    Buf b = Make(1.2f);
    Bell(b, 0, Midi(84), 0.3f, 0.35f);
    Bell(b, 0.12f, Midi(88), 0.3f, 0.35f);
    Bell(b, 0.24f, Midi(91), 0.35f, 0.5f);
    all.push_back(Finish(Clips::PaymentChime, std::move(b)));
  }
  {
    Buf b = Make(0.18f);
    Tone(b, 0, 0.18f, 320, 180, 0.5f, 0.002f, 0.04f);
    Noise(b, 0, 0.05f, 0.25f, 0.6f, 0.001f, 0.015f, 3);
    all.push_back(Finish(Clips::ItemPut, std::move(b)));
  }
  {
    Buf b = Make(0.5f);
    Tone(b, 0, 0.5f, 90, 45, 0.8f, 0.003f, 0.12f);
    Noise(b, 0, 0.3f, 0.4f, 0.92f, 0.002f, 0.08f, 5);
    all.push_back(Finish(Clips::FurnitureThud, std::move(b)));
  }
  {
    Buf b = Make(0.45f);
    Noise(b, 0, 0.25f, 0.35f, 0.3f, 0.02f, 0.08f, 11);   // tape tearing
    Noise(b, 0.22f, 0.2f, 0.4f, 0.85f, 0.002f, 0.05f, 13);  // flaps
    Tone(b, 0.22f, 0.2f, 150, 110, 0.3f, 0.002f, 0.05f);
    all.push_back(Finish(Clips::BoxOpen, std::move(b)));
  }
  {
    Buf b = Make(0.8f);
    Bell(b, 0, Midi(88), 0.25f, 0.3f);  // the shop bell
    Noise(b, 0, 0.6f, 0.12f, 0.8f, 0.1f, 0.25f, 17);
    all.push_back(Finish(Clips::DoorOpen, std::move(b)));
  }
  {
    Buf b = Make(0.4f);
    Tone(b, 0, 0.4f, 110, 70, 0.7f, 0.002f, 0.07f);
    Noise(b, 0, 0.15f, 0.35f, 0.9f, 0.001f, 0.04f, 19);
    all.push_back(Finish(Clips::DoorClose, std::move(b)));
  }
  {
    Buf b = Make(1.f);
    for (float f : {420.f, 1130.f, 1870.f, 2650.f}) Tone(b, 0, 1.f, f, f * 0.995f, 0.15f, 0.001f, 0.25f);
    all.push_back(Finish(Clips::MetalSign, std::move(b)));
  }
  {
    Buf b = Make(0.35f);
    Tone(b, 0, 0.35f, 1400, 90, 0.3f, 0.002f, 0.15f, true);
    Noise(b, 0, 0.35f, 0.15f, 0.1f, 0.002f, 0.12f, 23);
    all.push_back(Finish(Clips::TrashZap, std::move(b)));
  }
  {
    Buf b = Make(0.7f);
    Tone(b, 0, 0.35f, Midi(76), Midi(76), 0.3f, 0.005f, 0.2f);
    Tone(b, 0.18f, 0.5f, Midi(72), Midi(72), 0.3f, 0.005f, 0.25f);
    all.push_back(Finish(Clips::CustomerEnter, std::move(b)));
  }
  all.push_back(Finish(Clips::Music, MusicLoop()));
  return all;
}

}  // namespace

double AudioClip::Seconds() const { return double(Samples.size() / 2) / double(AudioClips::SampleRate); }

namespace AudioClips {
const std::vector<AudioClip>& All() {
  static const std::vector<AudioClip> clips = Build();
  return clips;
}
const AudioClip* Find(std::string_view name) {
  for (auto& c : All())
    if (c.Name == name) return &c;
  return nullptr;
}
}  // namespace AudioClips

}  // namespace Engine
