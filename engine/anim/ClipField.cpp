/*
 * Turns a clip field into a pointer: an asset lookup for a path, or a clip built on the spot and
 * owned by the caller's list.
 */
#include "engine/anim/ClipField.h"

#include "engine/anim/AnimationClip.h"
#include "engine/assets/ContentReader.h"

namespace quill {

const AnimationClip* ReadClipField(const ContentReader& r, const char* key,
                                   std::vector<std::unique_ptr<AnimationClip>>& owned) {
    if (!r.Has(key)) return nullptr;
    if (r.IsObject(key)) {
        auto clip = std::make_unique<AnimationClip>();
        clip->path = r.file();
        clip->name = r.where();
        if (!clip->Deserialize(r.Child(key))) return nullptr;
        // Each clip has its own heap allocation, so the returned pointer stays valid when the list
        // grows.
        owned.push_back(std::move(clip));
        return owned.back().get();
    }
    return r.GetAsset<AnimationClip>(key);
}

std::string Quoted(const std::string& text) {
    // Built by appending: the operator+ chain trips a false overlap warning in optimised builds.
    std::string q;
    q.reserve(text.size() + 2);
    q += '"';
    q += text;
    q += '"';
    return q;
}

}  // namespace quill
