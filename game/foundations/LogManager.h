#pragma once
// Copies every line of the engine log into "Log.txt" in the persistent data folder, with a
// time stamp, so a player's log can be collected after a problem.
#include <optional>
#include <string>
#include <vector>

namespace quill {
enum class LogType;
}

class LogManager {
public:
    LogManager() = delete;

    /// Starts the file log: a fresh file with its banner, then every engine log line. Once per
    /// run: a later call only updates the switches, so returning to the menu neither empties
    /// the file nor copies each line twice.
    static void Init(bool isOpenFileLog, bool isOpenConsoleLog, float pushTime);
    /// Records one line with date, time and seconds since start.
    static void LogToFile(const std::string& str);

    /// Detaches from the engine log and forgets the file (end of run; tests start over with it).
    static void Close();
    static const std::string& FilePath();
    /// Where the previous run's log is kept ("Log.prev.txt" beside "Log.txt").
    static std::string PreviousFilePath();
    static bool IsInitialised() { return m_callbackId != 0; }

    /// "yyyy/M/d H:mm:ss" in local time, the date form of every line and of the banner.
    static std::string NowText();

private:
    static void LogCallBack(const std::string& logString, const std::string& stackTrace, quill::LogType type);
    static void ClearAndReCreateLogFile();
    static void OnWrite();
    static void OpenOrCloseFileLog(bool isOpen) { m_IsOpenFileLog = isOpen; }
    static void OpenOrCloseConsoleLog(bool isOpen) { m_IsOpenConsoleLog = isOpen; }

    static inline std::optional<std::string> m_fileInfo;  // the file the log writes, once known
    static inline std::string m_fileName = "Log.txt";
    static inline std::string m_filePath;  // set on first use: the data folder may be chosen late
    static inline bool m_IsOpenConsoleLog = true;
    static inline bool m_IsOpenFileLog = true;
    static inline std::vector<std::string> m_pushList;
    static inline float m_pushTime = 0.5f;
    static inline float m_startpushTime = -1;
    static inline float m_startTime = 0;
    static inline int m_callbackId = 0;
    static inline bool m_writing = false;
};
