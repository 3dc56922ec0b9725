/*
 * Keeps the player's guide progress, stage progress per difficulty and settings in shared static
 * fields and mirrors them to one XML file. Loading fills the fields attribute by attribute and
 * passes the settings on to audio and the clock. A save reads the record first if that has not
 * happened yet, changes its field, then updates the Progress and Setting elements inside the
 * file's existing document, so other content survives. A file that cannot be parsed is renamed out
 * of the way before a new one takes its place.
 */
#include "game/persistence/XmlOperation.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <type_traits>

#include "engine/audio/Audio.h"
#include "engine/platform/Decimal.h"
#include "engine/platform/Files.h"
#include "engine/time/Time.h"
#include "game/foundations/Debuger.h"

namespace {

// The element name has to match the default of Root, because CreatXmlPath refuses a path whose
// first step is not the document element.
const char* kFreshRecord = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root />\n";

// Text made only of blanks comes back empty. The casts are needed because std::isspace is
// undefined for negative char values.
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Decimal text with an optional sign and surrounding blanks, within the type's range.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    std::string t = Trim(text);
    // std::from_chars accepts a leading minus but no plus, so the plus is taken off first.
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    if (t.empty()) return false;
    const char* end = t.data() + t.size();
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>) r = quill::Decimal::Read(t.data(), end, out);
    else r = std::from_chars(t.data(), end, out);
    auto [ptr, ec] = r;
    // Success needs the whole text to be used up: "7x" stops at the x and is refused, as is a
    // number too large for the type.
    return ec == std::errc() && ptr == end;
}

bool ParseInt(const std::string& text, int& out) { return ParseNumber(text, out); }

// "True" or "False" in any case, blanks around allowed.
bool ParseBool(const std::string& text, bool& out) {
    std::string t = Trim(text);
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (t == "true") out = true;
    else if (t == "false") out = false;
    else return false;
    return true;
}

bool ParseFloat(const std::string& text, float& out) { return ParseNumber(text, out); }

const char* BoolText(bool b) { return b ? "True" : "False"; }

// The search goes on from the place of the last removal, so text that only joins up to `part`
// across that place is kept. `part` must not be empty, or the loop would not end.
std::string RemoveAll(std::string s, const std::string& part) {
    for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at)) s.erase(at, part.size());
    return s;
}

// "Root/Progress" gives two segments; the empty ones from leading, doubled or trailing slashes are
// dropped.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string seg = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!seg.empty()) out.push_back(seg);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return out;
}

}  // namespace

// ProgressDict ---------------------------------------------------------------------------------

bool ProgressDict::ContainsKey(int key) const {
    return std::any_of(entries_.begin(), entries_.end(), [key](const auto& e) { return e.first == key; });
}

// Keeps the first value when a key comes twice, which is how loading treats repeated attributes;
// Set is the one that overwrites.
bool ProgressDict::Add(int key, int value) {
    if (ContainsKey(key)) return false;
    entries_.emplace_back(key, value);
    return true;
}

void ProgressDict::Set(int key, int value) {
    for (auto& e : entries_)
        if (e.first == key) {
            e.second = value;
            return;
        }
    entries_.emplace_back(key, value);
}

// `value` is left untouched when the key is absent.
bool ProgressDict::TryGetValue(int key, int& value) const {
    for (const auto& e : entries_)
        if (e.first == key) {
            value = e.second;
            return true;
        }
    return false;
}

// Paths -----------------------------------------------------------------------------------------

const std::string& XmlOperation::FilePath() {
    // Worked out on first use and kept until Reset clears it. The closing slash lets callers
    // append a file name directly.
    if (filePath_.empty()) filePath_ = quill::Paths::Join(quill::Paths::PersistentDataPath(), "Data") + "/";
    return filePath_;
}

const std::string& XmlOperation::StreamPath() {
    if (streamPath_.empty()) streamPath_ = quill::Paths::Join(quill::Paths::ContentPath(), "Data") + "/";
    return streamPath_;
}

std::string XmlOperation::SaveFileName() { return FilePath() + SaveDataName; }

// Puts memory and the engine's settings back to the defaults without touching the disk. With
// isLoaded false and the paths cleared, the next load works out the folders again and reads the
// file anew.
void XmlOperation::Reset() {
    SaveDataName = "SaveData.xml";
    Root = "Root";
    isLoaded = false;
    GuideProgress = 0;
    World1ProgressDict.Clear();
    Music = true;
    Sound = true;
    Shake = true;
    Speed = ShowSpeed::Normal;
    ApplySettingsToEngine();
    lastLoad = LoadResult::NotRead;
    saveFailed = false;
    filePath_.clear();
    streamPath_.clear();
}

