#include <cstdio>

int main(int argc, char** argv) {
    std::puts("usage: soulstair-tool <command> [options]");
    return argc > 1 ? 2 : 0;
}
