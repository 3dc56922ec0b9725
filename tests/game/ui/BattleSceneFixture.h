#pragma once
// A battle scene of the game's own content played headless: three enemies and a giant around
// the hero, with the battle interface, on the fixed clock.
#include <string>
#include <vector>

#include "game/enemies/IEnemy.h"
#include "tests/game/ShippedContentTest.h"

namespace quill::test {

class BattleScene : public ShippedContentTest {
protected:
    /// Loads the scene and runs it to the first planning phase; false if it never comes.
    bool StartBattle(const std::string& scene = "TestOverlayScene");
    /// The living enemies, in the manager's order.
    static std::vector<IEnemy*> Enemies();
    /// Log lines of one type.
    std::vector<std::string> Lines(LogType type) const;
};

}  // namespace quill::test
