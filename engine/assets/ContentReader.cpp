#include "engine/assets/ContentReader.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/platform/Log.h"

namespace quill {

using json = nlohmann::json;

namespace {
int g_problems = 0;

std::string Show(const json& v) {
    std::string s = v.dump();
    if (s.size() > 60) s = s.substr(0, 57) + "...";
    return s;
}
}  // namespace

int ContentDiagnostics::Count() { return g_problems; }
void ContentDiagnostics::Reset() { g_problems = 0; }
void ContentDiagnostics::Report(const std::string& message) {
    ++g_problems;
    Log::Error(message);
}

ContentReader::ContentReader(const json* node, std::shared_ptr<ContentContext> ctx, std::string where)
    : node_(node), ctx_(std::move(ctx)), where_(std::move(where)) {
    if (!ctx_) ctx_ = std::make_shared<ContentContext>();
}

const std::string& ContentReader::file() const { return ctx_->file; }

std::string ContentReader::Path(const char* key) const {
    if (where_.empty()) return key;
    return where_ + "." + key;
}

void ContentReader::Problem(const char* key, const std::string& value, const std::string& expected) const {
    ++ctx_->problems;
    ContentDiagnostics::Report(ctx_->file + ": field \"" + Path(key) + "\" = " + value + ": expected " + expected);
}

const json* ContentReader::Field(const char* key) const {
    if (!node_ || !node_->is_object()) return nullptr;
    auto it = node_->find(key);
    if (it == node_->end() || it->is_null()) return nullptr;
    return &*it;
}

bool ContentReader::Has(const char* key) const { return Field(key) != nullptr; }
bool ContentReader::IsObject() const { return node_ && node_->is_object(); }
bool ContentReader::IsArray() const { return node_ && node_->is_array(); }
size_t ContentReader::Size() const { return node_ && (node_->is_array() || node_->is_object()) ? node_->size() : 0; }

std::vector<std::string> ContentReader::Keys() const {
    std::vector<std::string> out;
    if (IsObject())
        for (auto it = node_->begin(); it != node_->end(); ++it) out.push_back(it.key());
    return out;
}

float ContentReader::GetFloat(const char* key, float def) const {
    const json* f = Field(key);
    if (!f) return def;
    if (!f->is_number()) {
        Problem(key, Show(*f), "a number");
        return def;
    }
    return f->get<float>();
}

int ContentReader::GetInt(const char* key, int def) const {
    const json* f = Field(key);
    if (!f) return def;
    if (f->is_number_integer()) return f->get<int>();
    if (f->is_number_float()) {
        double d = f->get<double>();
        if (d == static_cast<double>(static_cast<int>(d))) return static_cast<int>(d);
    }
    Problem(key, Show(*f), "a whole number");
    return def;
}

bool ContentReader::GetBool(const char* key, bool def) const {
    const json* f = Field(key);
    if (!f) return def;
    if (!f->is_boolean()) {
        Problem(key, Show(*f), "true or false");
        return def;
    }
    return f->get<bool>();
}

std::string ContentReader::GetString(const char* key, const std::string& def) const {
    const json* f = Field(key);
    if (!f) return def;
    if (!f->is_string()) {
        Problem(key, Show(*f), "a text");
        return def;
    }
    return f->get<std::string>();
}

namespace {
bool NumberArray(const json& f, size_t minN, size_t maxN, float* out) {
    if (!f.is_array() || f.size() < minN || f.size() > maxN) return false;
    for (size_t i = 0; i < f.size(); ++i) {
        if (!f[i].is_number()) return false;
        out[i] = f[i].get<float>();
    }
    return true;
}
}  // namespace

Vector2 ContentReader::GetVector2(const char* key, Vector2 def) const {
    const json* f = Field(key);
    if (!f) return def;
    float v[2];
    if (!NumberArray(*f, 2, 2, v)) {
        Problem(key, Show(*f), "[x, y]");
        return def;
    }
    return {v[0], v[1]};
}

Vector3 ContentReader::GetVector3(const char* key, Vector3 def) const {
    const json* f = Field(key);
    if (!f) return def;
    float v[3];
    if (!NumberArray(*f, 3, 3, v)) {
        Problem(key, Show(*f), "[x, y, z]");
        return def;
    }
    return {v[0], v[1], v[2]};
}

Quaternion ContentReader::GetQuaternion(const char* key, Quaternion def) const {
    const json* f = Field(key);
    if (!f) return def;
    float v[4];
    if (!NumberArray(*f, 4, 4, v)) {
        Problem(key, Show(*f), "[x, y, z, w]");
        return def;
    }
    return {v[0], v[1], v[2], v[3]};
}

Color ContentReader::GetColor(const char* key, Color def) const {
    const json* f = Field(key);
    if (!f) return def;
    if (f->is_string()) {
        Color c;
        if (Color::FromHex(f->get<std::string>().c_str(), c)) return c;
    } else {
        float v[4] = {1, 1, 1, 1};
        if (NumberArray(*f, 3, 4, v)) return {v[0], v[1], v[2], v[3]};
    }
    Problem(key, Show(*f), "a colour \"#rrggbb\" or [r, g, b, a]");
    return def;
}

std::vector<int> ContentReader::GetIntList(const char* key) const {
    std::vector<int> out;
    const json* f = Field(key);
    if (!f) return out;
    if (!f->is_array()) {
        Problem(key, Show(*f), "a list of whole numbers");
        return out;
    }
    for (auto& e : *f) {
        if (!e.is_number_integer()) {
            Problem(key, Show(e), "a whole number in the list");
            continue;
        }
        out.push_back(e.get<int>());
    }
    return out;
}

std::vector<float> ContentReader::GetFloatList(const char* key) const {
    std::vector<float> out;
    const json* f = Field(key);
    if (!f) return out;
    if (!f->is_array()) {
        Problem(key, Show(*f), "a list of numbers");
        return out;
    }
    for (auto& e : *f) {
        if (!e.is_number()) {
            Problem(key, Show(e), "a number in the list");
            continue;
        }
        out.push_back(e.get<float>());
    }
    return out;
}

std::vector<std::string> ContentReader::GetStringList(const char* key) const {
    std::vector<std::string> out;
    const json* f = Field(key);
    if (!f) return out;
    if (!f->is_array()) {
        Problem(key, Show(*f), "a list of texts");
        return out;
    }
    for (auto& e : *f) {
        if (!e.is_string()) {
            Problem(key, Show(e), "a text in the list");
            continue;
        }
        out.push_back(e.get<std::string>());
    }
    return out;
}

int ContentReader::GetEnum(const char* key, int def, std::initializer_list<std::pair<const char*, int>> names) const {
    std::vector<std::pair<std::string, int>> v;
    for (auto& [n, i] : names) v.emplace_back(n, i);
    return GetEnum(key, def, v);
}

int ContentReader::GetEnum(const char* key, int def, const std::vector<std::pair<std::string, int>>& names) const {
    const json* f = Field(key);
    if (!f) return def;
    if (f->is_number_integer()) {
        int v = f->get<int>();
        for (auto& [n, i] : names)
            if (i == v) return v;
    } else if (f->is_string()) {
        std::string s = f->get<std::string>();
        for (auto& [n, i] : names)
            if (n == s) return i;
    }
    std::string expected = "one of";
    for (size_t k = 0; k < names.size() && k < 12; ++k) expected += (k ? ", " : " ") + names[k].first;
    if (names.size() > 12) expected += ", ...";
    Problem(key, Show(*f), expected);
    return def;
}

ContentReader ContentReader::Child(const char* key) const {
    const json* f = Field(key);
    if (f && !f->is_object() && !f->is_array()) {
        Problem(key, Show(*f), "an object");
        f = nullptr;
    }
    return ContentReader(f, ctx_, Path(key));
}

std::vector<ContentReader> ContentReader::Children(const char* key) const {
    std::vector<ContentReader> out;
    const json* f = Field(key);
    if (!f) return out;
    if (!f->is_array()) {
        Problem(key, Show(*f), "a list");
        return out;
    }
    for (size_t i = 0; i < f->size(); ++i)
        out.emplace_back(&(*f)[i], ctx_, Path(key) + "[" + std::to_string(i) + "]");
    return out;
}

ContentReader ContentReader::At(size_t i) const {
    if (!IsArray() || i >= node_->size()) return ContentReader(nullptr, ctx_, where_);
    return ContentReader(&(*node_)[i], ctx_, where_ + "[" + std::to_string(i) + "]");
}

float ContentReader::AsFloat(float def) const { return node_ && node_->is_number() ? node_->get<float>() : def; }
int ContentReader::AsInt(int def) const { return node_ && node_->is_number_integer() ? node_->get<int>() : def; }
std::string ContentReader::AsString(const std::string& def) const {
    return node_ && node_->is_string() ? node_->get<std::string>() : def;
}

Asset* ContentReader::GetAssetRef(const char* key) const {
    const json* f = Field(key);
    if (!f) return nullptr;
    if (!f->is_string()) {
        Problem(key, Show(*f), "a resource path");
        return nullptr;
    }
    Asset* a = Resources::LoadAsset(f->get<std::string>());
    if (!a) Problem(key, Show(*f), "the resource path of an asset that loads");
    return a;
}

size_t ContentReader::ListSize(const char* key) const {
    const json* f = Field(key);
    if (!f) return 0;
    if (!f->is_array()) {
        Problem(key, Show(*f), "a list of resource paths");
        return 0;
    }
    return f->size();
}

Asset* ContentReader::AssetAt(const char* key, size_t i) const {
    const json& e = (*Field(key))[i];
    std::string where = std::string(key) + "[" + std::to_string(i) + "]";
    if (!e.is_string()) {
        Problem(where.c_str(), Show(e), "a resource path");
        return nullptr;
    }
    Asset* a = Resources::LoadAsset(e.get<std::string>());
    if (!a) Problem(where.c_str(), Show(e), "the resource path of an asset that loads");
    return a;
}

void ContentReader::GetObjectRef(const char* key, std::function<void(GameObject*)> set) const {
    const json* f = Field(key);
    if (!f) return;
    if (!f->is_string()) {
        Problem(key, Show(*f), "an object path");
        return;
    }
    ctx_->fixups.push_back({f->get<std::string>(), Path(key), std::move(set)});
}

}  // namespace quill
