#pragma once
// Calls a named method with one text argument on the host application (analytics). On the
// desktop there is no host: each call becomes one line of analytics.log in the persistent
// data folder, "<method>\t<argument>", with backslash, tab, CR and LF escaped as \\ \t \r \n
// so a call is always exactly one line. Tests capture the calls instead of writing them.
#include <string>
#include <vector>

namespace quill {

class HostBridge {
public:
    static void CallHost(const std::string& method, const std::string& argument);

    /// The line written for a call, without the line break.
    static std::string FormatLine(const std::string& method, const std::string& argument);
    static std::string LogFilePath();

    struct Call {
        std::string method;
        std::string argument;
    };
    /// While capturing, calls are kept in memory and nothing is written.
    static void BeginCapture();
    static void EndCapture();
    static bool Capturing();
    static const std::vector<Call>& Captured();
};

}  // namespace quill
