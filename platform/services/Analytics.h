#pragma once
// The analytics sink: a local, append-only event log ("analytics.log" in the
// save directory, one JSON object per line). At 1 MiB the file becomes
// "analytics.log.1", replacing the previous one, and a new file starts. Nothing leaves the machine, and
// nothing is written before the player has given consent: events raised
// earlier are dropped, not queued.
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Analytics {

// The platform calls this at start-up with the save directory; an empty
// directory keeps the sink closed (events are dropped).
void Initialize(const std::string& saveDir);
// Initialises again with the directory given last (the splash scene does this
// without knowing where saves live).
void Initialize();
bool IsInitialized();
// Where events go; empty while there is no save directory.
std::string LogPath();

// Consent lasts for the run; the game restores it at each launch from the store.
void SetConsent(bool granted);
bool HasConsent();

// A design event ("Shop:Opened"), with an optional value.
void DesignEvent(std::string_view name, std::optional<float> value = std::nullopt);

enum class AdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner, AppOpen };
void AdEvent(AdAction action, AdType type, std::string_view network, std::string_view placement);

// Events written since start (tests and the log's own checks use it).
int WrittenCount();
// Closes the sink and forgets the directory and consent.
void Shutdown();

}  // namespace Engine::Analytics
