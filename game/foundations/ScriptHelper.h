#pragma once
// Direction arithmetic on the hex board and a few small helpers shared by every subsystem.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "game/foundations/Enums.h"

class Card;

namespace quill {
class Component;
class Transform;
}  // namespace quill

class ScriptHelper {
public:
    ScriptHelper() = delete;

    /// Bearing in degrees from +Z to the vector a→b about world up, positive towards +X, in
    /// (-180, 180]; 0 for identical points.
    static float Bearing(quill::Vector3 from, quill::Vector3 to);

    /// Direction from one cell towards another, by 60° windows; None when a position is not a number.
    static HexDir GetBaseDir(const quill::Component* thisBase, const quill::Component* targetBase);
    static HexDir GetBaseDir(quill::Vector3 thisPos, quill::Vector3 targetPos);
    /// Direction only when the bearing lies within 5° of one, else None (cells on the six lines).
    static HexDir GetBaseDirAccurate(const quill::Component* thisBase, const quill::Component* targetBase);
    static HexDir GetBaseDirAccurate(quill::Vector3 thisPos, quill::Vector3 targetPos);

    static void GetFlank(HexDir lookAt, HexDir& left, HexDir& right);
    static HexDir GetReverse(HexDir form);
    /// Direction whose 60° window holds a yaw in [0, 360).
    static HexDir GetApproximate(float angle);
    /// The one or two directions whose 70° windows hold a bearing in (-180, 180].
    static void GetTwoApproximate(float angle, HexDir& dir1, HexDir& dir2);

    static float DistanceSqr(quill::Vector3 ori, quill::Vector3 point);

    /// Highest FCost first; cells of equal cost keep their order. Works on any list of cell
    /// pointers (or Refs) with an `FCost` field.
    template <class HexPtr>
    static void SortByFCost(std::vector<HexPtr>* list) {
        if (!list || list->size() <= 1) return;
        std::vector<HexPtr> input = *list;
        list->clear();
        list->push_back(input[0]);
        for (size_t i = 1; i < input.size(); ++i) {
            auto at = list->end();
            for (auto it = list->begin(); it != list->end(); ++it)
                if ((*it)->FCost < input[i]->FCost) {
                    at = it;
                    break;
                }
            list->insert(at, input[i]);
        }
    }

    template <class Map, class Key, class Value>
    static Value TryGet(const Map* dict, const Key& key, Value Default) {
        if (!dict) return Default;
        auto it = dict->find(key);
        return it == dict->end() ? Default : Value(it->second);
    }

    /// World origin, no rotation, unit scale, then the given active state.
    static void Reset(quill::Transform* tr, bool active);
    /// Attaches to `parent` when given; local origin, no rotation, unit scale, then `active`.
    static void LocalReset(quill::Transform* tr, quill::Transform* parent, bool active);

    // Card lookups, by `id` (defined with the cards, game/cards/CardLookups.cpp).
    /// True when some card of `list` has `oriCard`'s id.
    static bool ContainsCard(const std::vector<std::shared_ptr<Card>>& list, const Card* oriCard);
    /// The card of `list` with `oriCard`'s id and the highest `copy`; the later one on a tie.
    static std::shared_ptr<Card> GetCopy(const std::vector<std::shared_ptr<Card>>& list, const Card* oriCard);
    /// Removes the card GetCopy would return, if any.
    static void RemoveCopy(std::vector<std::shared_ptr<Card>>& list, const Card* oriCard);
};
