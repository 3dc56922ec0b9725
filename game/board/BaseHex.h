#pragma once
// One cell of the board: its coordinates, its neighbours, the path-finder's scratch costs,
// what stands on it and its stack of colourings.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/board/CellUnit.h"
#include "game/board/HexDirMap.h"
#include "game/board/ISurface.h"
#include "game/foundations/Callbacks.h"
#include "game/foundations/Enums.h"

class ChessboardManager;
class IBuild;
class ItemObj;
namespace quill {
class Material;
class MeshRenderer;
}  // namespace quill
class IUnit;
class StandardState;
namespace quill {
class GameObject;
}

class BaseHex : public quill::Component {
public:
    BaseHex();
    ~BaseHex() override;

    // Path-finder fields. They are not cleared between searches: the next search reads them.
    BaseHex* finderParent = nullptr;
    int GCost = 0;
    int HCost = 0;
    int FCost = 0;
    // Read by every search for each cell it finds, so it sits with the costs.
    std::array<int, 2> chessPoint{0, 0};

private:
    friend class HexFinder;
    friend uint32_t FinderSlotOf(const BaseHex* hex);
    // Signs of the path-finder, valid for the turn whose number they hold. Whether a search has
    // found the cell is kept in the finder's own table at `finderSlot_`, where a search tests
    // every neighbour without loading it; the signs, the surface and the unit are read for
    // the cells found first, so they sit together.
    uint32_t finderSlot_;
    uint64_t leaveSign_ = 0;
    uint64_t enterSign_ = 0;

public:
    // What stands on the cell. The cell owns none of them.
    ISurface* SurfaceIn = nullptr;
    CellUnit UnitIn;
    IBuild* BuildIn = nullptr;
    std::vector<std::shared_ptr<ItemObj>> ItemsIn;

private:
    HexDirMap dirDict_;

public:

    BaseType baseType = BaseType::None;
    ObjType objType = ObjType::None;
    /// Shows the colouring; found under the cell when it starts, may be absent.
    quill::Ref<quill::MeshRenderer> hexRender;
    quill::Ref<ChessboardManager> parentManager;
    /// The renderer's own material, remembered when the cell starts.
    quill::Material* oriMat = nullptr;
    quill::Vector3 yOffest{0, 0.2f, 0};

    void Init(ChessboardManager* parent, int xPoint, int yPoint);
    void Init(ChessboardManager* parent, int xPoint, int yPoint, BaseType theBaseType, ObjType theObjType);
    void ResetFinderValue() {
        FCost = 0;
        GCost = 0;
        HCost = 0;
        finderParent = nullptr;
    }
    quill::Vector3 GetStandPosition() const;

    /// Existing neighbours, in the order they were linked.
    const HexDirMap& dirDict() const { return dirDict_; }
    void SetCorrelate(const HexDirMap& correlate);

    // Colourings; the top of the stack is shown.
    void PushTintage(BaseTintage t);
    void PopTintage();
    BaseTintage PeetTintage() const { return tintageStack.empty() ? BaseTintage::None : tintageStack.back(); }
    void ClearTintage();
    const std::vector<BaseTintage>& TintageStack() const { return tintageStack; }
    /// The colouring shown last (None: the cell's own material).
    BaseTintage ShownTintage() const { return shown_; }

    bool IsCanPass(MoveType useMoveType) const { return !SurfaceIn || SurfaceIn->CanPass(useMoveType); }
    bool IsEasyBase(MoveType useMoveType) const {
        if (UnitIn.HasUnit() || BuildIn || !ItemsIn.empty()) return false;
        return !SurfaceIn || SurfaceIn->ResponseType(useMoveType) >= 0;
    }
    bool IsHarmful(MoveType useMoveType) const { return SurfaceIn && SurfaceIn->ResponseType(useMoveType) < 0; }
    int GetRespone(MoveType useMoveType) const { return SurfaceIn ? SurfaceIn->ResponseType(useMoveType) : 0; }
    bool CanStayin(MoveType useMoveType) const;
    bool HasAICharacter() const;
    bool HasPlayer() const;
    bool HasFightTarget() const;

    bool GetHexCorrelate(const BaseHex* targetHex, HexDir& correlate) const;
    HexDir GetHexCorrelate(const BaseHex* targetHex) const;
    /// The neighbours a walker could step onto. The list is this cell's own and the next call
    /// overwrites it.
    std::vector<BaseHex*>& GetSurroundEasyBaseList();
    /// Orders cells by HCost: negative, zero or positive.
    int CompareTo(const BaseHex& other) const { return HCost < other.HCost ? -1 : (HCost > other.HCost ? 1 : 0); }

    // Cell events, effect routing and items (defined in BaseHexEvents.cpp). A missing unit makes
    // every notification do nothing, not even call back.
    void OnRoundBegin(IUnit* unit, FunctionParams finishCallBack);
    void OnEnterBase(IUnit* unit, FunctionParams finishCallBack);
    void OnPassBase(IUnit* unit, FunctionParams finishCallBack);
    void OnHold(IUnit* unit, FunctionParams finishCallBack);
    void OnLeaveBase(IUnit* unit, FunctionParams finishCallBack);
    void OnDeadInBase(IUnit* unit, const std::vector<std::shared_ptr<ItemObj>>& objList);
    void PickUpThisBase(IUnit* unit);
    void TakeDamage(quill::GameObject* attacker, IUnit* theUnit, float damage, HexDir targetDir, ZoneType zType);
    void TakeHeal(quill::GameObject* attacker, IUnit* theUnit, float heal, HexDir targetDir, ZoneType zType);
    void TakeState(quill::GameObject* attacker, IUnit* casterUnit, StandardState* theState, HexDir targetDir,
                   ZoneType zType);
    void TakePushPower(quill::GameObject* attacker, IUnit* theUnit, int power, HexDir dir,
                       FunctionParams finishCallBack);
    void AddItemObj(const std::shared_ptr<ItemObj>& obj);
    void AddItemObj(const std::vector<std::shared_ptr<ItemObj>>& objList);
    void ResetItemModel();

    const char* TypeName() const override { return "BaseHex"; }
    void Deserialize(const quill::ContentReader& r) override;

protected:
    void Start() override;

private:
    void PickUpItem(const std::shared_ptr<ItemObj>& obj, IUnit* unit);
    void Show(BaseTintage t);

    std::vector<BaseHex*> linkedBy_;  // cells whose neighbour table holds this one
    std::vector<BaseHex*> tempList;
    std::vector<BaseTintage> tintageStack;
    BaseTintage shown_ = BaseTintage::None;

};
