/*
 * Turns a text map from a scene entry into terrain objects under a parent. The legend and origin
 * are read first, then BoardLayout parses the map into marks, and each mark that has a template
 * becomes one named, placed copy. Problems are reported through the reader: a missing or
 * unparsable map places nothing, while a bad legend key or mark loses only itself.
 */
#include "game/board/TerrainExpander.h"

#include <map>
#include <string>
#include <vector>

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/board/BoardLayout.h"

namespace {
// Cuts the first "(Clone)" out, so "Rock(Clone)" gives "Rock"; other names come back unchanged.
std::string WithoutClone(std::string name) {
    const std::string clone = "(Clone)";
    if (size_t at = name.find(clone); at != std::string::npos) name.erase(at, clone.size());
    return name;
}
}  // namespace

void TerrainExpander::Expand(const quill::ContentReader& r, quill::GameObject* parent) {
    std::map<char, std::string> legend{
        {'#', "Terrain/Rock"}, {'~', "Terrain/Sea"}, {'^', "Terrain/Spike"}, {'T', "Terrain/Tree"}};
    if (r.Has("legend")) {
        quill::ContentReader l = r.Child("legend");
        if (!l.IsObject()) {
            r.Problem("legend", "?", "an object mapping one character to a template path");
        } else {
            for (const std::string& key : l.Keys()) {
                if (key.size() != 1 || key[0] == ' ' || key[0] == '.') {
                    l.Problem(key.c_str(), key, "a single character other than '.' or a space");
                    continue;
                }
                // Adds a character or replaces a default one; defaults that the entry doesn't
                // mention stay in force.
                legend[key[0]] = l.GetString(key.c_str());
            }
        }
    }

    int ox = 0, oy = 0;
    if (r.Has("origin")) {
        std::vector<int> origin = r.GetIntList("origin");
        if (origin.size() == 2) {
            ox = origin[0];
            oy = origin[1];
        } else {
            // The origin stays at 0, 0 and the map is still placed.
            r.Problem("origin", "?", "a pair of whole numbers [x, y]");
        }
    }
    if (!r.Has("map")) {
        r.Problem("map", "none", "the terrain drawn as a board map");
        return;
    }
    std::vector<BoardLayout::Mark> marks;
    std::string error;
    if (!BoardLayout::ParseMap(r.GetStringList("map"), ox, oy, marks, error)) {
        r.Problem("map", error, "marks at even character columns, on every other line of their column");
        return;
    }

    quill::Transform* into = parent->transform();
    // Every object takes the parent's height, since the map only gives x and y.
    const float height = into->position().y;
    for (const auto& m : marks) {
        if (m.mark == '.') continue;
        auto it = legend.find(m.mark);
        if (it == legend.end()) {
            std::string shown = "'";
            shown += m.mark;
            shown += "' on line " + std::to_string(m.line + 1);
            r.Problem("map", shown, "'.', a space or a character of the legend");
            continue;
        }
        auto* tpl = quill::Resources::Load<quill::Template>(it->second);
        if (!tpl) {
            r.Problem("legend", it->second, "the path of a terrain template");
            continue;
        }
        quill::GameObject* go = quill::Instantiate(tpl, into);
        if (!go) continue;
        // A copy of "Rock" at x 2, y -1 is named "Rock_2_-1".
        go->SetName(WithoutClone(go->name()) + "_" + std::to_string(m.x) + "_" + std::to_string(m.y));
        go->transform()->SetPosition(BoardLayout::CellPosition(m.x, m.y, height));
    }
}
