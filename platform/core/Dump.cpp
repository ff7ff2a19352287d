/*
 * Turns the running scene into one JSON text. For each object the runtime visits, it records the
 * basic state, then lets the components describe themselves into a map they share. SceneDumpJson
 * builds the whole text in memory; WriteSceneDump opens its target first and then writes that text
 * into it.
 */
#include "platform/core/Dump.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Runtime.h"

namespace Engine {
namespace {

// Adapts a JSON object to the interface components describe themselves through. It keeps only a
// reference, so the JSON must outlive it.
class JsonFields final : public DumpFields {
 public:
  explicit JsonFields(nlohmann::json& j) : j_(j) {}
  void Text(std::string_view k, std::string_view v) override { j_[std::string(k)] = std::string(v); }
  void Number(std::string_view k, double v) override { j_[std::string(k)] = v; }
  void Flag(std::string_view k, bool v) override { j_[std::string(k)] = v; }

 private:
  nlohmann::json& j_;
};

nlohmann::json Vec(Vector3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

}  // namespace

std::string SceneDumpJson() {
  auto& rt = Runtime::Current();
  nlohmann::json objects = nlohmann::json::array();
  rt.ForEachObject(
      [&](GameObject& o) {
        nlohmann::json j;
        j["path"] = o.Path();
        j["name"] = o.Name;
        j["active"] = o.ActiveSelf();
        j["activeInHierarchy"] = o.ActiveInHierarchy();
        j["layer"] = o.Layer;
        j["tag"] = o.Tag;
        j["position"] = Vec(o.Position());
        j["euler"] = Vec(o.EulerAngles());
        nlohmann::json comps = nlohmann::json::array();
        // One map serves all of the object's components: if two of them write the same key, the
        // later one's value replaces the earlier one's.
        nlohmann::json fields = nlohmann::json::object();
        JsonFields out(fields);
        for (auto& c : o.Components()) {
          comps.push_back(c->TypeName());
          c->Describe(out);
        }
        j["components"] = comps;
        // Objects whose components describe nothing get no "fields" entry at all.
        if (!fields.empty()) j["fields"] = fields;
        objects.push_back(std::move(j));
      },
      true);
  nlohmann::json root;
  root["scene"] = rt.ActiveSceneName();
  root["frame"] = rt.GetClock().Frame;
  root["time"] = rt.GetClock().Time;
  root["objects"] = std::move(objects);
  // Names and texts come from players (the store's name): bytes that are not
  // UTF-8 are shown as U+FFFD rather than aborting the dump.
  return root.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool WriteSceneDump(const std::string& path, std::string* error) {
  // Truncation empties an existing file before the dump is built; binary mode keeps line ends the
  // same on every platform.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  f << SceneDumpJson() << "\n";
  return bool(f);
}

}  // namespace Engine
