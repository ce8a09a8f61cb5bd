/*
 * Fills a confirmation window from one text index and holds a callback for each of its two
 * buttons. Either button closes the window through putAway and then runs its callback, while
 * leaving closes it and runs neither.
 */
#include "ui/Warning.h"

#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "replay/WindowAnswers.h"

namespace {
// A missing manager, a negative index or one past the end gives the empty string, which is static
// so that the returned reference stays valid.
const std::string& WarningText(int idx) {
    static const std::string empty;
    GameManager* gm = GameManager::instance();
    if (!gm || idx < 0) return empty;
    const auto& list = gm->languages.GetLanguageText().warning;
    return static_cast<size_t>(idx) < list.size() ? list[static_cast<size_t>(idx)] : empty;
}

constexpr int storeQuestion = 9;

void SetText(engine::Text* t, int idx) {
    if (t) t->text = WarningText(idx);
}
} // namespace

void Warning::Init(int contIdx, ::Determine determine, ::Cancel cancel) {
    warningContIdx = contIdx;
    determine1 = std::move(determine);
    cancel1 = std::move(cancel);
    SetText(content, contIdx);
    // The store and the casino have their own title and captions.
    int captions[3] = {0, 1, 2};
    // Titles and captions are indices into the same warning list as the content.
    if (contIdx == storeQuestion) captions[0] = 12, captions[1] = 10, captions[2] = 11;
    if (contIdx == 14) captions[0] = 13, captions[1] = 15, captions[2] = 16;
    SetText(title, captions[0]);
    SetText(determineTt, captions[1]);
    SetText(cancelTt, captions[2]);
    // Set on every Init, both on and off, since a window reused from a pool may last have asked
    // another question.
    if (leaveBt) leaveBt->SetActive(contIdx == storeQuestion);
}

void Warning::Dismiss() {
    const bool leave = leaveBt && leaveBt->activeSelf();
    WindowAnswers::Note(gameObject, leave ? RecordedCommand::Action::leave : RecordedCommand::Action::cancel);
    if (leave) Close();
    else Cancel();
}

void Warning::Determine() {
    // Copied first: once closed, the window may be given out again, and an Init from inside the
    // callback would replace the member while it runs.
    auto callback = determine1;
    Close();
    if (callback) callback();
}

void Warning::Cancel() {
    auto callback = cancel1;
    Close();
    if (callback) callback();
}

void Warning::Close() {
    if (putAway) putAway(gameObject);
}
