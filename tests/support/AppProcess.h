// Runs the built game binary as a child process and collects its exit code and output, for the
// tests that check the real command line and headless runs.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testsupport {

struct AppRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

/// Runs `silkstrike args`; `prefix` goes before the binary (environment settings, xvfb-run).
inline AppRun RunApp(const std::string& args, const std::string& prefix = "") {
    const std::string command = prefix + " '" SILK_APP_PATH "' " + args + " 2>&1";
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
