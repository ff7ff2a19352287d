/*
 * Flies the object's children to one point, each starting a fixed delay after the one before, so
 * flights overlap when they last longer than the delay. All flights share one landing counter. The
 * flight that brings it to the number of children moves the pictures away and deactivates the
 * object. Each enabling rebuilds the list and zeroes the counter before the first flight starts.
 */
#include "player/MoveImages.h"

#include "platform/core/Time.h"

void MoveImages::OnEnable() {
  childImages.clear();
  for (Engine::GameObject* child : Owner()->Children()) childImages.emplace_back(child);
  for (auto& image : childImages)
    if (Starting) image->SetPosition(Starting->Position());
  imagesReachedDestination = 0;
  StartSequence(MoveImagesSequentially());
}

Engine::Sequence MoveImages::MoveImagesSequentially() {
  // A copy: the list may be rebuilt by a new showing while this one waits.
  const std::vector<Engine::Ref<Engine::GameObject>> images = childImages;
  for (const auto& image : images) {
    StartSequence(MoveImage(image));
    co_await Engine::WaitSeconds(delayBetweenMovements);
  }
}

Engine::Sequence MoveImages::MoveImage(Engine::Ref<Engine::GameObject> image) {
  while (image && destinationPoint &&
         Engine::Vector3::Distance(image->Position(), destinationPoint->Position()) > 0.01f) {
    // At speed 1, a frame of 0.02 s moves the picture 0.02 units, and MoveTowards does not
    // overshoot.
    image->SetPosition(Engine::Vector3::MoveTowards(image->Position(), destinationPoint->Position(),
                                                    moveSpeed * Engine::Time::DeltaTime()));
    co_await Engine::NextFrame();
  }
  if (!image || !destinationPoint) co_return;
  image->SetPosition(destinationPoint->Position());
  // With three pictures, the first two landings return here and the third goes on to the clean-up.
  if (++imagesReachedDestination != int(childImages.size())) co_return;
  for (auto& child : childImages)
    if (child) child->SetPosition(Engine::Vector3::Zero());
  Owner()->SetActive(false);
}
