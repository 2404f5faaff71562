#include <cstdio>

#include "platform/engine/Engine.h"

int main(int argc, char** argv) {
    Orvane::Engine engine;
    for (int i = 0; i < 10; ++i) engine.Tick();
    std::printf("ok\n");
    return 0;
}
