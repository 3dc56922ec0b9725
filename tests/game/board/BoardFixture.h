#pragma once
// Boards for tests, drawn as text maps (the layout of BoardLayout.h):
//
//     .   .        '.' a plain cell        '#' rock: walkers blocked (−3), only Through stays
//       .   .      '^' spike: −2 for walkers  'P' the hero on a plain cell
//     .   .        'E' an enemy on a plain cell; any other character labels a plain cell
//
// A cell one line up and two characters right is RightUp; one line down and two right is
// RightDown; two lines up is Up.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/board/BaseHex.h"
#include "game/board/ChessboardManager.h"
#include "game/board/ISurface.h"
#include "game/units/IUnit.h"

namespace quill::test {

/// A unit that is nothing but its tag.
class FakeUnit : public Component, public IUnit {
public:
    bool IsTag(const std::string& tag) override { return gameObject()->CompareTag(tag); }
};

/// A surface with answers set per move type.
class FakeSurface : public Component, public ISurface {
public:
    std::array<int, 4> response{0, 0, 0, 0};
    std::array<bool, 4> stay{true, true, true, true};
    std::array<bool, 4> pass{true, true, true, true};
    bool fightTarget = false;
    BaseHex* standHex = nullptr;

    void SetStandHex(BaseHex* hex) override {
        standHex = hex;
        hex->SurfaceIn = this;
    }
    GameObject* GetSceneObject() override { return gameObject(); }
    bool IsFightTarget() override { return fightTarget; }
    bool CanPass(MoveType m) override { return pass[static_cast<int>(m)]; }
    bool CanStayIn(MoveType m) override { return stay[static_cast<int>(m)]; }
    int ResponseType(MoveType m) override { return response[static_cast<int>(m)]; }
};

class TestBoard {
public:
    /// Builds the cells under a new board object and runs its Init.
    explicit TestBoard(const std::vector<std::string>& map, int originX = 0, int originY = 0);
    /// Cells at the given coordinates, in this order, then Init.
    explicit TestBoard(const std::vector<std::array<int, 2>>& cells);

    ChessboardManager* board = nullptr;
    BaseHex* At(int x, int y) const { return board->GetBaseHex(x, y); }
    /// The cell marked with `mark`; the test fails when there is not exactly one.
    BaseHex* Cell(char mark) const;
    std::vector<BaseHex*> Cells(char mark) const;

    /// The map marks of the cells, space-separated; unmarked cells ('.') as their coordinates.
    std::string Names(const std::vector<BaseHex*>& cells) const;

    /// A unit object tagged `tag` standing on `hex`.
    FakeUnit* PutUnit(BaseHex* hex, const std::string& tag);
    /// A surface on `hex` answering `walkResponse` for walkers and 0 for other move types.
    FakeSurface* PutSurface(BaseHex* hex, int walkResponse);

private:
    void Build(const std::vector<std::array<int, 2>>& cells);
    std::map<char, std::vector<std::array<int, 2>>> marks_;
    std::map<std::array<int, 2>, char> names_;
};

/// Cell coordinates as text, "x,y x,y ...", for readable comparisons of routes and ranges.
std::string Coords(const std::vector<BaseHex*>& cells);

}  // namespace quill::test
