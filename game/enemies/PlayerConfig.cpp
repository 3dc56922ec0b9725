/*
 * Loads the hero's start cell and facing, reporting values outside the allowed ranges.
 */
#include "game/enemies/PlayerConfig.h"

#include <utility>

#include "engine/assets/ContentReader.h"
#include "game/board/BoardLayout.h"

bool PlayerConfig::Deserialize(const quill::ContentReader& r) {
    x = r.GetInt("x", 0);
    y = r.GetInt("y", 0);
    constexpr int kCell = BoardLayout::kMaxContentCoordinate;
    // An out-of-range coordinate is reported but kept as read; only the direction below is
    // replaced.
    for (auto [key, v] : {std::pair{"x", x}, std::pair{"y", y}})
        if (v < -kCell || v > kCell)
            r.Problem(key, std::to_string(v), "a cell coordinate from -" + std::to_string(kCell) + " to " + std::to_string(kCell));
    theDir = static_cast<HexDir>(r.GetEnum("theDir", static_cast<int>(HexDir::Up),
                                           {{"LeftUp", 1}, {"Up", 2}, {"LeftDown", 3}, {"RightDown", 4},
                                            {"RightUp", 5}, {"Down", 6}}));
    int d = static_cast<int>(theDir);
    // The named directions are numbered 1 to 6, so anything else, such as 0 or 7, is reported and
    // becomes Up.
    if (d < 1 || d > 6) {
        r.Problem("theDir", std::to_string(d), "a board direction (LeftUp, Up, LeftDown, RightDown, RightUp, Down)");
        theDir = HexDir::Up;
    }
    return true;
}
