#pragma once
// Places terrain objects over the cells of a board drawn as a text map, in a scene:
//
//   "expand": { "type": "HexTerrain", "origin": [0, 0], "map": ["#   .", "  ~  "] }
//
// The map reads like a board map (BoardLayout.h). '#' rock, '~' sea, '^' spike and 'T' tree
// are copies of "Terrain/Rock", "Terrain/Sea", "Terrain/Spike" and "Terrain/Tree" (a "legend"
// object maps characters to other templates), '.' is a plain cell and places nothing. Each
// object is named "<template>_<x>_<y>" and stands where cell (x, y) stands, so it finds that
// cell when the battle starts.
namespace quill {
class ContentReader;
class GameObject;
}  // namespace quill

class TerrainExpander {
public:
    TerrainExpander() = delete;
    static constexpr const char* TypeName = "HexTerrain";
    static void Expand(const quill::ContentReader& entry, quill::GameObject* parent);
};
