/*
 * Paints text that belongs to world objects onto the window's overlay list. Paint visits the
 * objects, drops those without text or under a canvas, asks Shows whether the main camera can see
 * each one, then draws the formatted text on a pale plate. Shows and Format go through two
 * optional callbacks held in file-wide pointers, which fall back to MaxDistance and the unchanged
 * text while unset.
 */
#include "platform/window/WorldLabels.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/window/Camera.h"
#include "platform/window/MeshRenderer.h"
#include "platform/window/Presentation.h"

namespace Engine::WorldLabels {
namespace {
Formatter g_format = nullptr;
Reach g_reach = nullptr;
}  // namespace

void SetFormatter(Formatter f) { g_format = f; }
void SetReach(Reach r) { g_reach = r; }
std::string Format(const GameObject& label, const std::string& text) { return g_format ? g_format(label, text) : text; }

namespace {

// Where a segment from `from` along `dir` (unit) first enters the box, if before `length`.
bool Crosses(const RenderBounds& b, Vector3 from, Vector3 dir, float length) {
  // t0 to t1 is the stretch of the segment inside the slabs of the axes handled so far. A slab
  // from 2 to 3 on a ray along x with length 5 narrows 0..5 to 2..3; if another axis then allows
  // only 4..5, t0 passes t1 and the box is missed.
  float t0 = 0, t1 = length;
  const float o[3] = {from.x, from.y, from.z}, d[3] = {dir.x, dir.y, dir.z};
  const float lo[3] = {b.Min.x, b.Min.y, b.Min.z}, hi[3] = {b.Max.x, b.Max.y, b.Max.z};
  for (int i = 0; i < 3; ++i) {
    // Running parallel to this pair of faces, the segment can only be inside if it starts between
    // them. Dividing by so small a component would be useless.
    if (std::fabs(d[i]) < 1e-6f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float a = (lo[i] - o[i]) / d[i], c = (hi[i] - o[i]) / d[i];
    if (a > c) std::swap(a, c);
    t0 = std::max(t0, a);
    t1 = std::min(t1, c);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

bool Shows(const GameObject& o) {
  Camera* cam = Camera::Main();
  if (!cam) return false;
  const Vector3 eye = cam->Owner()->Position();
  const Vector3 at = o.Position();
  const Vector3 s = cam->WorldToScreenPoint(at);
  if (s.z <= 0.05f || s.z > (g_reach ? g_reach(o) : MaxDistance)) return false;
  // Hidden when something solid stands between the eye and the label.
  RaycastHit hit;
  const Vector3 d = at - eye;
  const float dist = d.Magnitude();
  // The ray stops 0.15 short of the label, so the surface it is mounted on does not hide it.
  if (Physics::Raycast(eye, d / dist, hit, dist - 0.15f, AllLayers, TriggerHits::Ignore)) return false;
  // What the eye carries has no collider while held, yet stands before the view.
  static std::vector<MeshRenderer*> held;
  // The static list keeps its storage from one label to the next, so Shows must not run on two
  // threads at once.
  held.clear();
  CollectRenderers(*cam->Owner(), held);
  for (const MeshRenderer* r : held)
    if (r->IsActiveAndEnabled() && Crosses(r->WorldBounds(), eye, d / dist, dist - 0.15f)) return false;
  return true;
}

void Paint() {
  ImDrawList* list = Presentation::OverlayDrawList();
  Camera* cam = Camera::Main();
  ImFont* font = Presentation::UiFont();
  if (!list || !cam || !font) return;
  Runtime::Current().ForEachObject(
      [&](GameObject& o) {
        Text* label = o.GetComponent<Text>();
        if (!label || label->GetText().empty() || o.GetComponentInParent<Canvas>()) return;
        if (!Shows(o)) return;
        const Vector3 s = cam->WorldToScreenPoint(o.Position());
        const std::string text = Format(o, label->PlainText());
        // Size falls with depth within 13 to 40: a FontSize of 30 gives 22 at depth 3, while depth
        // 1 would give 66 and is held at 40.
        const float size = std::clamp(label->FontSize * 2.2f / s.z, 13.f, 40.f);
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, text.c_str());
        const Vector2 ui = Presentation::ScreenToUi({s.x, s.y});
        const ImVec2 min{ui.x - extent.x / 2 - 4, ui.y - extent.y / 2 - 2};
        const ImVec2 max{ui.x + extent.x / 2 + 4, ui.y + extent.y / 2 + 2};
        list->AddRectFilled(min, max, IM_COL32(255, 246, 213, 235), 3);
        // Scaling by 40 rather than 255 keeps the label's hue but makes it nearly black, so even
        // white text reads on the pale plate.
        const Color c = label->Color;
        list->AddText(font, size, {min.x + 4, min.y + 2},
                      IM_COL32(int(c.r * 40), int(c.g * 40), int(c.b * 40), 255), text.c_str());
      },
      false);
}

}  // namespace Engine::WorldLabels
