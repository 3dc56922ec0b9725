#include "game/enemies/PlayerConfig.h"

#include "engine/assets/ContentReader.h"

bool PlayerConfig::Deserialize(const quill::ContentReader& r) {
    x = r.GetInt("x", 0);
    y = r.GetInt("y", 0);
    theDir = static_cast<HexDir>(r.GetEnum("theDir", static_cast<int>(HexDir::Up),
                                           {{"LeftUp", 1}, {"Up", 2}, {"LeftDown", 3}, {"RightDown", 4},
                                            {"RightUp", 5}, {"Down", 6}}));
    int d = static_cast<int>(theDir);
    if (d < 1 || d > 6) {
        r.Problem("theDir", std::to_string(d), "a board direction (LeftUp, Up, LeftDown, RightDown, RightUp, Down)");
        theDir = HexDir::Up;
    }
    return true;
}
