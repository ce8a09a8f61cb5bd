/*
 * Turns a player's command into a short text token and back. The factory methods fill only the
 * fields their kind uses and leave the rest at their defaults, so commands built the same way
 * compare equal with the defaulted operator==. Token() writes the kind's letter followed by its
 * arguments, and FromToken() checks the text strictly and then builds its result through the same
 * factories. A command made by them with a known kind therefore survives the trip through text
 * unchanged.
 */
#include "replay/RecordedCommand.h"

#include <charconv>

namespace {

// A decimal integer filling the whole text.
std::optional<int32_t> Number(std::string_view text) {
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports text without digits and values outside int32_t through ec, and the end
    // test refuses trailing characters, so "12a" is no number. A leading minus is read; a plus
    // sign or a space is not.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// These letters must match the enumerators of Window: FromToken casts an accepted letter straight
// to the enum, so a new window needs its letter here too or its tokens will not read.
bool IsWindow(char c) {
    for (char w : {'q', 'c', 'b', 'y', 'l', 'x', 'p', 'g', 'v'})
        if (c == w) return true;
    return false;
}

bool IsAction(char c) { return c == 'd' || c == 'c' || c == 'x' || c == 'l'; }

} // namespace

RecordedCommand RecordedCommand::Tap(int32_t x, int32_t y) {
    RecordedCommand c;
    c.kind = Kind::tap;
    c.x = x;
    c.y = y;
    return c;
}

RecordedCommand RecordedCommand::Of(Kind kind) {
    RecordedCommand c;
    c.kind = kind;
    return c;
}

RecordedCommand RecordedCommand::Answer(Window window, Action action, int32_t choice) {
    RecordedCommand c;
    c.kind = Kind::window;
    c.window = window;
    c.action = action;
    c.choice = choice;
    return c;
}

RecordedCommand RecordedCommand::Resume(bool atEntrance) {
    RecordedCommand c;
    c.kind = Kind::resume;
    c.x = atEntrance ? 1 : 0;
    return c;
}

RecordedCommand RecordedCommand::Pace(bool fast) {
    RecordedCommand c;
    c.kind = Kind::pace;
    c.x = fast ? 1 : 0;
    return c;
}

std::string RecordedCommand::Token() const {
    // A Kind's value is its letter in the log, so changing an enumerator's value changes what
    // stored records mean.
    std::string out(1, static_cast<char>(kind));
    switch (kind) {
    case Kind::tap: out += std::to_string(x) + "," + std::to_string(y); break;
    case Kind::window:
        out += static_cast<char>(window);
        out += static_cast<char>(action);
        // A choice of -1 is left out and FromToken puts it back: "wcd" has no choice, "wcd12" has
        // choice 12.
        if (choice >= 0) out += std::to_string(choice);
        break;
    case Kind::resume:
    case Kind::pace: out += std::to_string(x); break;
    default: break;
    }
    return out;
}

std::optional<RecordedCommand> RecordedCommand::FromToken(std::string_view token) {
    if (token.empty()) return std::nullopt;
    const std::string_view rest = token.substr(1);
    switch (token[0]) {
    case 't': {
        const size_t comma = rest.find(',');
        if (comma == std::string_view::npos) return std::nullopt;
        // For "t3,4" the rest is "3,4" with its comma at 1, giving 3 and 4. "t3,4,5" fails because
        // "4,5" is not one number.
        const auto x = Number(rest.substr(0, comma)), y = Number(rest.substr(comma + 1));
        if (!x || !y) return std::nullopt;
        return Tap(*x, *y);
    }
    case 'r': case 'd': case 's': case 'm':
        if (!rest.empty()) return std::nullopt;
        return Of(static_cast<Kind>(token[0]));
    case 'w': {
        if (rest.size() < 2 || !IsWindow(rest[0]) || !IsAction(rest[1])) return std::nullopt;
        int32_t choice = -1;
        if (rest.size() > 2) {
            const auto n = Number(rest.substr(2));
            // A written choice must be zero or more; having none is expressed by leaving the
            // number out.
            if (!n || *n < 0) return std::nullopt;
            choice = *n;
        }
        return Answer(static_cast<Window>(rest[0]), static_cast<Action>(rest[1]), choice);
    }
    case 'R':
    case 'f':
        if (rest != "0" && rest != "1") return std::nullopt;
        return token[0] == 'R' ? Resume(rest == "1") : Pace(rest == "1");
    default: return std::nullopt;
    }
}
