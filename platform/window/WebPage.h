#pragma once
// The page around the browser build (web/shopfront.html). Outside a browser
// each call does nothing.
namespace Engine::Web {

// Copies the save folder to the browser's lasting storage; the page runs one
// copy at a time and follows a busy one with another.
void PersistSave();

// Counts the frames the page has shown and notes when the first one was
// (the browser benchmark reads both).
void FrameShown();

// Asks for the phone's on-screen keyboard while a text field is being typed into.
void WantKeyboard(bool wanted);

}  // namespace Engine::Web
