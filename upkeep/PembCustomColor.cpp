/*
 * Reads the saved red, green and blue from the keys SliderMods writes and paints through
 * PembColorPanel::ApplyColor, with alpha fixed at 1.
 */
#include "upkeep/PembCustomColor.h"

#include "core/PembBackend.h"
#include "core/PembRef.h"
#include "upkeep/PembColorPanel.h"

using Kestrovanil::PembBackend;

void PembCustomColor::ApplyLook() {
  PembColorPanel::ApplyColor(Renders, {PembBackend::GetValueFromFloat(PembRef::ColorMode + "r"),
                                       PembBackend::GetValueFromFloat(PembRef::ColorMode + "g"),
                                       PembBackend::GetValueFromFloat(PembRef::ColorMode + "b"), 1.f});
}
