#pragma once
// Expands a board written compactly in a scene into cell objects under the board object:
//
//   "expand": { "type": "HexBoard", "cells": [[0, 0], [1, 0]] }
//   "expand": { "type": "HexBoard", "origin": [0, 0], "map": [".   .", "  .  "] }
//
// Each cell is named "Hex_<x>_<y>", stands where the coordinate rule puts (x, y), carries a
// BaseHex and, unless a "template" gives its looks, a child "BaseChild" with a hex-prism
// renderer that shows the cell's colouring. docs/content.md describes the fields.
namespace quill {
class ContentReader;
class GameObject;
class Material;
class Template;
}  // namespace quill

class BoardExpander {
public:
    BoardExpander() = delete;
    static constexpr const char* TypeName = "HexBoard";
    static void Expand(const quill::ContentReader& entry, quill::GameObject* parent);
    /// Creates one cell object under `board`: from `cellTemplate` when given, else a plain cell
    /// drawn with `material` (a sand colour when null).
    static quill::GameObject* CreateCell(quill::GameObject* board, int x, int y,
                                         const quill::Template* cellTemplate, quill::Material* material);
};
