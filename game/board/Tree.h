#pragma once
// A tree: it blocks walkers like a rock and stops attacks, but the first hit fells it. The cell
// is free at once; the tree object goes when its fall has played.
#include "game/board/BaseHexSurface.h"

namespace quill {
class PlayableDirector;
}

class Tree : public BaseHexSurface {
public:
    /// The fall; found on the tree object or below it when not set.
    quill::Ref<quill::PlayableDirector> fallDirector;
    bool falling = false;

    using BaseHexSurface::Init;
    void Init() override;
    bool IsFightTarget() override;
    bool CanPass(MoveType useMoveType) override;
    bool CanStayIn(MoveType useMoveType) override;
    int ResponseType(MoveType useMoveType) override;
    void TakeDamage(quill::GameObject* caster, float damage, HexDir targetDir, ZoneType zType) override;
    void TakePush(quill::GameObject* caster, int power, HexDir targetDir, FunctionParams finalCallBack) override;

    const char* TypeName() const override { return "Tree"; }

private:
    quill::Routine Fall(float duration);
};
