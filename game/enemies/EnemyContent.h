#pragma once
// Small readers shared by the enemy-side assets: enumeration names, intention steps, and
// lists whose entries are either the resource path of an asset or the asset written inline.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "game/foundations/Enums.h"

class Action;

namespace EnemyContent {

using Names = std::vector<std::pair<std::string, int>>;
const Names& DirNames();
const Names& ZoneNames();
const Names& ActionNames();
const Names& MoveTypeNames();

/// A board direction (1 to 6); anything else is reported and read as `def`.
HexDir ReadBoardDir(const quill::ContentReader& r, const char* key, HexDir def);
/// One step of an intention, written inline.
void ReadAction(const quill::ContentReader& r, Action& action);

/// Steps from the hero, and what a group adds to them: far past any board's width.
constexpr int kMaxSteps = 99;

/// One number of the records of a packed list, and the values it may take.
struct RecordField {
    const char* what;
    int min;
    int max;
};
/// Reports each number of `list` (records of fields.size() numbers each; a shorter last record
/// is the caller's to report) that lies outside its field's range, by its index in the list.
void CheckRecords(const quill::ContentReader& r, const char* key, const std::vector<int>& list,
                  std::initializer_list<RecordField> fields);
/// Reports the number `value` read from `key` when it lies outside min..max.
void CheckRange(const quill::ContentReader& r, const char* key, double value, int min, int max);

/// Entries of `key`, in order, keeping an empty entry where one is null or fails to load, so
/// that lists read side by side (templates and pools) stay aligned.
template <class T>
std::vector<T*> ReadRefList(const quill::ContentReader& r, const char* key) {
    std::vector<T*> out;
    if (!r.Has(key)) return out;
    std::vector<quill::ContentReader> items = r.Children(key);
    for (size_t i = 0; i < items.size(); ++i) {
        const quill::ContentReader& item = items[i];
        T* got = nullptr;
        if (item.IsString()) {
            quill::Asset* a = quill::Resources::LoadAsset(item.AsString());
            got = dynamic_cast<T*>(a);
            const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
            if (!got) r.Problem(where.c_str(), "\"" + item.AsString() + "\"", "the resource path of a " +
                                std::string(T().TypeName()) + " that loads");
        } else if (!item.IsNull()) {
            const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
            r.Problem(where.c_str(), "?", "a resource path or null");
        }
        out.push_back(got);
    }
    return out;
}

/// Like ReadRefList, but an entry may also be the asset written inline; those are kept in
/// `owned`, which must live as long as the list.
template <class T>
std::vector<T*> ReadInlineList(const quill::ContentReader& r, const char* key, std::vector<std::unique_ptr<T>>& owned) {
    std::vector<T*> out;
    if (!r.Has(key)) return out;
    std::vector<quill::ContentReader> items = r.Children(key);
    for (size_t i = 0; i < items.size(); ++i) {
        const quill::ContentReader& item = items[i];
        if (item.IsObject()) {
            auto made = std::make_unique<T>();
            made->name = item.GetString("name", made->name);
            made->Deserialize(item);
            out.push_back(made.get());
            owned.push_back(std::move(made));
            continue;
        }
        T* got = nullptr;
        const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        if (item.IsString()) {
            got = dynamic_cast<T*>(quill::Resources::LoadAsset(item.AsString()));
            if (!got) r.Problem(where.c_str(), "\"" + item.AsString() + "\"", "the resource path of a " +
                                std::string(T().TypeName()) + " that loads");
        } else if (!item.IsNull()) {
            r.Problem(where.c_str(), "?", "a resource path, an inline asset or null");
        }
        out.push_back(got);
    }
    return out;
}

}  // namespace EnemyContent
