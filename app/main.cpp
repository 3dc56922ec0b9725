/*
 * Parses the command line, then lets the program run decide the exit code.
 */
#include <chrono>
#include <cstdio>

#include "app/AppOptions.h"
#include "app/RunLoop.h"

int main(int argc, char** argv) {
    auto started = std::chrono::steady_clock::now();
    quill::app::AppOptions options;
    int exitCode = 0;
    std::string message;
    if (!quill::app::ParseAppOptions(argc, argv, options, exitCode, message)) {
        // A stop with code 0 is no error, so its text goes to stdout.
        std::fputs(message.c_str(), exitCode == 0 ? stdout : stderr);
        return exitCode;
    }
    return quill::app::RunProgram(options, started);
}
