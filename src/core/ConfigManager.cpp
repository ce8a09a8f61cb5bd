/*
 * Reads the game data in two steps: RecordReader checks the shape, then AffixRefCheck follows the
 * affix references into affixInfos, whose size is known only once the document is read. The check
 * keeps just its first fault, and one fault fails the document. EnemyRampAt then answers from the
 * ramp that was read.
 */
#include "core/ConfigManager.h"

#include "core/RecordReader.h"
#include "core/RecordWriter.h"

namespace {

// Names the first affix reference outside affixInfos, or returns an empty string.
class AffixRefCheck {
public:
    explicit AffixRefCheck(const ConfigManager& c) : _count(c.affixInfos.size()) {}

    void Check(const std::string& place, const AffixValue& a) {
        // The sign is tested before the cast, which would turn -1 into a huge index.
        if (!fault.empty() || (a.id >= 0 && static_cast<size_t>(a.id) < _count)) return;
        // With 12 entries, id 12 at buff[3] gives "buff[3].id: affix id 12 is not in affixInfos (0
        // to 11)".
        fault = place + ".id: affix id " + std::to_string(a.id) + " is not in affixInfos (" +
                (_count ? "0 to " + std::to_string(_count - 1) : std::string("which is empty")) + ")";
    }
    void Check(const std::string& place, const std::vector<AffixValue>& list) {
        for (size_t i = 0; i < list.size(); ++i) Check(place + "[" + std::to_string(i) + "]", list[i]);
    }
    template <class T> void CheckProperties(const std::string& name, const std::vector<T>& list) {
        for (size_t i = 0; i < list.size(); ++i)
            Check(name + "[" + std::to_string(i) + "].property.affixs", list[i].property.affixs);
    }
    template <class T> void CheckAffix(const std::string& name, const std::vector<T>& list) {
        for (size_t i = 0; i < list.size(); ++i) Check(name + "[" + std::to_string(i) + "].affix", list[i].affix);
    }

    std::string fault;

private:
    size_t _count;
};

} // namespace

Parsed<ConfigManager> ConfigManager::FromJson(std::string_view text, std::string file) {
    auto out = RecordReader::FromText<ConfigManager>(text, file);
    if (!out.ok()) return out;
    const ConfigManager& c = out.value;
    AffixRefCheck refs(c);
    refs.CheckProperties("heroInfos", c.heroInfos);
    refs.CheckProperties("actorInfos", c.actorInfos);
    refs.CheckProperties("summonInfos", c.summonInfos);
    refs.CheckAffix("soulInfos", c.soulInfos);
    refs.CheckAffix("bookInfos", c.bookInfos);
    refs.Check("bookAffix", c.bookAffix);
    refs.Check("buff", c.buff);
    if (!refs.fault.empty()) return Parsed<ConfigManager>::Fail(file + ": " + refs.fault);
    return out;
}

float ConfigManager::EnemyRampAt(int32_t level) const {
    // Division rounds toward zero, so level -5 would otherwise pass as tier 0.
    if (level < 0) return 1.0f;
    const size_t tier = static_cast<size_t>(level / 10);
    if (tier >= enemyRamp.size()) return 1.0f;
    const float start = enemyRamp[tier];
    // Divided by 9, not 10, so that the tier's tenth floor reaches the whole: with a start of 0.4,
    // level 13 gives 0.4 + 0.6 * 3 / 9 = 0.6 and level 19 gives 1.
    return start + (1.0f - start) * static_cast<float>(level % 10) / 9.0f;
}

std::string ConfigManager::ToJson(int indent) const { return RecordWriter::ToText(*this, indent); }
