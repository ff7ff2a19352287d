#pragma once
// The counter the player serves customers at, as the player meets it:
// stepping behind it, the customer's held-out card or cash, what the view
// rests on while serving, and the camera's pose for the payment.
class PembCharacter;
class PembController;
namespace Engine {
class GameObject;
}

class CheckoutDesk {
 public:
  virtual ~CheckoutDesk() = default;
  // Whether the player stands behind it.
  virtual bool PlayerBehind() const = 0;
  // Whether customers have signed up to pay here.
  virtual bool CustomersWaiting() const = 0;
  // Puts the player behind it with the camera turned to `yaw`; `tapped` is
  // the way in by tapping the counter.
  virtual void EnterCounter(PembCharacter& player, float yaw, bool tapped) = 0;
  // The payment, by tapping the customer's held-out card or cash.
  virtual void TakeCard() = 0;
  virtual void TakeCash() = 0;
  // The view rests on `hit` while the products of a sale are laid out;
  // `paying` once the customer holds out the payment.
  virtual void InView(Engine::GameObject* hit, bool paying, PembController& store) = 0;
  // Where the camera rests while the payment is taken (null for none).
  virtual Engine::GameObject* PaymentPose() const = 0;
  // The sale's stages: products laid on the counter (from the first sale on),
  // the customer holding out the payment, the camera in the payment view.
  virtual bool ProductsLaidOut() const = 0;
  virtual bool ChoosingPayment() const = 0;
  virtual bool InPaymentView() const = 0;
  // The camera is back from the payment view: the payment is over.
  virtual void CameraBack() = 0;
};
