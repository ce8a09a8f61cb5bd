#include <cstdio>

int main(int argc, char** argv) {
    std::puts("Soulstair: the window is not built yet; this is the headless program.");
    return 0;
}
