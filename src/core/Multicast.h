#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

// A multicast event: handlers are called in the order they were added. A handler is identified by its
// target object and method, so the subscriber removes it by presenting an equal handler:
//   menu.redraw = Multicast<>::Bind(this, &MainMenu::Redraw);  events.Add(menu.redraw); ... Remove(...)
template <class... Args> class Multicast {
public:
    struct Handler {
        const void* target = nullptr;
        std::string method;  // identity of the method on the target
        std::function<void(Args...)> call;

        bool SameAs(const Handler& other) const { return target == other.target && method == other.method; }
    };

    // A handler calling `method` on `target`; two bindings of the same object and method are equal.
    template <class T> static Handler Bind(T* target, void (T::*method)(Args...)) {
        std::string id = typeid(T).name();
        id.append(reinterpret_cast<const char*>(&method), sizeof method);
        return Handler{target, std::move(id), [target, method](Args... args) { (target->*method)(args...); }};
    }

    // Adding the same handler twice makes it run twice.
    void Add(Handler handler) { _handlers.push_back(std::move(handler)); }
    // Removes the most recently added handler equal to `handler`; nothing when none is.
    void Remove(const Handler& handler) {
        const auto it = std::find_if(_handlers.rbegin(), _handlers.rend(),
                                     [&](const Handler& h) { return h.SameAs(handler); });
        if (it != _handlers.rend()) _handlers.erase(std::next(it).base());
    }
    bool empty() const { return _handlers.empty(); }
    size_t size() const { return _handlers.size(); }
    // Calls every handler subscribed when the call starts, even if one of them changes the subscriptions.
    void Invoke(Args... args) const {
        const auto snapshot = _handlers;
        for (const auto& h : snapshot)
            if (h.call) h.call(args...);
    }

private:
    std::vector<Handler> _handlers;
};
