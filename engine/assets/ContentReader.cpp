/*
 * Reads typed values out of a JSON tree and turns wrong types into messages. A keyed getter looks
 * its value up with Field and checks the type before converting; a mismatch goes to Problem, which
 * names the file and position. Child, Children and At make readers for nested nodes, with longer
 * positions but the same shared context, so problem counts and object references from the whole
 * tree gather in one place. Readers hold plain pointers into the tree, which must outlive them.
 */
#include "engine/assets/ContentReader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/platform/Log.h"

namespace quill {

using json = nlohmann::json;

namespace {
// Process-wide total over all files; each ContentContext keeps a count of its own.
int g_problems = 0;

std::string Show(const json& v) {
    std::string s = v.dump();
    if (s.size() > 60) s = s.substr(0, 57) + "...";
    return s;
}

// A whole number that fits an int. Anything larger is a mistake in the file, not a value to
// wrap around (and converting an out-of-range float to int is undefined).
bool WholeNumber(const json& v, bool allowIntegralFloat, int& out) {
    constexpr auto kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    // The parser stores non-negative integers as unsigned, and is_number_integer is true for those
    // too, so this test comes first. 3000000000 is turned down here by the comparison with kMax.
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(kMax)) return false;
        out = static_cast<int>(u);
        return true;
    }
    if (v.is_number_integer()) {
        auto i = v.get<int64_t>();
        if (i < kMin || i > kMax) return false;
        out = static_cast<int>(i);
        return true;
    }
    if (allowIntegralFloat && v.is_number_float()) {
        double d = v.get<double>();
        // With floats allowed, 2.0 passes as 2, while 2.5 fails because trunc gives 2.
        if (!(d >= kMin && d <= kMax) || d != std::trunc(d)) return false;  // NaN fails the range test
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

// The output needs room for maxN floats. On false it may be partly filled, and callers discard it.
bool NumberArray(const json& f, size_t minN, size_t maxN, float* out) {
    if (!f.is_array() || f.size() < minN || f.size() > maxN) return false;
    for (size_t i = 0; i < f.size(); ++i) {
        if (!f[i].is_number()) return false;
        out[i] = f[i].get<float>();
    }
    return true;
}

// A value written as exactly N numbers.
template <size_t N, class V, class Make>
V FixedNumbers(const ContentReader& r, const json* f, const char* key, V def, const char* expected, Make make) {
    if (!f) return def;
    float v[N];
    if (!NumberArray(*f, N, N, v)) {
        r.Problem(key, Show(*f), expected);
        return def;
    }
    return make(v);
}

// Every element an array of exactly N numbers, or nothing.
template <size_t N, class V, class Make>
std::vector<V> PointList(const json& f, Make make) {
    std::vector<V> out;
    if (!f.is_array()) return out;
    out.reserve(f.size());
    for (const json& e : f) {
        float v[N];
        // One bad element empties the whole result, which the list getters take as the sign to
        // report.
        if (!NumberArray(e, N, N, v)) return {};
        out.push_back(make(v));
    }
    return out;
}

// A list of scalars: a wrong element is reported and left out, the rest are kept.
template <class T, class Take>
std::vector<T> ScalarList(const ContentReader& r, const json* f, const char* key, const char* list,
                          const char* element, Take take) {
    std::vector<T> out;
    if (!f) return out;
    if (!f->is_array()) {
        r.Problem(key, Show(*f), list);
        return out;
    }
    for (const json& e : *f) {
        T v;
        if (take(e, v)) out.push_back(std::move(v));
        else r.Problem(key, Show(e), element);
    }
    return out;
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
    // Other methods use ctx_ without a null check, so a reader made without a context gets its
    // own.
    if (!ctx_) ctx_ = std::make_shared<ContentContext>();
}

const std::string& ContentReader::file() const { return ctx_->file; }

// Joins the reader's position and the key, as in tracks[0].clips[1].start; at the root the key
// stands alone.
std::string ContentReader::Path(const char* key) const {
    if (where_.empty()) return key;
    return where_ + "." + key;
}

// Counts in two places: the context, where a Deserialize can compare before and after, and the
// process-wide total. After the file name, a clip start of -1 reads: field
// "tracks[0].clips[1].start" = -1.000000: expected 0 seconds or more.
void ContentReader::Problem(const char* key, const std::string& value, const std::string& expected) const {
    ++ctx_->problems;
    ContentDiagnostics::Report(ctx_->file + ": field \"" + Path(key) + "\" = " + value + ": expected " + expected);
}

// Null is folded into absent, so writing null for a key selects the default. A reader with no
// node, or over an array or scalar, has no fields, which lets the child of a missing key be read
// like an empty object.
const json* ContentReader::Field(const char* key) const {
    if (!node_ || !node_->is_object()) return nullptr;
    auto it = node_->find(key);
    if (it == node_->end() || it->is_null()) return nullptr;
    return &*it;
}

bool ContentReader::Has(const char* key) const { return Field(key) != nullptr; }
bool ContentReader::IsObject() const { return node_ && node_->is_object(); }
bool ContentReader::IsArray() const { return node_ && node_->is_array(); }

bool ContentReader::IsObject(const char* key) const {
    const json* f = Field(key);
    return f && f->is_object();
}
bool ContentReader::IsArray(const char* key) const {
    const json* f = Field(key);
    return f && f->is_array();
}
bool ContentReader::IsString(const char* key) const {
    const json* f = Field(key);
    return f && f->is_string();
}

bool ContentReader::IsString() const { return node_ && node_->is_string(); }
bool ContentReader::IsNull() const { return !node_ || node_->is_null(); }
std::string ContentReader::Shown() const { return node_ ? Show(*node_) : "(missing)"; }

std::string ContentReader::Shown(const char* key) const {
    const json* f = Field(key);
    return f ? Show(*f) : "(missing)";
}
// The JSON library gives a scalar such as a number the size 1, so the container test is what makes
// it 0 here.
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
    // Here 3.0 is accepted as 3; integer lists, enums and AsInt pass false and take only numbers
    // stored as integers.
    if (int v; WholeNumber(*f, true, v)) return v;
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

Vector2 ContentReader::GetVector2(const char* key, Vector2 def) const {
    return FixedNumbers<2>(*this, Field(key), key, def, "[x, y]", [](const float* v) { return Vector2{v[0], v[1]}; });
}

Vector3 ContentReader::GetVector3(const char* key, Vector3 def) const {
    return FixedNumbers<3>(*this, Field(key), key, def, "[x, y, z]",
                           [](const float* v) { return Vector3{v[0], v[1], v[2]}; });
}

Quaternion ContentReader::GetQuaternion(const char* key, Quaternion def) const {
    return FixedNumbers<4>(*this, Field(key), key, def, "[x, y, z, w]",
                           [](const float* v) { return Quaternion{v[0], v[1], v[2], v[3]}; });
}

Rect ContentReader::GetRect(const char* key, Rect def) const {
    return FixedNumbers<4>(*this, Field(key), key, def, "[x, y, width, height]",
                           [](const float* v) { return Rect{v[0], v[1], v[2], v[3]}; });
}

Color ContentReader::GetColor(const char* key, Color def) const {
    const json* f = Field(key);
    if (!f) return def;
    if (f->is_string()) {
        Color c;
        // A string that does not parse as a colour falls through to the message below.
        if (Color::FromHex(f->get<std::string>().c_str(), c)) return c;
    } else {
        // Alpha keeps its 1 when just three numbers are given: [1, 0, 0] becomes opaque red.
        float v[4] = {1, 1, 1, 1};
        if (NumberArray(*f, 3, 4, v)) return {v[0], v[1], v[2], v[3]};
    }
    Problem(key, Show(*f), "a colour \"#rrggbb\" or [r, g, b, a]");
    return def;
}

std::vector<Vector2> ContentReader::GetVector2List(const char* key) const {
    const json* f = Field(key);
    if (!f) return {};
    auto out = PointList<2, Vector2>(*f, [](const float* v) { return Vector2{v[0], v[1]}; });
    // PointList gives an empty result both for a written [] and for a bad list; only the second is
    // an error.
    if (out.empty() && !(f->is_array() && f->empty())) Problem(key, Show(*f), "a list of [x, y]");
    return out;
}

std::vector<Vector3> ContentReader::GetVector3List(const char* key) const {
    const json* f = Field(key);
    if (!f) return {};
    auto out = PointList<3, Vector3>(*f, [](const float* v) { return Vector3{v[0], v[1], v[2]}; });
    if (out.empty() && !(f->is_array() && f->empty())) Problem(key, Show(*f), "a list of [x, y, z]");
    return out;
}

// A wrong entry shortens the list, so later indexes shift: [1, "x", 3] gives 1 and 3.
std::vector<int> ContentReader::GetIntList(const char* key) const {
    return ScalarList<int>(*this, Field(key), key, "a list of whole numbers", "a whole number in the list",
                           [](const json& e, int& v) { return WholeNumber(e, false, v); });
}

std::vector<float> ContentReader::GetFloatList(const char* key) const {
    return ScalarList<float>(*this, Field(key), key, "a list of numbers", "a number in the list",
                             [](const json& e, float& v) {
                                 if (!e.is_number()) return false;
                                 v = e.get<float>();
                                 return true;
                             });
}

std::vector<std::string> ContentReader::GetStringList(const char* key) const {
    return ScalarList<std::string>(*this, Field(key), key, "a list of texts", "a text in the list",
                                   [](const json& e, std::string& v) {
                                       if (!e.is_string()) return false;
                                       v = e.get<std::string>();
                                       return true;
                                   });
}

int ContentReader::GetEnum(const char* key, int def, std::initializer_list<std::pair<const char*, int>> names) const {
    std::vector<std::pair<std::string, int>> v;
    for (auto& [n, i] : names) v.emplace_back(n, i);
    return GetEnum(key, def, v);
}

int ContentReader::GetEnum(const char* key, int def, const std::vector<std::pair<std::string, int>>& names) const {
    const json* f = Field(key);
    if (!f) return def;
    // Numbers are accepted as well as names, but only listed ones: with Hold 0, Loop 1 and None 2,
    // both "Loop" and 1 give 1, while 7 is reported and gives the default. The default is not
    // checked against the list, so a caller can pass -1 to detect failure.
    if (int v; WholeNumber(*f, false, v)) {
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

// A scalar is reported and replaced by no node, so the child still exists and its getters give
// defaults. Arrays pass, for use with At. An absent key gives the same empty child without a
// message, so a caller that must tell the difference asks Has first.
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
    // Elements are not checked for type; a scalar in the list becomes a reader whose keyed getters
    // find nothing.
    for (size_t i = 0; i < f->size(); ++i)
        out.emplace_back(&(*f)[i], ctx_, Path(key) + "[" + std::to_string(i) + "]");
    return out;
}

ContentReader ContentReader::At(size_t i) const {
    // An index past the end gives an empty reader without a message.
    if (!IsArray() || i >= node_->size()) return ContentReader(nullptr, ctx_, where_);
    return ContentReader(&(*node_)[i], ctx_, where_ + "[" + std::to_string(i) + "]");
}

// The As getters return the default on a mismatch without reporting it, so a caller who wants a
// message must test the type first.
float ContentReader::AsFloat(float def) const { return node_ && node_->is_number() ? node_->get<float>() : def; }
int ContentReader::AsInt(int def) const {
    int v;
    return node_ && WholeNumber(*node_, false, v) ? v : def;
}
std::string ContentReader::AsString(const std::string& def) const {
    return node_ && node_->is_string() ? node_->get<std::string>() : def;
}

// Null covers three cases: an absent key, which is silent, and a value that is no string or does
// not load, which are reported.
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

// The key must hold an array and the index must be below its ListSize; neither is checked again
// here.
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

// Only queues the lookup: path, position and setter go into the shared context, and the setter is
// not called here. With an absent key or a wrong type nothing is queued, so the setter never runs.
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
