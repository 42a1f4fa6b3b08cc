#include "engine/Log.h"

#include <cstdio>

int main() {
    std::puts("Otagh is not playable yet.");
    return 0;
}
