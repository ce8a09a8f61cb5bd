#pragma once

#include <functional>
#include <vector>

namespace engine {

// A list of handlers called in the order they were added (a button's press, a slider's change).
template <class... Args> class UIEvent {
public:
    using Handler = std::function<void(Args...)>;
    void AddListener(Handler h) { _handlers.push_back(std::move(h)); }
    void RemoveAllListeners() { _handlers.clear(); }
    size_t Count() const { return _handlers.size(); }
    // A handler may add or remove handlers; the call still reaches the ones present when it began.
    void Invoke(Args... args) const {
        const auto copy = _handlers;
        for (const auto& h : copy) h(args...);
    }

private:
    std::vector<Handler> _handlers;
};

} // namespace engine
