#include "player/Rotate.h"

#include "platform/core/Time.h"

void Rotate::Start() { angle = Owner()->EulerAngles(); }

void Rotate::Update() {
  angle.y += 100 * Engine::Time::DeltaTime();
  if (angle.y >= 360) angle.y -= 360;  // the same pose, without losing precision over a long run
  Owner()->SetEulerAngles(angle);
}
