/*
 * Turns a resource path into a shared asset: the path is mapped to a JSON file, the file is
 * parsed, the object its "type" names is created, and that object reads its own fields. Results,
 * failures included, stay in one process-wide cache that owns the assets, so callers hold plain
 * pointers that last until UnloadAll. Reading fields may load further assets through the same
 * functions, which is why half-read ones are tracked apart. A template also keeps its document,
 * from which Instantiate builds copies.
 */
#include "engine/assets/Resources.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/ContentReader.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"

namespace quill {

using json = nlohmann::json;

namespace {
struct Cache {
    std::map<std::string, std::unique_ptr<Asset>> assets;  // null entry: tried and failed
    // Assets whose fields are being read: a reference back to one of them (a card and its
    // upgraded form name each other) gets the asset itself, complete once its load returns.
    std::map<std::string, Asset*> loading;
    // Rejected assets are kept, not freed: an asset loaded meanwhile may point back to one.
    std::vector<std::unique_ptr<Asset>> rejected;
};
Cache& C() {
    static Cache c;
    return c;
}

std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Hands back an asset that the caller must take ownership of, or null once the problem has been
// reported or the asset rejected.
Asset* LoadUncached(const std::string& path) {
    std::string file = Resources::FilePath(path);
    std::string shown = path + ".json";
    auto doc = SceneBuilder::ParseFile(file, shown);
    if (!doc) return nullptr;
    auto ctx = std::make_shared<ContentContext>();
    ctx->file = shown;
    ContentReader r(doc.get(), ctx, "");
    if (!doc->is_object()) {
        ContentDiagnostics::Report(shown + ": the file holds no object: expected {\"type\": ..., ...}");
        return nullptr;
    }
    std::string type = r.GetString("type");
    if (type.empty()) {
        r.Problem("type", r.Shown("type"), "the name of an asset type");
        return nullptr;
    }
    auto asset = TypeRegistry::Instance().CreateAsset(type);
    if (!asset) {
        r.Problem("type", "\"" + type + "\"", "a known asset type");
        return nullptr;
    }
    asset->path = path;
    asset->name = r.GetString("name", BaseName(path));
    // Shares ownership of the document, which would otherwise be freed on return while the
    // template's entry still points into it.
    if (auto* tpl = dynamic_cast<Template*>(asset.get())) tpl->document = doc;
    // Entered before Deserialize so that a nested load of the same path ends here: A reads B, B
    // asks for A and gets the half-read A instead of starting a second load.
    C().loading[path] = asset.get();
    bool ok = asset->Deserialize(r);
    C().loading.erase(path);
    if (!ok) {
        C().rejected.push_back(std::move(asset));
        return nullptr;
    }
    return asset.release();
}
}  // namespace

std::string Resources::FilePath(const std::string& path) { return Paths::Join(Paths::ContentPath(), path + ".json"); }

bool Resources::Exists(const std::string& path) { return Files::Exists(FilePath(path)); }

Asset* Resources::LoadAsset(const std::string& path) {
    auto& cache = C().assets;
    // A hit may be a null entry, so a path that failed once is neither tried nor reported again
    // until UnloadAll.
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    if (auto it = C().loading.find(path); it != C().loading.end()) return it->second;
    if (!Exists(path)) {
        ContentDiagnostics::Report(path + ".json: no such content file under " + Paths::ContentPath());
        cache[path] = nullptr;
        return nullptr;
    }
    Asset* a = LoadUncached(path);
    cache[path] = std::unique_ptr<Asset>(a);
    return a;
}

Asset* Resources::TryLoadAsset(const std::string& path) {
    auto& cache = C().assets;
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    // Returns without caching the miss, so a file that appears later can still be loaded.
    if (!Exists(path)) return nullptr;
    return LoadAsset(path);
}

std::vector<Asset*> Resources::LoadAllAssets(const std::string& folder) {
    std::vector<Asset*> out;
    std::string dir = Paths::Join(Paths::ContentPath(), folder);
    for (const std::string& f : Files::ListFiles(dir, ".json")) {
        std::string path = Paths::Join(folder, f.substr(0, f.size() - 5));
        if (Asset* a = LoadAsset(path)) out.push_back(a);
    }
    return out;
}

void Resources::UnloadAll() {
    // Pointers handed out earlier must not be used after this; remembered failures are forgotten
    // too.
    C().assets.clear();
    C().rejected.clear();
}

Template::Template() = default;
Template::~Template() = default;

bool Template::Deserialize(const ContentReader& r) {
    // An absent field gives an empty reader, so this one test covers both a missing and a wrongly
    // typed entry, and at("object") below cannot throw.
    if (!r.Child("object").IsObject()) {
        r.Problem("object", r.Shown("object"), "the template's object entry");
        return false;
    }
    auto src = std::make_shared<ObjectSource>();
    // The cast shares ownership with `document`, so the raw node pointer stays valid as long as
    // this source lives.
    src->doc = std::static_pointer_cast<const json>(document);
    src->node = &src->doc->at("object");
    src->file = r.file();
    src->isTemplateRoot = true;
    entry = src;
    return true;
}

GameObject* Instantiate(const Template* tpl, Transform* parent) {
    if (!tpl) return nullptr;
    GameObject* go = SceneBuilder::InstantiateSource(tpl->entry, parent);
    if (go) go->SetName(go->name() + "(Clone)");
    return go;
}

}  // namespace quill
