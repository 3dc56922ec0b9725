#pragma once
// Loads content by resource path: "Deck/InitCardGroup/Guide1Scene" is
// <content>/Deck/InitCardGroup/Guide1Scene.json. Assets are cached and shared read-only.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace quill {

class GameObject;
class Transform;

/// An object tree kept as content, to be instantiated (a unit, a card face, a panel).
class Template : public Asset {
public:
    Template();
    ~Template() override;
    const char* TypeName() const override { return "Template"; }
    bool Deserialize(const ContentReader& r) override;
    /// The object entry (an ObjectSource), shared with every instance built from it.
    std::shared_ptr<const void> entry;
    std::shared_ptr<const void> document;  // set by the loader before Deserialize
};

class Resources {
public:
    /// One asset; null, with one message naming the file and the problem, when it cannot load.
    static Asset* LoadAsset(const std::string& path);
    template <class T>
    static T* Load(const std::string& path) {
        return dynamic_cast<T*>(LoadAsset(path));
    }
    /// Same, but silent when the file does not exist (for optional per-scene configurations).
    static Asset* TryLoadAsset(const std::string& path);
    template <class T>
    static T* TryLoad(const std::string& path) {
        return dynamic_cast<T*>(TryLoadAsset(path));
    }
    /// Every asset of a folder, in file-name order; ones that fail to load are left out.
    static std::vector<Asset*> LoadAllAssets(const std::string& folder);
    template <class T>
    static std::vector<T*> LoadAll(const std::string& folder) {
        std::vector<T*> out;
        for (Asset* a : LoadAllAssets(folder))
            if (auto* t = dynamic_cast<T*>(a)) out.push_back(t);
        return out;
    }
    static bool Exists(const std::string& path);
    static std::string FilePath(const std::string& path);
    /// Drops the cache (tests that swap the content folder).
    static void UnloadAll();
};

/// Builds a copy of a template under `parent`, named "Name(Clone)".
GameObject* Instantiate(const Template* tpl, Transform* parent = nullptr);

}  // namespace quill
