/*
 * Places an attack's effect object, plays it and returns how long the show takes. The shape
 * decides the spot: the struck cell, the last flank cell, the attacker's own cell, or a flight
 * from the attacker to the end of a line. When something needed is missing, the result is
 * DefaultWait and nothing is played.
 */
#include "game/actions/AtkShow.h"

#include "engine/anim/PlayableDirector.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/board/BaseHex.h"
#include "game/foundations/Debuger.h"
#include "game/foundations/Global.h"
#include "game/units/BoardUnit.h"

float AtkShow::Show(bool isNoRotation, quill::GameObject* shower, quill::Quaternion rotation,
                    quill::GameObject* showObj, quill::Animator* showerAm, BaseHex* selfBase, ZoneType zType,
                    const HexList& targets) {
    if (!shower || !showObj || !showerAm || !selfBase) return DefaultWait;
    switch (zType) {
        case ZoneType::Single:
        case ZoneType::Sweep:
            return ShowOnTarget(isNoRotation, rotation, showObj, showerAm, selfBase, targets);
        case ZoneType::Flank: {
            // The right flank is the last cell of the shape.
            if (targets.empty() || !targets.back()) return DefaultWait;
            Place(showObj, targets.back()->GetStandPosition(), isNoRotation, rotation);
            return Play(showObj, showerAm);
        }
        case ZoneType::Line:
            return ShowLine(isNoRotation, rotation, showObj, showerAm, selfBase, targets);
        case ZoneType::Self:
        case ZoneType::Forward:
        case ZoneType::Backward:
            return DefaultWait;
        // These shapes play on the attacker's own cell and never look at the targets, so an empty
        // list still gets a show.
        case ZoneType::Impale:
        case ZoneType::Radiate:
        case ZoneType::Circle:
        case ZoneType::Annulus:
        case ZoneType::Trapezoid:
        case ZoneType::Semicircle:
        case ZoneType::SolidCircle:
            Place(showObj, selfBase->GetStandPosition(), isNoRotation, rotation);
            return Play(showObj, showerAm);
        default:
            return DefaultWait;
    }
}

float AtkShow::ShowOnTarget(bool isNoRotation, quill::Quaternion rotation, quill::GameObject* showObj,
                            quill::Animator* showerAm, BaseHex* selfBase, const HexList& targets) const {
    // An empty list and a null first cell differ: the first gives up, the second still plays in
    // front of the attacker.
    if (targets.empty()) return DefaultWait;
    quill::Vector3 at;
    if (BaseHex* first = targets.front()) {
        at = first->GetStandPosition();
    } else {
        // The struck cell is off the board: strike the air one step ahead of the attacker.
        HexDir facing = HexDir::None;
        // The facing comes from the body's transform, not from the rotation argument, and stays
        // None when the cell holds no BoardUnit with a body.
        auto* unit = dynamic_cast<BoardUnit*>(selfBase->UnitIn.Get());
        if (unit && unit->bodyTr) facing = Global::GetGlobalDir(unit->bodyTr->rotation());
        at = selfBase->GetStandPosition() + Global::GetV3FormDir(facing, 1);
    }
    Place(showObj, at, isNoRotation, rotation);
    return Play(showObj, showerAm);
}

float AtkShow::ShowLine(bool isNoRotation, quill::Quaternion rotation, quill::GameObject* showObj,
                        quill::Animator* showerAm, BaseHex* selfBase, const HexList& targets) const {
    if (targets.empty() || !targets.back()) return DefaultWait;
    BaseHex* last = targets.back();
    // A line that ends on the attacker's own cell leaves no distance to fly.
    if (last == selfBase) {
        Debuger::Log("线性的演出播放没有目标格子");
        return DefaultWait;
    }
    quill::PlayableDirector* director = Director(showObj);
    const auto* flight = dynamic_cast<const quill::TimelineAsset*>(Reserve1);
    const auto* impact = dynamic_cast<const quill::TimelineAsset*>(Reserve2);
    // Read once at launch. The arrival and the returned wait both use this value, so they agree
    // even if the target leaves its cell during the flight.
    const bool hit = last->UnitIn.HasUnit();

    const quill::Vector3 from = selfBase->GetStandPosition();
    const quill::Vector3 to = last->GetStandPosition();
    // No speed means no flight: the stone is simply there, so the wait can never run away.
    const float flightTime = value1 > 0 ? quill::Vector3::Distance(from, to) / value1 : 0.0f;

    Place(showObj, from, isNoRotation, rotation);
    quill::Transform* tr = showObj->transform();
    // Ends a movement still running on this object before a new one starts; SetTarget below ties
    // the flight to the same transform.
    quill::Tweens::Kill(tr);
    // The arrival can run long after this function has returned, so it holds a Ref it can test
    // instead of the raw pointer.
    quill::Ref<quill::PlayableDirector> player(director);
    auto arrive = [player, impact, hit] {
        if (!hit || !impact || !player) return;
        player->Stop();
        player->SetPlayableAsset(impact);
        // The impact repeats after arrival, while the wait returned below counts a single pass.
        player->wrapMode = quill::PlayableDirector::WrapMode::Loop;
        // A new timeline starts with its own track mutes.
        FollowSoundSetting(player.Get());
        player->Play();
    };
    // Without a director the object still flies and the wait is still returned; only the timelines
    // are missing.
    if (director) {
        director->Stop();
        if (flight) director->SetPlayableAsset(flight);
        director->wrapMode = quill::PlayableDirector::WrapMode::None;
        FollowSoundSetting(director);
        director->Play();
    }
    FireTrigger(showerAm);
    // With no flight time the object is set on the target and the arrival runs at once, so both
    // branches end in the same state.
    if (flightTime > 0) {
        quill::Tweens::Move(tr, to, flightTime).SetEase(quill::Ease::Linear).SetTarget(tr).OnComplete(arrive);
    } else {
        tr->SetPosition(to);
        arrive();
    }
    // A distance of 6 at value1 3 flies for 2; an impact lasting 1.5 makes the wait 3.5, and a
    // miss leaves it at 2.
    return flightTime + (hit && impact ? static_cast<float>(impact->duration) : 0.0f);
}
