#pragma once
// The page around the browser build (web/shopfront.html). Outside a browser
// each call does nothing.
namespace Engine::Web {

// Copies the save folder to the browser's lasting storage; the page runs one
// copy at a time and follows a busy one with another.
void PersistSave();

}  // namespace Engine::Web
