/*
 * Queues each log line with its time stamp and appends the queue to the log file. Init moves the
 * last run's file aside, writes a new one and only then attaches LogCallBack to the engine log.
 * From there a line passes through LogToFile, which stamps and queues it, to OnWrite, which
 * empties the queue into the file. All state is static, and a nonzero m_callbackId marks the log
 * as attached.
 */
#include "game/foundations/LogManager.h"

#include <ctime>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "game/foundations/TextFormat.h"

const std::string& LogManager::FilePath() {
    if (m_filePath.empty()) m_filePath = quill::Paths::PersistentDataPath() + '/' + m_fileName;
    return m_filePath;
}

std::string LogManager::PreviousFilePath() {
    const std::string& path = FilePath();
    auto dot = path.find_last_of('.');
    auto slash = path.find_last_of('/');
    // A dot before the last slash belongs to a folder, not to an extension: "/v1.2/Log" becomes
    // "/v1.2/Log.prev", while "/v1/Log.txt" becomes "/v1/Log.prev.txt".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".prev";
    return path.substr(0, dot) + ".prev" + path.substr(dot);
}

std::string LogManager::NowText() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[64];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 print as 2024/3.
    std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min, local.tm_sec);
    return buf;
}

void LogManager::Init(bool isOpenFileLog, bool isOpenConsoleLog, float pushTime) {
    if (!isOpenFileLog) return;
    if (!quill::Paths::PersistentDataWritable()) return;  // said once at start: no file log this run
    bool first = m_callbackId == 0;
    if (first) {
        m_fileInfo = FilePath();
        ClearAndReCreateLogFile();
    }
    OpenOrCloseFileLog(true);
    OpenOrCloseConsoleLog(isOpenConsoleLog);
    m_pushTime = pushTime;
    // Attached last, so the first engine line finds the file created and the switches set.
    if (first) m_callbackId = quill::Log::AddCallback(&LogManager::LogCallBack);
}

void LogManager::Close() {
    if (m_callbackId != 0) quill::Log::RemoveCallback(m_callbackId);
    m_callbackId = 0;
    m_fileInfo.reset();
    m_filePath.clear();
    m_pushList.clear();
    m_IsOpenConsoleLog = true;
    m_IsOpenFileLog = true;
    m_pushTime = 0.5f;
}

void LogManager::ClearAndReCreateLogFile() {
    const std::string& path = FilePath();
    // The last run's log is what a player sends when something went wrong: keep it beside the
    // new one instead of clearing it away.
    if (quill::Files::Exists(path)) {
        std::string prev = PreviousFilePath();
        // Removing the older copy first keeps the rename from depending on whether the platform
        // replaces an existing target.
        quill::Files::Remove(prev);
        if (!quill::Files::Rename(path, prev)) quill::Files::Remove(path);
    }
    std::string dir = path.substr(0, path.find_last_of('/'));
    if (!dir.empty() && !quill::Files::DirectoryExists(dir)) quill::Files::CreateDirectory(dir);
    quill::Files::WriteAllText(path, NowText() + " : QuillstoneGame Log!\n");
}

void LogManager::LogCallBack(const std::string& logString, const std::string& stackTrace, quill::LogType type) {
    if (type == quill::LogType::Error || type == quill::LogType::Exception) {
        LogToFile(std::string(type == quill::LogType::Error ? "Error" : "Exception") + " : " + logString);
        LogToFile(stackTrace);
    } else {
        LogToFile(logString);
    }
}

void LogManager::LogToFile(const std::string& str) {
    if (!m_IsOpenFileLog) return;
    // The closing bracket joins the number before padding: "3.25)" is filled to 12 characters, so
    // the bracket stays next to the digits.
    std::string seconds = TextFormat::ToText(quill::Time::unscaledTime()) + ")";
    m_pushList.push_back(NowText() + "(" + TextFormat::Format("{0,-12}", {seconds}) + " : " + str);
    if (m_startpushTime < 0) OnWrite();
}

void LogManager::OnWrite() {
    if (!m_fileInfo) m_fileInfo = FilePath();
    // Lines stay queued while the file does not exist and go out with a later write.
    if (!quill::Files::Exists(*m_fileInfo) || m_pushList.empty()) return;
    // A line logged while writing (a file error reported through the log) joins the queue
    // for the next write instead of changing the list being written.
    if (m_writing) return;
    m_writing = true;
    std::vector<std::string> lines;
    lines.swap(m_pushList);
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    if (!quill::Files::AppendAllText(*m_fileInfo, text)) {
        // After a failed append the unsaved lines go back ahead of newer ones: A and B failed, C
        // arrived meanwhile, and the queue becomes A, B, C.
        lines.insert(lines.end(), m_pushList.begin(), m_pushList.end());
        m_pushList.swap(lines);
    }
    m_writing = false;
}
