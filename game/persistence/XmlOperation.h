#pragma once
// The player's persistent record: training progress, campaign progress per difficulty and the
// three switches (music, sound, shake). It lives in memory for the whole run and in the file
// "SaveData.xml" in the folder "Data" of the data folder; every change is written back at once.
//
// Nothing the player had is ever destroyed by a save: the file is replaced only through a new
// file written beside it, and a file that cannot be read is kept under a new name instead of
// being written over. Failures are logged and never stop the caller.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/XmlDocument.h"
#include "game/persistence/ShowSpeed.h"

/// An int → int map that keeps its keys in the order they were added: the writer lists the
/// campaign entries in that order.
class ProgressDict {
public:
    bool ContainsKey(int key) const;
    /// Adds a new key at the end; false, changing nothing, when the key is already there.
    bool Add(int key, int value);
    /// Changes the value in place, or adds the key at the end.
    void Set(int key, int value);
    bool TryGetValue(int key, int& value) const;
    size_t Count() const { return entries_.size(); }
    void Clear() { entries_.clear(); }
    const std::vector<std::pair<int, int>>& Entries() const { return entries_; }

private:
    std::vector<std::pair<int, int>> entries_;
};

/// One child of an element: its name, its text and its attributes as key, value, key, value...
/// (text and list are empty when the child is not an element; the list also when it has no
/// attribute).
using MultitudeStringAction =
    std::function<void(const std::string& name, const std::optional<std::string>& text,
                       const std::optional<std::vector<std::string>>& list)>;

class XmlOperation {
public:
    XmlOperation() = delete;

    static inline std::string SaveDataName = "SaveData.xml";
    static inline std::string Root = "Root";
    static inline bool isLoaded = false;
    static inline int GuideProgress = 0;
    static inline ProgressDict World1ProgressDict;
    static inline bool Music = true;
    static inline bool Sound = true;
    static inline bool Shake = true;
    /// Presentation speed; the clock follows it from the moment it is read or set.
    static inline ShowSpeed Speed = ShowSpeed::Normal;

    /// The data folder's "Data/" (with the separator at the end); fixed on first use.
    static const std::string& FilePath();
    /// The packaged read-only folder of streamed files, content's "Data/"; fixed on first use.
    static const std::string& StreamPath();
    /// FilePath + SaveDataName.
    static std::string SaveFileName();

    /// Reads the file once per run; a second call does nothing once a load succeeded.
    static void StartLoad();
    /// Reads the file into memory; false (logged) when it cannot. A file that exists but
    /// cannot be read as a record is kept aside under a new name.
    static bool LoadSaveData();
    /// Writes the values in memory into the file, creating the folder and the file when there
    /// is none; false (logged) when the file could not be replaced. The old file is then whole.
    static bool WriteXmlFile();

    /// Highest campaign stage won at that difficulty; 0 when none.
    static int LoadWorld1Progress(int difficulty);
    /// stage "World1": that difficulty's progress; "Guide": the training progress (diff is not
    /// read). Any other stage changes nothing and writes nothing.
    static void SaveProgressData(const std::string& stage, int diff, int value);
    /// kind "Music", "Sound" or "Shake"; any other kind changes nothing and writes nothing.
    static void SaveSettingData(const std::string& kind, bool value);
    /// Sets the presentation speed, applies it to the clock and writes the record.
    static void SaveSpeedSetting(ShowSpeed speed);
    static ShowSpeed LoadSpeedSetting() { return Speed; }

    // Element operations. A parent path is element names joined by "/" from the document
    // element ("Root"); attributes pass as one flat list: key, value, key, value...
    /// Finds or creates the parent path and the child under it, sets the text when given and
    /// every attribute of the list (an existing one keeps its place). False when the path
    /// does not start at the document element.
    static bool SaveNodeData(quill::XmlDocument& doc, const std::string& parentPath, const std::string& childName,
                             const std::optional<std::string>& text, const std::vector<std::string>* attributes);
    /// The element at `path`, creating missing segments after the first, which must name the
    /// document element (an invalid node otherwise). The flag and the text are not used.
    static quill::XmlNode CreatXmlPath(const std::string& path, quill::XmlDocument& doc, bool autoSave,
                                       const std::string& outText);
    /// Text and attributes of the child; both empty when there is no such child, the list also
    /// when it has no attribute.
    static void LoadNodeData(const quill::XmlDocument& doc, const std::string& parentPath,
                             const std::string& childName, std::optional<std::string>& text,
                             std::optional<std::vector<std::string>>& list);
    /// LoadNodeData for every child node of the parent, in document order.
    static void CycleLoadNodeData(const quill::XmlDocument& doc, const std::string& parentPath,
                                  const MultitudeStringAction& callback);
    static void RemoveNodaData(quill::XmlDocument& doc, const std::string& parentPath, const std::string& childName);
    /// True when the file's "Root/Version" is missing, unreadable or below `version`.
    static bool CheckVersionOutmoded(const std::string& fileName, float version);
    /// Creates the folder FilePath when it is missing.
    static void CheckDataFolder();

    /// Back to the values before anything was loaded, paths recomputed (a new run, tests).
    static void Reset();

    /// The name a file that cannot be read is kept under: beside it, never an existing file.
    static std::string AsideName(const std::string& file);

private:
    static void ApplyProgress(const std::vector<std::string>& list, const std::string& file);
    static void ApplySettings(const std::vector<std::string>& list, const std::string& file);
    /// The switches and the speed reach the audio mixer and the clock as soon as they are known.
    static void ApplySettingsToEngine();
    /// Moves an unreadable file out of the way and logs both names; false when it stays.
    static bool KeepAside(const std::string& file, const std::string& why);
    static void LoadBeforeWrite();

    static inline std::string filePath_;
    static inline std::string streamPath_;
};