void XmlOperation::CheckDataFolder() {
    if (quill::Files::DirectoryExists(FilePath())) return;
    if (quill::Files::CreateDirectory(FilePath())) Debuger::Log(FilePath() + " Data文件夹 创建成功!");
    else Debuger::LogError(FilePath() + " Data文件夹 创建失败");
}

// Load --------------------------------------------------------------------------------------

void XmlOperation::StartLoad() {
    if (isLoaded) return;
    // Only a successful load sets the flag, so a failed one is tried again on the next call.
    if (LoadSaveData()) isLoaded = true;
}

// Finds a free name beside the file: SaveData.xml becomes SaveData.unreadable-1.xml, or -2 if that
// is taken, so records set aside earlier are not overwritten.
std::string XmlOperation::AsideName(const std::string& file) {
    const size_t slash = file.find_last_of('/');
    const size_t dot = file.find_last_of('.');
    // A dot counts as the start of an extension only after the last slash; one in a folder name
    // must not split the path.
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExt ? file.substr(0, dot) : file;
    const std::string ext = hasExt ? file.substr(dot) : "";
    for (int n = 1;; ++n) {
        std::string candidate = stem + ".unreadable-" + std::to_string(n) + ext;
        if (!quill::Files::Exists(candidate) && !quill::Files::DirectoryExists(candidate)) return candidate;
    }
}

// True means the original name is free again and a new record may be written there. On false the
// unreadable file is still in place, and WriteXmlFile gives up instead of writing over it.
bool XmlOperation::KeepAside(const std::string& file, const std::string& why) {
    const std::string aside = AsideName(file);
    if (quill::Files::Rename(file, aside)) {
        Debuger::LogError("存档 " + file + " 无法读取(" + why + "),已原样保留为 " + aside);
        return true;
    }
    Debuger::LogError("存档 " + file + " 无法读取(" + why + "),也无法改名为 " + aside + ",不会写入它");
    return false;
}

void XmlOperation::ApplyProgress(const std::vector<std::string>& list, const std::string& file) {
    // Each attribute on its own: a bad or repeated one loses only itself.
    for (size_t i = 0; i + 1 < list.size(); i += 2) {
        const std::string& key = list[i];
        const std::string& value = list[i + 1];
        int number = 0;
        if (key == "Guide") {
            if (ParseInt(value, number)) GuideProgress = number;
            else Debuger::LogWarning("存档 " + file + ": Progress 的 Guide=\"" + value + "\" 不是整数,已忽略");
        } else if (key.find("Diff") != std::string::npos) {
            int diff = 0;
            // World1Diff3="7" leaves "3" once the prefix is removed and stores 7 under difficulty
            // 3. A name such as World2Diff1 keeps its letters, fails to parse and is reported.
            if (!ParseInt(RemoveAll(key, "World1Diff"), diff) || !ParseInt(value, number)) {
                Debuger::LogWarning("存档 " + file + ": Progress 的 " + key + "=\"" + value + "\" 无法读取,已忽略");
            } else if (!World1ProgressDict.Add(diff, number)) {
                Debuger::LogWarning("存档 " + file + ": Progress 的 " + key + " 与前面的难度 " + std::to_string(diff) +
                                    " 重复,保留前一个");
            }
        }
    }
}

void XmlOperation::ApplySettings(const std::vector<std::string>& list, const std::string& file) {
    for (size_t i = 0; i + 1 < list.size(); i += 2) {
        const std::string& key = list[i];
        // Speed is handled apart because its value is one of three words; the other known settings
        // are True or False.
        if (key == "Speed") {
            if (auto speed = ShowSpeedFromText(list[i + 1])) Speed = *speed;
            else Debuger::LogWarning("存档 " + file + ": Setting 的 Speed=\"" + list[i + 1] + "\" 不是 1x/2x/Instant,已忽略");
            continue;
        }
        bool* target = key == "Music" ? &Music : key == "Sound" ? &Sound : key == "Shake" ? &Shake : nullptr;
        // Unknown attributes are passed over without a warning.
        if (!target) continue;
        bool value = false;
        if (ParseBool(list[i + 1], value)) *target = value;
        else Debuger::LogWarning("存档 " + file + ": Setting 的 " + key + "=\"" + list[i + 1] + "\" 不是 True/False,已忽略");
    }
    ApplySettingsToEngine();
}

// Has to follow every change of Music, Sound or Speed, since the engine holds its own copy. The
// engine takes "muted", the opposite of the stored flags. Shake is not passed on here.
void XmlOperation::ApplySettingsToEngine() {
    quill::Audio::SetMusicMuted(!Music);
    quill::Audio::SetSoundMuted(!Sound);
    quill::Time::SetPlaybackRate(ShowSpeedRate(Speed));
}

