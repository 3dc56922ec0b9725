#pragma once
// The board of a battle scene: collects the cell objects placed under it, gives each its
// coordinates, links neighbours, and answers coordinate lookups and free-cell searches.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/board/BaseHex.h"

class ISurface;
namespace quill {
class Material;
class Transform;
}  // namespace quill

class ChessboardManager : public quill::Component {
public:
    /// One entry of the cell table.
    struct HexStruct {
        quill::Ref<BaseHex> hex;
        int xPoint = 0;
        int yPoint = 0;
        int xyKey = 0;
    };

    /// The board of the loaded scene.
    static inline quill::Ref<ChessboardManager> instanes;

    ChessboardManager();
    ~ChessboardManager() override;

    // Colouring materials; each has a plain colour of its own until the scene sets one.
    quill::Material* cyanMat = nullptr;
    quill::Material* whiteMat = nullptr;
    quill::Material* redMat = nullptr;
    quill::Material* pinkMat = nullptr;
    quill::Material* greenMat = nullptr;
    quill::Material* blackMat = nullptr;
    quill::Material* yellowMat = nullptr;
    quill::Material* BrownMat = nullptr;
    quill::Material* BlueMat = nullptr;
    /// The material a colouring is shown with; null for None (the cell's own).
    quill::Material* TintageMaterial(BaseTintage t) const;

    quill::Ref<BaseHex> orderHex;  // the destination the hero's route line points to
    quill::Ref<BaseHex> goldHex;   // the gold the route line points to where gold comes first
    quill::Ref<quill::Transform> ObjParent;
    std::vector<ISurface*> turnEnterSurfacsList;

    /// Debug drawing: each cell shows its "x,y" (this board, or every board of the run).
    bool showCoordinates = false;
    static inline bool labelAllBoards = false;

    /// Builds the board; called once at battle start, before anything is placed on it.
    void Init();
    void LabelCells();
    void CollectionChessboard();
    void BuildBaseHexCorrelate();

    /// The cell table in the order the cells were collected.
    const std::vector<HexStruct>& ChessboardData() const { return table_; }
    BaseHex* GetBaseHex(int xPoint, int yPoint) const;
    /// Free cells at a walking distance in [rangeMin, rangeMax]; null when there is none. The
    /// list is the path-finder's shared range result.
    std::vector<BaseHex*>* GetEasyBaseRange(BaseHex* pcBase, int rangeMin, int rangeMax);
    BaseHex* GetOneEasyBaseInRange(BaseHex* pcBase, int rangeMin, int rangeMax);
    void ClearAllOpertionType();
    void RegisterSurface(ISurface* theSurface);
    void AddItemOnBase() {}

    const char* TypeName() const override { return "ChessboardManager"; }
    void Deserialize(const quill::ContentReader& r) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<std::unique_ptr<quill::Material>> ownedMaterials_;
    std::vector<HexStruct> table_;
    std::unordered_map<int, size_t> index_;  // xyKey -> position in table_
};
