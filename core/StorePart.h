#pragma once
// A part of the store built above its controller that takes part in the
// controller's start, at the controller's moments; the scene hands them over.
class StorePart {
 public:
  virtual ~StorePart() = default;
  // A first launch, once the controller's own first values are written.
  virtual void FirstLaunch() {}
  // The store's objects are rebuilt from their records.
  virtual void Restore() {}
  // The looks kept in the save are put on (the paint colour).
  virtual void ApplyLook() {}
};