// On a missing or unreadable file the fields keep their values and lastLoad tells which case it
// was. Well-formed XML with another root element counts as unreadable too.
bool XmlOperation::LoadSaveData() {
    const std::string file = SaveFileName();
    if (!quill::Files::Exists(file)) {
        Debuger::LogError("存档 " + file + " 不存在");
        lastLoad = LoadResult::Missing;
        return false;
    }
    quill::XmlDocument doc;
    std::string why;
    if (!doc.LoadFile(file)) why = doc.LastError();
    else if (doc.DocumentElement().Name() != Root) why = "文档根元素不是 " + Root;
    if (!why.empty()) {
        lastLoad = KeepAside(file, why) ? LoadResult::SetAside : LoadResult::Unreadable;
        return false;
    }
    // A record that lacks an element is still the player's record: what it holds is read, the
    // missing element keeps its values from memory and the next write adds it beside the rest.
    std::optional<std::string> text;
    std::optional<std::vector<std::string>> list;
    LoadNodeData(doc, Root, "Progress", text, list);
    // LoadNodeData gives no list for an element without attributes, so an empty Progress is
    // treated like a missing one.
    if (list) ApplyProgress(*list, file);
    else Debuger::LogError("Progress 读取不到,告辞");
    LoadNodeData(doc, Root, "Setting", text, list);
    if (list) ApplySettings(*list, file);
    else Debuger::LogError("Setting 读取不到,告辞");
    lastLoad = LoadResult::Loaded;
    return true;
}

// Write -------------------------------------------------------------------------------------

bool XmlOperation::WriteXmlFile() {
    // The player was told at start that progress cannot be saved here; the record stays in memory.
    if (!quill::Paths::PersistentDataWritable()) return false;
    const std::string file = SaveFileName();
    quill::XmlDocument doc;
    bool fresh = !quill::Files::Exists(file);
    // The file is parsed again on each write and changed in place, so elements and attributes this
    // class does not know are carried over.
    if (!fresh) {
        std::string why;
        if (!doc.LoadFile(file)) why = doc.LastError();
        else if (doc.DocumentElement().Name() != Root) why = "文档根元素不是 " + Root;
        if (!why.empty()) {
            if (!KeepAside(file, why)) return false;
            fresh = true;
        }
    }
    if (fresh) {
        // After a failed write the folder check and its messages are skipped, or every later save
        // would repeat them.
        if (!saveFailed) {
            CheckDataFolder();
            Debuger::Log("存档 " + file + " 不存在,新建");
        }
        doc.LoadString(kFreshRecord);
    }

    std::vector<std::string> progress = {"Guide", std::to_string(GuideProgress)};
    // Attributes are set, not cleared first: a difficulty found in the file but not in memory
    // keeps its old attribute.
    for (const auto& [diff, stage] : World1ProgressDict.Entries()) {
        progress.push_back("World1Diff" + std::to_string(diff));
        progress.push_back(std::to_string(stage));
    }
    SaveNodeData(doc, Root, "Progress", std::nullopt, &progress);
    const std::vector<std::string> settings = {"Music", BoolText(Music), "Sound", BoolText(Sound),
                                               "Shake", BoolText(Shake), "Speed", ShowSpeedText(Speed)};
    SaveNodeData(doc, Root, "Setting", std::nullopt, &settings);

    if (!doc.SaveFile(file)) {
        // A folder that cannot be written stays so for the run: said once, the game goes on.
        if (!saveFailed) Debuger::LogError("存档写入失败,原文件未改动,本次进度不会保存: " + doc.LastError());
        saveFailed = true;
        return false;
    }
    // A success clears the flag, so a later failure is logged again.
    saveFailed = false;
    return true;
}

// 0 stands both for a stored 0 and for a difficulty with no entry.
int XmlOperation::LoadWorld1Progress(int difficulty) {
    int value = 0;
    return World1ProgressDict.TryGetValue(difficulty, value) ? value : 0;
}

// A run that never read the record (a battle started on its own) reads it before the first
// write, so the write changes one value instead of putting defaults over the player's file.
void XmlOperation::LoadBeforeWrite() {
    // The existence test spares a first write without a file the error that LoadSaveData logs for
    // a missing record.
    if (!isLoaded && quill::Files::Exists(SaveFileName())) StartLoad();
}

void XmlOperation::SaveProgressData(const std::string& stage, int diff, int value) {
    if (stage != "World1" && stage != "Guide") return;
    // The load must come before the assignment; afterwards it could put the file's older value
    // over the new one.
    LoadBeforeWrite();
    if (stage == "World1") World1ProgressDict.Set(diff, value);
    else GuideProgress = value;
    WriteXmlFile();
}

