#pragma once

#include "engine/Json.h"

#include <string>

// The deployment's values (content/settings.json): the cloud service's address, web pages, store and ad
// ids, and how the ad stand-in behaves. A file named by the environment variable SOULSTAIR_SETTINGS
// overrides single keys of the shipped file (a test deployment, a machine without ads). Read once, on
// first use; a missing or damaged file is logged and its keys fall back to the caller's defaults.
class DeploymentSettings {
  public:
    static std::string String(const std::string& key, const std::string& fallback = "");
    static int Int(const std::string& key, int fallback = 0);
    static double Number(const std::string& key, double fallback = 0);
    // A value of any kind (null when there is none).
    static engine::json Value(const std::string& key);

    // Sets one value for this process (tests, tools).
    static void Set(const std::string& key, engine::json value);
    // Forgets every value: the next use reads the files again.
    static void Reset();

  private:
    static const engine::json& Values();
};
