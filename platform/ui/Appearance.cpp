#include "platform/ui/Appearance.h"

#include <algorithm>

namespace Engine::Ui {
namespace {

float scale_ = 1;
bool contrast_ = false;
uint64_t version_ = 1;

float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace

float TextScale() { return scale_; }

void SetTextScale(float scale) {
  scale = std::max(1.f, scale);
  if (scale == scale_) return;
  scale_ = scale;
  ++version_;
}

bool HighContrast() { return contrast_; }

void SetHighContrast(bool on) {
  if (on == contrast_) return;
  contrast_ = on;
  ++version_;
}

uint64_t AppearanceVersion() { return version_; }

Color ContrastText(Color c) {
  if (!contrast_) return c;
  // Every card is dark under high contrast, so every text is light: dark ink
  // turns white, coloured ink keeps its hue, lightened.
  if (Luminance(c) < 0.5f) return {1, 1, 1, c.a};
  return {c.r + (1 - c.r) * 0.5f, c.g + (1 - c.g) * 0.5f, c.b + (1 - c.b) * 0.5f, c.a};
}

Color ContrastCard(Color c) {
  // A veil (a dimmed world, a shadow) stays a veil.
  if (!contrast_ || c.a < 0.5f) return c;
  return {c.r * 0.3f, c.g * 0.3f, c.b * 0.3f, 1};
}

Color ContrastEdge(Color card) {
  if (!contrast_ || card.a < 0.5f) return {0, 0, 0, 0};
  // The card's own hue, bright, so buttons of different kinds stay apart.
  const float top = std::max({card.r, card.g, card.b, 0.001f});
  return {0.35f + 0.65f * card.r / top, 0.35f + 0.65f * card.g / top, 0.35f + 0.65f * card.b / top, 1};
}

}  // namespace Engine::Ui
