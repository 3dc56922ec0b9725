#pragma once
// The geometry of the action shapes: which cells a shape reaches from a cell in a direction,
// in which order, which of them take the effect, and which cell the time points are given.
// Attack, heal and state methods all walk the board through here.
#include <vector>

#include "game/actions/ActionMethod.h"
#include "game/foundations/Enums.h"

class IUnit;

class AreaShape {
public:
    AreaShape() = delete;

    struct Hit {
        BaseHex* cell;
        HexDir dir;  // the direction the effect comes from (flank cells have their own)
    };
    struct Result {
        HexList list;               // what the method returns
        std::vector<Hit> hits;      // the cells that take the effect, in order
        BaseHex* before = nullptr;  // cell given to the time point before the effect
        BaseHex* after = nullptr;   // and after it
    };

    /// The reach of the walking shapes: 1 to 10.
    static int ClampReach(int distance);
    /// The neighbour of `from` in `dir`; null off the board.
    static BaseHex* Step(BaseHex* from, HexDir dir);
    /// The cell `steps` steps along `dir`, or null when the board ends first; `last` is the
    /// last cell that exists on the way (`from` when not even the first step does).
    static BaseHex* Walk(BaseHex* from, HexDir dir, int steps, BaseHex*& last);

    static Result Single(BaseHex* selfBase, HexDir dir, int distance);
    static Result Sweep(BaseHex* selfBase, HexDir dir, int distance);
    static Result Impale(BaseHex* selfBase, HexDir dir, int distance);
    /// The first fight target along the line; the list ends with it, or repeats the last cell
    /// walked when there is none.
    static Result Line(BaseHex* selfBase, HexDir dir, int distance);
    static Result Flank(BaseHex* selfBase, HexDir dir, int distance);
    /// Cells at exactly `distance` steps, counting through every cell, except those of `self`.
    static Result Annulus(BaseHex* selfBase, int distance, const IUnit* self);
    static Result Circle(BaseHex* selfBase, int distance, const IUnit* self);
    static Result SolidCircle(BaseHex* selfBase, int distance, const IUnit* self);
    static Result Self(BaseHex* selfBase);
    /// Giant shapes: element 0 of the stand cells is the origin; `headType` is Left or Right.
    static Result Trapezoid(const HexList& selfBaseArray, HexDir dir, HexDir headType, int distance);
    static Result Semicircle(const HexList& selfBaseArray, HexDir dir, int distance, const IUnit* giant);
};
