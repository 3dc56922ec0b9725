#pragma once
// A real battle scene with the real battle layout, played through the engine's pointer stream:
// each pointer event is pushed and a frame is stepped, as the program's frame loop does.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/render/RenderBackend.h"
#include "game/cards/Card.h"
#include "tests/game/ShippedContentTest.h"

class CardUI;
class CardUIManager;
class SlotUI;
namespace quill {
class Transform;
}

namespace battle_ui_test {

class BattleUiTest : public ShippedContentTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Loads the scene and runs until the player may plan.
    void StartBattle(const std::string& scene = "TestStage1");
    bool Planning() const;

    void Send(quill::PointerEvent::Type type, quill::Vector2 p, int id = 0);
    void Down(quill::Vector2 p, int id = 0) { Send(quill::PointerEvent::Type::Down, p, id); }
    void Move(quill::Vector2 p, int id = 0) { Send(quill::PointerEvent::Type::Move, p, id); }
    void Up(quill::Vector2 p, int id = 0) { Send(quill::PointerEvent::Type::Up, p, id); }
    void Tap(quill::Vector2 p, int id = 0) {
        Down(p, id);
        Up(p, id);
    }
    /// Press at `from`, move there in `steps` frames, release.
    void Drag(quill::Vector2 from, quill::Vector2 to, int steps = 12, int id = 0);
    void Tap(const std::string& canvasPath) { Tap(At(canvasPath)); }

    /// Screen point (pixels, y down) of the centre of an object under "Canvas".
    quill::Vector2 At(const std::string& canvasPath) const;
    static quill::Vector2 At(const quill::Transform* t);

    CardUIManager* Hand() const;
    /// The hand's card objects in hand order.
    std::vector<CardUI*> HandCards() const;
    SlotUI* Slot(int i) const;
    const CardList& SlotCards(int i) const;
    bool ChooserOpen() const;
    /// Card objects alive under "Hand" and "Picking".
    int CardObjectsInHand() const;

    /// Set by a test that provokes an error on purpose; otherwise the log must have none.
    bool errorsExpected = false;
    std::unique_ptr<quill::HeadlessBackend> backend;
};

}  // namespace battle_ui_test
