#pragma once

#include <memory>
#include <string>

namespace cloud {
class CloudService;
}

// The cloud service inside the game's own process, so that a fresh install has a leaderboard of the
// player's runs and working reward codes with no set-up. It starts only when the game's cloud address is
// plain http to this computer and nothing listens on that port yet; a deployment that points the address
// at a shared server, or a service already running there, is left alone.
class EmbeddedCloud {
  public:
    EmbeddedCloud();
    ~EmbeddedCloud();

    // Binds the address at once (so the game's first requests wait in the queue rather than fail) and opens
    // the SQLite file `storeFile` on the service's own thread, so a slow disk never holds up a frame.
    // False when it does not start (another address, the port taken); the reason is in `why`.
    bool Start(const std::string& functionUrl, const std::string& storeFile, std::string* why = nullptr);
    // Stops answering and waits for the service's thread; nothing happens when it did not start.
    void Stop();
    bool Running() const { return _service != nullptr; }
    int Port() const;

    // The host and port to listen on for `functionUrl`, when it is plain http to this computer.
    static bool LoopbackAddress(const std::string& functionUrl, std::string& host, int& port);

  private:
    std::unique_ptr<cloud::CloudService> _service;
};
