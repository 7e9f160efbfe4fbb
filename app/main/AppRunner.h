#pragma once
// Runs the `sequins` program: configuration, the platform and renderer, the main scene, then
// either the interactive frame loop or drive mode.
struct AppOptions;

class AppRunner {
public:
    // The process exit code.
    static int Run(const AppOptions& options);
};
