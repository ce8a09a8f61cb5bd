#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <unordered_map>

namespace cloud {

// What the HTTP server's connections share: how many are open from each client address and in all
// (admitting a new one only under both caps), how many answers are being made or sent, and whether the
// server is stopping. Safe to use from every server thread at once.
class ConnectionLimits {
  public:
    ConnectionLimits(int perAddress, int total);

    // Counts a new connection from `address` in, or refuses it (false) when either cap is reached or
    // the server is stopping.
    bool Admit(const std::string& address);
    void Release(const std::string& address);
    int open() const;

    // An answer began to be made / has been sent (or dropped).
    void BeginAnswer();
    void EndAnswer();

    // From now on no connection is admitted or kept alive; waits (up to `grace`) for the answers begun.
    void Stop(std::chrono::milliseconds grace);
    bool stopping() const;

  private:
    const int _perAddress;
    const int _total;
    mutable std::mutex _mutex;
    std::condition_variable _answered;
    std::unordered_map<std::string, int> _byAddress;
    int _open = 0;
    int _answering = 0;
    std::atomic<bool> _stopping{false};
};

} // namespace cloud
