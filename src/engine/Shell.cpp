/*
 * Routes requests to open a page or quit to the installed backend, and logs when there is none. An
 * address must pass IsWebAddress before the backend sees it, and OpenURL returns true only if the
 * backend accepted it.
 */
#include "engine/Shell.h"

#include "engine/Log.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
ShellBackend* backend = nullptr;

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() > prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}
} // namespace

void Shell::SetBackend(ShellBackend* b) {
    backend = b;
}

ShellBackend* Shell::Backend() {
    return backend;
}

bool Shell::IsWebAddress(const std::string& url) {
    const bool printable = std::all_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Refuses spaces and control characters; bytes above 0x7F pass, thanks to the unsigned
        // cast.
        return u > 0x20 && u != 0x7F;
    });
    return printable && (StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://"));
}

bool Shell::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warn("not opening '" + url + "': only http and https addresses are opened");
        return false;
    }
    if (!backend) {
        Log::Info("no browser here to open " + url);
        return false;
    }
    if (backend->OpenURL(url)) return true;
    Log::Warn("the system could not open " + url);
    return false;
}

bool Shell::CanQuit() {
    return !backend || backend->CanQuit();
}

void Shell::Quit() {
    if (backend)
        backend->Quit();
    else
        Log::Info("quit asked with no window to close");
}

} // namespace engine
