/*
 * Draws Text components that have no Canvas above them as small plates over the 3D view. Paint
 * works only during the overlay pass, while a draw list exists; it projects each label, drops
 * distant or covered ones, passes the text through the single shared formatter and draws the plate
 * and words.
 */
#include "platform/window/WorldLabels.h"

#include <imgui.h>

#include "platform/core/Runtime.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/window/Camera.h"
#include "platform/window/Presentation.h"

namespace Engine::WorldLabels {
namespace {
Formatter g_format = nullptr;
}  // namespace

void SetFormatter(Formatter f) { g_format = f; }
std::string Format(const GameObject& label, const std::string& text) { return g_format ? g_format(label, text) : text; }

void Paint() {
  ImDrawList* list = Presentation::OverlayDrawList();
  Camera* cam = Camera::Main();
  ImFont* font = Presentation::UiFont();
  if (!list || !cam || !font) return;
  const Vector3 eye = cam->Owner()->Position();
  Runtime::Current().ForEachObject(
      [&](GameObject& o) {
        Text* label = o.GetComponent<Text>();
        if (!label || label->GetText().empty() || o.GetComponentInParent<Canvas>()) return;
        const Vector3 at = o.Position();
        const Vector3 s = cam->WorldToScreenPoint(at);
        if (s.z <= 0.05f || s.z > MaxDistance) return;
        // Hidden when something solid stands between the eye and the label.
        RaycastHit hit;
        // The ray stops 0.15 short of the label, so the surface it is fixed to does not hide it.
        const Vector3 d = at - eye;
        const float dist = d.Magnitude();
        if (Physics::Raycast(eye, d / dist, hit, dist - 0.15f, AllLayers, TriggerHits::Ignore)) return;
        const std::string text = Format(o, label->PlainText());
        // Size falls with depth within limits: a FontSize of 36 gives 19.8 at depth 4, while at
        // depth 7 the 11.3 is raised to 13.
        const float size = std::clamp(label->FontSize * 2.2f / s.z, 13.f, 40.f);
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, text.c_str());
        const Vector2 ui = Presentation::ScreenToUi({s.x, s.y});
        const ImVec2 min{ui.x - extent.x / 2 - 4, ui.y - extent.y / 2 - 2};
        const ImVec2 max{ui.x + extent.x / 2 + 4, ui.y + extent.y / 2 + 2};
        list->AddRectFilled(min, max, IM_COL32(255, 246, 213, 235), 3);
        // Each channel is scaled to at most 40 of 255, so even a white label becomes dark text
        // that reads on the pale plate.
        const Color c = label->Color;
        list->AddText(font, size, {min.x + 4, min.y + 2},
                      IM_COL32(int(c.r * 40), int(c.g * 40), int(c.b * 40), 255), text.c_str());
      },
      false);
}

}  // namespace Engine::WorldLabels
