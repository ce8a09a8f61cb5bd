/*
 * Keeps connection and answer counts under one mutex; an admitted connection must be matched by
 * one Release, and a BeginAnswer by one EndAnswer, or Stop waits out its full grace.
 */
#include "cloud/ConnectionLimits.h"

namespace cloud {

ConnectionLimits::ConnectionLimits(int perAddress, int total) : _perAddress(perAddress), _total(total) {}

bool ConnectionLimits::Admit(const std::string& address) {
    std::lock_guard lock(_mutex);
    // Tested before the map is touched, so a refusal here adds no entry for the address.
    if (_stopping || _open >= _total) return false;
    int& mine = _byAddress[address];
    if (mine >= _perAddress) return false;
    ++mine;
    ++_open;
    return true;
}

void ConnectionLimits::Release(const std::string& address) {
    std::lock_guard lock(_mutex);
    const auto it = _byAddress.find(address);
    if (it == _byAddress.end()) return;
    --_open;
    // An address with two open goes 2, 1, then is erased, so past clients take no memory.
    if (--it->second == 0) _byAddress.erase(it);
}

int ConnectionLimits::open() const {
    std::lock_guard lock(_mutex);
    return _open;
}

void ConnectionLimits::BeginAnswer() {
    std::lock_guard lock(_mutex);
    ++_answering;
}

void ConnectionLimits::EndAnswer() {
    std::lock_guard lock(_mutex);
    if (--_answering == 0) _answered.notify_all();
}

void ConnectionLimits::Stop(std::chrono::milliseconds grace) {
    std::unique_lock lock(_mutex);
    _stopping = true;
    // Waiting releases the mutex, which EndAnswer needs to count down.
    _answered.wait_for(lock, grace, [this] { return _answering == 0; });
}

bool ConnectionLimits::stopping() const {
    return _stopping;
}

} // namespace cloud
