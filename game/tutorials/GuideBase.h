#pragma once
// What every training-camp controller shares: a sequence of instruction panels over the battle,
// a full-screen click area that catches taps while a panel waits for one, the short wait before
// a new panel takes a tap, and the game events a step waits on (each taken off again once it
// has fired for its step). The battle itself runs as in any scene.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/foundations/Callbacks.h"

namespace quill {
class GameObject;
class Image;
}  // namespace quill

class CardManager;
class EnemyControl;
class GameBridge;

class GuideBase : public quill::Component, public quill::IPointerClickHandler {
public:
    quill::Ref<quill::Image> clickArea;
    float wait = 0.5f;
    std::array<quill::Ref<quill::GameObject>, 5> guideGo;  // guide1Go ... guide5Go
    FunctionParams clickAction;
    bool active = false;
    bool useClick = false;
    int oriIndex = 0;

    void OnPointerClick(quill::PointerEventData& e) override;
    void Deserialize(const quill::ContentReader& r) override;

    /// The step the tutorial is at (1 = the first); for tests and the log.
    int step() const { return step_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Sets up the first step; called once the battle has been built.
    virtual void Begin() = 0;
    /// Whether this tap counts (Guide3 takes taps on its "ClickArea" only).
    virtual bool TakesTap(const quill::PointerEventData&) const { return true; }

    /// Runs `next` on the next accepted tap.
    void OnTap(std::function<void()> next);
    /// Accepts taps once `wait` has passed.
    void ActivateAfterWait();
    /// Hides panel `from` and shows panel `to` (1-based; 0 shows or hides nothing), clears
    /// `active` and the tap action.
    void Advance(int from, int to);
    void ShowPanel(int n, bool on);
    void HideWholeController();
    void CatchTaps(bool on);
    /// Under the hand and slots, so the player can use them; and back.
    void MoveBehindBottomArea();
    void RestoreDrawingOrder();

    /// Listens to `event` of `owner` for one step: the handler decides, and calls StopListening
    /// when done. An owner that is destroyed takes the listener with it.
    void Listen(quill::Object* owner, FunctionParams& event, std::function<void(const ParamList&)> handler);
    void StopListening();
    /// The enemy that is the second child of "Units" (the hero is the first).
    EnemyControl* WatchedEnemy();
    static GameBridge* Bridge();
    static CardManager* Deck();
    /// Says once in the log that a part of the tutorial is missing; the player goes on.
    void Missing(const std::string& what);

    int step_ = 1;

private:
    FunctionParams* listened_ = nullptr;
    FunctionParams::Handle listenHandle_{};
    quill::Ref<quill::Object> listenedOwner_;
};
