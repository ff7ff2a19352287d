#pragma once
// The actions behind the HUD's context buttons: boxes (pick up, drop, fill a
// row), furniture (unpack, turn, place, move) and a row's price.
#include "platform/core/GameObject.h"

class PembBox;
class PembController;
class PembCharacter;
class PembReference;
class TriggerShelf;

namespace PlayerActions {
void PickUp(PembCharacter& player, PembBox& box);
void Drop(PembCharacter& player, PembBox& box);
void FillShelf(PembCharacter& player, TriggerShelf& row);

void Unpack(PembCharacter& player, PembBox& box);
void TurnBox(PembBox& box, float degrees);
void PlaceBox(PembCharacter& player, PembBox& box);
void StartMove(PembCharacter& player, PembReference& piece);
void TurnPiece(PembReference& piece, float degrees);
void PlaceMoved(PembCharacter& player, PembReference& piece);

void OpenPrice(PembCharacter& player, TriggerShelf& row);
void ConfirmPrice(PembCharacter& player, TriggerShelf& row, float market);

// Plays the store's button click.
void Click(const PembController* store);
}  // namespace PlayerActions
