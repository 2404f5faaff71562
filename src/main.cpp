// The game's entry point: parses the command line, picks the backends and runs the frame loop.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/App.h"
#include "platform/device/StopSignals.h"
#include "app/AppOptions.h"
#include "platform/render/RenderDevice.h"

#ifndef EMBERTIDE_VERSION
#define EMBERTIDE_VERSION "dev"
#endif

int main(int argc, char** argv) {
    Orvane::AppOptions options;
    std::string error;
    if (!Orvane::AppOptions::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "embertide: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(Orvane::AppOptions::HelpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("embertide %s\n", EMBERTIDE_VERSION);
        return 0;
    }
    Orvane::StopSignals::Install();
    try {
        return Orvane::RunApp(options);
    } catch (const Orvane::RenderError& e) {
        // A graphics stack the game cannot use: say what is missing instead of crashing.
        std::fprintf(stderr, "embertide: %s\n", e.what());
        return 1;
    }
}
