/*
 * Turns a scene's compact board entry into cell objects. Expand gathers coordinates from "cells"
 * and "map" into one list, reports what it cannot use and goes on with the rest. It then drops
 * out-of-range and repeated coordinates and calls CreateCell for each one left. Template and
 * material are looked up once and shared by all cells.
 */
#include "game/board/BoardExpander.h"

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/BaseHex.h"
#include "game/board/BoardLayout.h"

namespace {
// Three shades of sand, so that no two neighbours share one: (x + y) mod 3 differs across every
// edge of the layout. Content may give each shade ("Materials/Cell/Sand", "...Light", "...Dark").
quill::Material* SandMaterial(int x, int y) {
    static const char* const kShades[3] = {"Materials/Cell/Sand", "Materials/Cell/SandLight", "Materials/Cell/SandDark"};
    // One static material serves every shade that content does not supply, so its address stays
    // valid for all cells that use it.
    static quill::Material fallback = [] {
        quill::Material m;
        m.name = "BoardCell";
        m.color = {0.85f, 0.7f, 0.43f};
        return m;
    }();
    // C++ keeps the sign of a remainder, so the second step brings it back to 0..2: a sum of -4
    // gives -1, then 2, while a sum of 4 gives 1.
    const int shade = ((x + y) % 3 + 3) % 3;
    if (auto* authored = quill::Resources::TryLoad<quill::Material>(kShades[shade])) return authored;
    return &fallback;
}

std::string PairText(int x, int y) {
    std::string s = "[";
    s += std::to_string(x);
    s += ", ";
    s += std::to_string(y);
    s += "]";
    return s;
}
}  // namespace

// Returns null only when the template cannot be instantiated. With a template, `material` is not
// used, since the looks come from the template.
quill::GameObject* BoardExpander::CreateCell(quill::GameObject* board, int x, int y,
                                             const quill::Template* cellTemplate, quill::Material* material) {
    const std::string name = "Hex_" + std::to_string(x) + "_" + std::to_string(y);
    quill::Transform* parent = board->transform();
    quill::GameObject* cell = nullptr;
    if (cellTemplate) {
        cell = quill::Instantiate(cellTemplate, parent);
        if (!cell) return nullptr;
        cell->SetName(name);
    } else {
        cell = quill::GameObject::Create(name, parent);
    }
    // The height comes from the board object, so a raised board raises its cells. Cell (2, 3) gets
    // Z = 3 - 0.5·2 = 2.
    cell->transform()->SetPosition(BoardLayout::CellPosition(x, y, parent->position().y));
    // A template may bring its own BaseHex; a second one on the same object would split the cell's
    // state.
    if (!cell->GetComponent<BaseHex>()) cell->AddComponent<BaseHex>();
    if (!cellTemplate) {
        quill::GameObject* body = quill::GameObject::Create("BaseChild", cell->transform());
        auto* renderer = body->AddComponent<quill::MeshRenderer>();
        renderer->mesh = quill::Mesh::HexPrism();
        renderer->SetSharedMaterial(material ? material : SandMaterial(x, y));
    }
    return cell;
}

void BoardExpander::Expand(const quill::ContentReader& r, quill::GameObject* parent) {
    std::vector<std::pair<int, int>> cells;
    if (r.Has("cells")) {
        const nlohmann::json& list = r.node()->at("cells");
        if (!list.is_array()) {
            r.Problem("cells", list.dump(), "a list of [x, y] pairs");
        } else {
            for (const nlohmann::json& c : list) {
                // Shape and number kind are checked before reading, because get<int> would throw
                // on text and cut 1.5 down to 1.
                if (!c.is_array() || c.size() != 2 || !c[0].is_number_integer() ||
                    !c[1].is_number_integer()) {
                    r.Problem("cells", c.dump(), "a pair of whole numbers [x, y]");
                    continue;
                }
                cells.emplace_back(c[0].get<int>(), c[1].get<int>());
            }
        }
    }

    if (r.Has("map")) {
        // The origin stays (0, 0) when it is absent or malformed; in the second case the map is
        // still read after the report.
        int ox = 0, oy = 0;
        if (r.Has("origin")) {
            std::vector<int> origin = r.GetIntList("origin");
            if (origin.size() == 2) {
                ox = origin[0];
                oy = origin[1];
            } else {
                r.Problem("origin", "?", "a pair of whole numbers [x, y]");
            }
        }
        std::vector<BoardLayout::Mark> marks;
        std::string error;
        // A misplaced character rejects the whole map, including marks already read, while entries
        // from "cells" are kept.
        if (!BoardLayout::ParseMap(r.GetStringList("map"), ox, oy, marks, error)) {
            r.Problem("map", error, "cells at even character columns, on every other line of their column");
        } else {
            for (const auto& m : marks) {
                // ParseMap accepts any non-space character as a mark; the restriction to '.' is
                // made here, and a wrong one costs only its own cell.
                if (m.mark != '.') {
                    std::string shown = "'";
                    shown += m.mark;
                    shown += "' on line ";
                    // Lines are counted from 0 in the mark but from 1 in the message.
                    shown += std::to_string(m.line + 1);
                    r.Problem("map", shown, "'.' for a cell or a space");
                    continue;
                }
                cells.emplace_back(m.x, m.y);
            }
        }
    }
    if (!r.Has("cells") && !r.Has("map"))
        r.Problem("cells", "none", "\"cells\" or \"map\" with the board's cells");

    const quill::Template* tpl = r.Has("template") ? r.GetAsset<quill::Template>("template") : nullptr;
    quill::Material* material = r.Has("material") ? r.GetAsset<quill::Material>("material") : nullptr;

    std::set<std::pair<int, int>> made;
    for (const auto& [x, y] : cells) {
        // Keys are x·10000 + y, unique only while |y| stays below 5000.
        if (y <= -5000 || y >= 5000) {
            r.Problem("cells", PairText(x, y), "y between -4999 and 4999");
            continue;
        }
        // The set spans both sources, so a cell given in "cells" and drawn again in "map" is
        // reported and created once.
        if (!made.insert({x, y}).second) {
            r.Problem("cells", PairText(x, y), "each cell once");
            continue;
        }
        CreateCell(parent, x, y, tpl, material);
    }
}
