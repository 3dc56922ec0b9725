#pragma once
// Reads one entry of a content file (an asset, a scene object, a component) with precise
// messages: a wrong field is reported once with file, field, value and what was expected,
// and the caller gets the default.
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace quill {

class Asset;
class GameObject;

/// Shared by every reader of one file: its name, its problems, and object references to
/// resolve once the whole tree is built.
struct ContentContext {
    std::string file;
    int problems = 0;
    struct Fixup {
        std::string path;
        std::string where;
        std::function<void(GameObject*)> set;
    };
    std::vector<Fixup> fixups;
};

class ContentReader {
public:
    ContentReader(const nlohmann::json* node, std::shared_ptr<ContentContext> ctx, std::string where);

    bool Has(const char* key) const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    /// Absent, or written as null.
    bool IsNull() const;
    /// What a field holds, reporting nothing: for fields that may be written in more than one form.
    bool IsObject(const char* key) const;
    bool IsArray(const char* key) const;
    bool IsString(const char* key) const;
    size_t Size() const;
    std::vector<std::string> Keys() const;

    float GetFloat(const char* key, float def = 0) const;
    int GetInt(const char* key, int def = 0) const;
    bool GetBool(const char* key, bool def = false) const;
    std::string GetString(const char* key, const std::string& def = {}) const;
    Vector2 GetVector2(const char* key, Vector2 def = {}) const;
    Vector3 GetVector3(const char* key, Vector3 def = {}) const;
    Quaternion GetQuaternion(const char* key, Quaternion def = {}) const;
    /// "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
    Color GetColor(const char* key, Color def = {}) const;
    /// [x, y, width, height].
    Rect GetRect(const char* key, Rect def = {}) const;
    std::vector<int> GetIntList(const char* key) const;
    std::vector<float> GetFloatList(const char* key) const;
    std::vector<std::string> GetStringList(const char* key) const;
    /// Lists of points, [[x, y], ...] and [[x, y, z], ...]. Unlike the lists above these are
    /// all or nothing: one wrong point leaves the list empty (reported once), as a shape with a
    /// point missing is a different shape.
    std::vector<Vector2> GetVector2List(const char* key) const;
    std::vector<Vector3> GetVector3List(const char* key) const;
    /// An enumeration written by name or by number; `names` pairs each name with its value.
    int GetEnum(const char* key, int def, std::initializer_list<std::pair<const char*, int>> names) const;
    int GetEnum(const char* key, int def, const std::vector<std::pair<std::string, int>>& names) const;

    ContentReader Child(const char* key) const;   // an object field; empty reader when absent
    std::vector<ContentReader> Children(const char* key) const;  // an array field
    ContentReader At(size_t i) const;              // this reader is an array
    /// The value itself read as a scalar (for arrays of numbers or names).
    float AsFloat(float def = 0) const;
    int AsInt(int def = 0) const;
    std::string AsString(const std::string& def = {}) const;

    /// Another asset by resource path; null (with a message) when it cannot be loaded.
    Asset* GetAssetRef(const char* key) const;
    template <class T>
    T* GetAsset(const char* key) const {
        Asset* a = GetAssetRef(key);
        auto* t = dynamic_cast<T*>(a);
        if (a && !t) Problem(key, GetString(key), "an asset of another type");
        return t;
    }
    template <class T>
    std::vector<T*> GetAssetList(const char* key) const {
        std::vector<T*> out;
        for (size_t i = 0, n = ListSize(key); i < n; ++i)
            if (auto* t = dynamic_cast<T*>(AssetAt(key, i))) out.push_back(t);
        return out;
    }
    /// A scene object by path from the top of the file ("Objs/Hex12"); set after the tree is built.
    void GetObjectRef(const char* key, std::function<void(GameObject*)> set) const;

    /// Reports a problem with a field: file, field, value, what was expected.
    void Problem(const char* key, const std::string& value, const std::string& expected) const;
    /// A field's value as problems show it (shortened), "(missing)" when absent.
    std::string Shown(const char* key) const;
    /// This value itself as problems show it.
    std::string Shown() const;
    const std::string& file() const;
    const std::string& where() const { return where_; }
    const nlohmann::json* node() const { return node_; }
    const std::shared_ptr<ContentContext>& context() const { return ctx_; }
    explicit operator bool() const { return node_ != nullptr; }

private:
    const nlohmann::json* Field(const char* key) const;
    size_t ListSize(const char* key) const;
    Asset* AssetAt(const char* key, size_t i) const;
    std::string Path(const char* key) const;
    const nlohmann::json* node_;
    std::shared_ptr<ContentContext> ctx_;
    std::string where_;
};

/// Counts every content problem reported since the last reset (for --check-content).
class ContentDiagnostics {
public:
    static int Count();
    static void Reset();
    static void Report(const std::string& message);
};

}  // namespace quill
