#pragma once
// Where cells sit in the world and how a board drawn as text maps to cell coordinates.
//
// Cell (x, y) stands at X = 0.8655·x, Z = y − 0.5·x: columns run left to right, and each column
// sits half a cell lower than the one to its left. A text map draws that from above: every two
// characters to the right is one column, every line up is half a cell, so the cells of one line
// are four characters apart and neighbouring lines interleave:
//
//     .   .          line 3
//       .   .        line 2
//     .   .          line 1
//       .            line 0 (bottom)
//
// The bottom-left character position (line 0, column 0) is the cell `origin`.
#include <string>
#include <vector>

#include "engine/core/Math.h"

class BoardLayout {
public:
    /// A non-space character of a map, with the cell it marks.
    struct Mark {
        int x = 0, y = 0;
        char mark = '.';
        int line = 0;    // index in the given lines, top line 0
        int column = 0;  // character index in that line
    };

    /// Reads every non-space character as a cell mark. False with `error` set when a mark sits
    /// where no cell can be (odd column, or a line of the wrong parity for its column).
    static bool ParseMap(const std::vector<std::string>& lines, int originX, int originY,
                         std::vector<Mark>& out, std::string& error);
    /// The world position of cell (x, y) on a board whose plane is at height `height`.
    static quill::Vector3 CellPosition(int x, int y, float height = 0);
    /// The coordinate rule: x from X, then y from the rounded x and Z (halves to even). A point
    /// past any board reads as a cell without a key (HasKey false).
    static void PointOf(quill::Vector3 worldPosition, int& x, int& y);
    /// Cells a content file may name: far past any board, and well inside what Key tells apart.
    static constexpr int kMaxContentCoordinate = 999;
    /// Coordinates Key gives a key of their own; no cell stands outside them.
    static bool HasKey(int x, int y) { return x >= -kKeyLimit && x <= kKeyLimit && y >= -kKeyLimit && y <= kKeyLimit; }
    static int Key(int x, int y) { return x * 10000 + y; }

private:
    static constexpr int kKeyLimit = 4999;
};
