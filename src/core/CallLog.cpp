#include "core/CallLog.h"

namespace {

std::vector<std::string>& Log() {
    static std::vector<std::string> entries;
    return entries;
}

} // namespace

void CallLog::Add(std::string entry) { Log().push_back(std::move(entry)); }

const std::vector<std::string>& CallLog::Entries() { return Log(); }

void CallLog::Clear() { Log().clear(); }
