#include "engine/ui/BeforeDraw.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

namespace {
struct Readers {
    int next = 1;
    std::vector<std::pair<int, BeforeDraw::Reader>> list;
};
Readers& R() {
    static auto* r = new Readers();  // never destroyed: widgets leave it while the program exits
    return *r;
}
} // namespace

int BeforeDraw::Add(Reader read) {
    const int id = R().next++;
    R().list.emplace_back(id, std::move(read));
    return id;
}

void BeforeDraw::Remove(int id) {
    auto& list = R().list;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& r) { return r.first == id; }), list.end());
}

void BeforeDraw::Run() {
    // By index: a reader may add or remove readers.
    auto& list = R().list;
    for (size_t i = 0; i < list.size(); ++i) {
        const Reader read = list[i].second;
        read();
    }
}

} // namespace engine
