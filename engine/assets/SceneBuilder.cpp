/*
 * Builds live object trees from parsed JSON entries. BuildObject does the work recursively,
 * starting from a template when the entry names one and then applying the entry's own fields on
 * top. BuildScene and InstantiateSource wrap it in BeginBuild and EndBuild and, once the tree
 * stands, use Resolve to turn the object references gathered in the ContentContext into pointers.
 * Nodes are raw pointers into a document, so each object gets a source that shares ownership of
 * that document.
 */
#include "engine/assets/SceneBuilder.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"

namespace quill {

using json = nlohmann::json;

namespace {
// Which line of the text holds byte `pos` (1-based), for parse messages.
size_t LineOf(const std::string& text, size_t pos) {
    size_t line = 1;
    // Counts the newlines before `pos`: for "{\n]" and pos 3 it passes the one at index 1 and
    // returns 2. A `pos` beyond the end gives the last line.
    for (size_t i = 0; i < pos && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

// With `relativeRoot`, paths start below that object and "" or "." means the object itself;
// without it, the first path segment selects a root by name.
void Resolve(ContentContext& ctx, const std::vector<GameObject*>& roots, GameObject* relativeRoot) {
    // Moved out before any setter runs, so a setter that adds references cannot disturb the loop.
    auto fixups = std::move(ctx.fixups);
    ctx.fixups.clear();
    for (auto& f : fixups) {
        GameObject* target = nullptr;
        if (relativeRoot) {
            if (f.path.empty() || f.path == ".") target = relativeRoot;
            else if (Transform* t = relativeRoot->transform()->Find(f.path)) target = t->gameObject();
        } else {
            // "Objs/Hex12" has its slash at 4, giving root "Objs" and the rest "Hex12" for Find;
            // with no slash, substr keeps the whole path as the root name.
            size_t slash = f.path.find('/');
            std::string first = f.path.substr(0, slash);
            for (GameObject* r : roots) {
                if (r->name() != first) continue;
                if (slash == std::string::npos) target = r;
                else if (Transform* t = r->transform()->Find(f.path.substr(slash + 1))) target = t->gameObject();
                // Roots may share a name, so the search goes on until one of them holds the rest
                // of the path.
                if (target) break;
            }
        }
        if (!target) {
            ContentDiagnostics::Report(ctx.file + ": field \"" + f.where + "\" = \"" + f.path +
                                       "\": expected the path of an object in the same file");
            // The setter is not called for an unresolved path, so its owner must cope with never
            // receiving an object.
            continue;
        }
        f.set(target);
    }
}
}  // namespace

std::shared_ptr<const json> SceneBuilder::ParseFile(const std::string& filePath, const std::string& shownName) {
    std::string text;
    if (!Files::ReadAllText(filePath, text)) {
        ContentDiagnostics::Report(shownName + ": cannot be read (" + filePath + ")");
        return nullptr;
    }
    try {
        return std::make_shared<const json>(json::parse(text));
    } catch (const json::parse_error& e) {
        // Only parse_error carries a byte position, and it derives from json::exception, so it has
        // to be caught first.
        ContentDiagnostics::Report(shownName + ": line " + std::to_string(LineOf(text, e.byte)) +
                                   ": not valid JSON (" + e.what() + ")");
        return nullptr;
    } catch (const json::exception& e) {
        // A number too large for a double (1e999) is refused after the syntax has been read.
        ContentDiagnostics::Report(shownName + ": not valid JSON (" + e.what() + ")");
        return nullptr;
    }
}

// `doc` must be the document that owns the entry's node. Returns null when the entry is no object
// or its template cannot be built; a bad component or child is skipped and the rest is still
// built.
GameObject* SceneBuilder::BuildObject(const ContentReader& r, Transform* parent,
                                      const std::shared_ptr<const json>& doc) {
    if (!r.IsObject()) {
        r.Problem("", "?", "an object entry");
        return nullptr;
    }
    GameObject* go = nullptr;
    if (r.Has("template")) {
        auto* tpl = r.GetAsset<Template>("template");
        if (!tpl) return nullptr;
        auto* src = static_cast<const ObjectSource*>(tpl->entry.get());
        // The template gets a context of its own, so its problems name its own file and its
        // references stay apart from those of the outer entry.
        ContentReader inner(src->node, std::make_shared<ContentContext>(ContentContext{src->file, 0, {}}), "object");
        go = BuildObject(inner, parent, src->doc);
        if (!go) return nullptr;
        // Resolved before the outer entry adds its children, so the template's paths are looked up
        // in the template's tree alone.
        Resolve(*inner.context(), {}, go);
        if (r.Has("name")) go->SetName(r.GetString("name"));
    } else {
        go = GameObject::Create(r.GetString("name", "GameObject"), parent);
    }
    // For a templated object this replaces the source set by the inner call, so a rebuild starts
    // from the outer entry and keeps its overrides.
    auto src = std::make_shared<ObjectSource>();
    src->doc = doc;
    src->node = r.node();
    src->file = r.file();
    go->SetSource(src);
    if (r.Has("tag")) go->SetTag(r.GetString("tag"));
    // The current layer is the default, so a template's layer survives when the entry gives none.
    go->layer = r.GetInt("layer", go->layer);

    for (const ContentReader& c : r.Children("components")) {
        std::string type = c.GetString("type");
        Component* comp = nullptr;
        if (type == "Transform") comp = go->transform();
        else if (!type.empty()) {
            // A template's component of the same type is overridden rather than doubled.
            if (r.Has("template"))
                for (auto& existing : go->components())
                    if (type == existing->TypeName()) comp = existing.get();
            // Without a template this is reached for every named type but Transform, so listing a
            // type twice asks for two components.
            if (!comp) comp = go->AddComponentByName(type);
        }
        if (!comp) {
            c.Problem("type", "\"" + type + "\"", "a known component type");
            continue;
        }
        comp->Deserialize(c);
        if (c.Has("enabled")) comp->SetEnabled(c.GetBool("enabled", true));
    }
    // Pose last, so a rect transform that replaced the plain one still takes it.
    if (r.Has("position") || r.Has("rotation") || r.Has("euler") || r.Has("scale")) go->transform()->Deserialize(r);

    // The result can be ignored: a child that fails returns null and its siblings are still built.
    for (const ContentReader& c : r.Children("children")) BuildObject(c, go->transform(), doc);

    if (r.Has("expand")) {
        ContentReader e = r.Child("expand");
        std::string kind = e.GetString("type");
        if (const auto* fn = TypeRegistry::Instance().FindExpander(kind)) (*fn)(e, go);
        else e.Problem("type", "\"" + kind + "\"", "a known expander");
    }
    if (r.Has("active")) go->SetActive(r.GetBool("active", true));
    return go;
}

std::vector<GameObject*> SceneBuilder::BuildScene(const std::shared_ptr<const json>& doc,
                                                  const std::shared_ptr<ContentContext>& ctx) {
    std::vector<GameObject*> roots;
    ContentReader r(doc.get(), ctx, "");
    // All roots are built before references are resolved, so an entry may name an object listed
    // after it, and the setters have run before EndBuild.
    World::Instance().BeginBuild();
    for (const ContentReader& e : r.Children("objects"))
        if (GameObject* go = BuildObject(e, nullptr, doc)) roots.push_back(go);
    Resolve(*ctx, roots, nullptr);
    World::Instance().EndBuild();
    return roots;
}

GameObject* SceneBuilder::InstantiateSource(const std::shared_ptr<const void>& source, Transform* parent) {
    // The cast is unchecked: `source` has to hold an ObjectSource or be null, which gives null
    // back.
    auto* src = static_cast<const ObjectSource*>(source.get());
    if (!src || !src->node) return nullptr;
    auto ctx = std::make_shared<ContentContext>();
    ctx->file = src->file;
    World::Instance().BeginBuild();
    ContentReader r(src->node, ctx, src->isTemplateRoot ? "object" : "");
    GameObject* go = BuildObject(r, parent, src->doc);
    // Paths start at the new copy, so its references lead into its own tree and not into another
    // instance.
    if (go) Resolve(*ctx, {}, go);
    World::Instance().EndBuild();
    return go;
}

}  // namespace quill
