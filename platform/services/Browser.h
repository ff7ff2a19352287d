#pragma once
// Opens web pages in the device's browser. Headless runs only record the
// address, so tests can check what would have opened without a browser.
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Browser {

// Only http and https addresses are opened: the address may come from the
// environment, and a file or custom-scheme address must not launch anything.
// False when refused or when the system could not open it.
bool Open(std::string_view url);
// Every address asked for since start (or the last ClearRecord), accepted or not.
const std::vector<std::string>& Requested();
void ClearRecord();
bool IsWebAddress(std::string_view url);

}  // namespace Engine::Browser
