// Runs the built game binary as a child process and collects its exit code and output, for the
// tests that check the real command line and headless runs. Each run gets a fresh home for its
// preference folder (XDG_DATA_HOME), so a run without --data-dir never saves into the player's
// folder nor shares one with a test running beside it.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/TempDir.h"

namespace testsupport {

struct AppRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

/// Runs `silkstrike args`; `prefix` goes before the binary (environment settings, xvfb-run).
inline AppRun RunApp(const std::string& args, const std::string& prefix = "") {
    const TempDir home("silk-app-home");
    // Exported first, so a prefix may be any shell words ("cd DIR &&", "env -u X", xvfb-run).
    const std::string command = "export XDG_DATA_HOME='" + home.Path().string() + "'; " + prefix +
                                " '" SILK_APP_PATH "' " + args + " 2>&1";
    AppRun result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace testsupport