void XmlOperation::SaveSettingData(const std::string& kind, bool value) {
    if (kind != "Music" && kind != "Sound" && kind != "Shake") return;
    LoadBeforeWrite();
    if (kind == "Music") Music = value;
    else if (kind == "Sound") Sound = value;
    else Shake = value;
    // Applied before the write, so the choice takes effect even when the file cannot be saved.
    ApplySettingsToEngine();
    WriteXmlFile();
}

void XmlOperation::SaveSpeedSetting(ShowSpeed speed) {
    LoadBeforeWrite();
    Speed = speed;
    ApplySettingsToEngine();
    WriteXmlFile();
}

// Element operations ------------------------------------------------------------------------

quill::XmlNode XmlOperation::CreatXmlPath(const std::string& path, quill::XmlDocument& doc, bool /*autoSave*/,
                                          const std::string& /*outText*/) {
    // Follows the path from the document element, reusing steps that exist and appending the rest.
    // A wrong first step gives an empty node, as a document has just one root. Nothing is saved
    // here; the last two parameters are ignored.
    const std::vector<std::string> segments = Split(path);
    quill::XmlNode node = doc.DocumentElement();
    if (segments.empty() || !node || node.Name() != segments[0]) {
        Debuger::LogWarning("XmlOperation: 路径 \"" + path + "\" 不从文档根元素开始");
        return {};
    }
    for (size_t i = 1; i < segments.size(); ++i) {
        quill::XmlNode next = node.Child(segments[i]);
        node = next ? next : node.AppendChild(segments[i]);
    }
    return node;
}

// An absent `text` or a null `attributes` leaves that part of the element alone. The parent path
// is created when missing; false means that it could not be.
bool XmlOperation::SaveNodeData(quill::XmlDocument& doc, const std::string& parentPath, const std::string& childName,
                                const std::optional<std::string>& text, const std::vector<std::string>* attributes) {
    quill::XmlNode parent = doc.SelectSingleNode(parentPath);
    if (!parent) parent = CreatXmlPath(parentPath, doc, false, {});
    if (!parent) return false;
    quill::XmlNode child = parent.Child(childName);
    if (!child) child = parent.AppendChild(childName);
    if (text) child.SetText(*text);
    if (attributes)
        for (size_t i = 0; i + 1 < attributes->size(); i += 2) child.SetAttribute((*attributes)[i], (*attributes)[i + 1]);
    return true;
}

void XmlOperation::LoadNodeData(const quill::XmlDocument& doc, const std::string& parentPath,
                                const std::string& childName, std::optional<std::string>& text,
                                std::optional<std::vector<std::string>>& list) {
    // Cleared first because LoadSaveData reuses the same two variables for both elements;
    // otherwise a missing Setting would be read from Progress's attributes.
    text.reset();
    list.reset();
    quill::XmlNode node = doc.SelectSingleNode(parentPath + "/" + childName);
    if (!node) return;
    text = node.Text();
    const auto attrs = node.Attributes();
    if (attrs.empty()) return;
    list.emplace();
    for (const auto& [key, value] : attrs) {
        list->push_back(key);
        list->push_back(value);
    }
}

void XmlOperation::CycleLoadNodeData(const quill::XmlDocument& doc, const std::string& parentPath,
                                     const MultitudeStringAction& callback) {
    quill::XmlNode parent = doc.SelectSingleNode(parentPath);
    if (!parent) return;
    for (const quill::XmlNode& node : parent.ChildNodes()) {
        std::optional<std::string> text;
        std::optional<std::vector<std::string>> list;
        // Text and comment nodes have names ("#text") that are no path step.
        if (node.IsElement()) LoadNodeData(doc, parentPath, node.Name(), text, list);
        // Nodes that are not elements are still reported, with both values absent.
        if (callback) callback(node.Name(), text, list);
    }
}

// Changes only the document in memory, and a missing parent or child is simply no work; the caller
// has to save.
void XmlOperation::RemoveNodaData(quill::XmlDocument& doc, const std::string& parentPath, const std::string& childName) {
    quill::XmlNode parent = doc.SelectSingleNode(parentPath);
    if (!parent) return;
    if (quill::XmlNode child = parent.Child(childName)) parent.RemoveChild(child);
}

bool XmlOperation::CheckVersionOutmoded(const std::string& fileName, float version) {
    quill::XmlDocument doc;
    if (!doc.LoadFile(FilePath() + fileName)) {
        Debuger::LogWarning("XmlOperation: " + doc.LastError());
        return true;
    }
    quill::XmlNode node = doc.SelectSingleNode(Root + "/Version");
    if (!node) return true;
    const auto attrs = node.Attributes();
    float stored = 0;
    if (attrs.empty() || !ParseFloat(attrs.front().second, stored)) return true;
    return stored < version;
}
