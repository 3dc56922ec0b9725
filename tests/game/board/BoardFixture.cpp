/*
 * Builds a live ChessboardManager from a text map or a coordinate list, and puts fake units and
 * surfaces on it. The map constructor records where each mark stands, builds all cells, and only
 * then places pieces, because those need finished cells. The recorded marks later let tests ask
 * for cells by letter and print cell lists as short strings.
 */
#include "tests/game/board/BoardFixture.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/board/BoardLayout.h"

namespace quill::test {

TestBoard::TestBoard(const std::vector<std::string>& map, int originX, int originY) {
    std::vector<BoardLayout::Mark> marks;
    std::string error;
    // A bad map fails the test but does not stop the constructor; the board is built from whatever
    // marks were parsed.
    if (!BoardLayout::ParseMap(map, originX, originY, marks, error))
        ADD_FAILURE() << "bad test map: " << error;
    std::vector<std::array<int, 2>> cells;
    for (const auto& m : marks) {
        cells.push_back({m.x, m.y});
        marks_[m.mark].push_back({m.x, m.y});
        // '.' is left out of the names, so plain cells print as coordinates.
        if (m.mark != '.') names_[{m.x, m.y}] = m.mark;
    }
    Build(cells);
    for (const auto& m : marks) {
        BaseHex* hex = At(m.x, m.y);
        // '#' sets its stay and pass flags by hand and is a fight target, while '^' keeps the
        // defaults of FakeSurface.
        if (m.mark == '#') {
            FakeSurface* s = PutSurface(hex, -3);
            s->stay = {false, false, false, true};
            s->pass = {false, true, true, true};
            s->fightTarget = true;
        } else if (m.mark == '^') {
            PutSurface(hex, -2);
        } else if (m.mark == 'P') {
            PutUnit(hex, "Player");
        } else if (m.mark == 'E') {
            PutUnit(hex, "Enemy");
        }
    }
}

// No marks are recorded here, so Cell fails for any letter and Names prints coordinates.
TestBoard::TestBoard(const std::vector<std::array<int, 2>>& cells) {
    Build(cells);
}

void TestBoard::Build(const std::vector<std::array<int, 2>>& cells) {
    GameObject* root = GameObject::Create("Chessboard");
    board = root->AddComponent<ChessboardManager>();
    for (const auto& c : cells) {
        GameObject* go =
            GameObject::Create("Hex_" + std::to_string(c[0]) + "_" + std::to_string(c[1]), root->transform());
        go->transform()->SetPosition(BoardLayout::CellPosition(c[0], c[1]));
        go->AddComponent<BaseHex>();
    }
    // Runs last, when every cell is in place under the root with its position set.
    board->Init();
}

// Demands exactly one match; none or several fail the test and give null. Cells accepts any number
// and returns an empty list for an unknown mark.
BaseHex* TestBoard::Cell(char mark) const {
    auto cells = Cells(mark);
    if (cells.size() != 1) {
        ADD_FAILURE() << "map mark '" << mark << "' found " << cells.size() << " times";
        return nullptr;
    }
    return cells[0];
}

std::vector<BaseHex*> TestBoard::Cells(char mark) const {
    std::vector<BaseHex*> out;
    auto it = marks_.find(mark);
    if (it != marks_.end())
        for (const auto& c : it->second) out.push_back(At(c[0], c[1]));
    return out;
}

std::string TestBoard::Names(const std::vector<BaseHex*>& cells) const {
    std::string out;
    for (BaseHex* h : cells) {
        if (!out.empty()) out += ' ';
        // A null cell must not be looked up by its coordinates; it falls through to Coords and
        // prints as "null", giving for example "a 2,1 null".
        auto it = h ? names_.find({h->chessPoint[0], h->chessPoint[1]}) : names_.end();
        out += it != names_.end() ? std::string(1, it->second) : Coords({h});
    }
    return out;
}

FakeUnit* TestBoard::PutUnit(BaseHex* hex, const std::string& tag) {
    GameObject* go = GameObject::Create(tag + "Unit");
    go->SetTag(tag);
    go->transform()->SetPosition(hex->GetStandPosition());
    auto* unit = go->AddComponent<FakeUnit>();
    // The cell has to be told of its unit, as standing at its position does not link the two. The
    // hex must not be null.
    hex->UnitIn = unit;
    return unit;
}

FakeSurface* TestBoard::PutSurface(BaseHex* hex, int walkResponse) {
    GameObject* go = GameObject::Create("Surface");
    go->transform()->SetPosition(hex->GetStandPosition());
    auto* s = go->AddComponent<FakeSurface>();
    // Only the first of the four responses is set by the caller; the other three stay 0.
    s->response = {walkResponse, 0, 0, 0};
    s->SetStandHex(hex);
    return s;
}

std::string Coords(const std::vector<BaseHex*>& cells) {
    std::string out;
    for (BaseHex* h : cells) {
        if (!out.empty()) out += ' ';
        if (!h) {
            out += "null";
            continue;
        }
        out += std::to_string(h->chessPoint[0]) + "," + std::to_string(h->chessPoint[1]);
    }
    return out;
}

}  // namespace quill::test
