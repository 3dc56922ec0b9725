/*
 * Turns the cell objects under the board into a table that can be searched by coordinates. Init
 * drives it: CollectionChessboard fills table_ and index_ from the cells' positions, then
 * BuildBaseHexCorrelate uses GetBaseHex to link each cell with its neighbours, so the order of the
 * two matters. Lookups, free-cell searches and RegisterSurface depend on that table and find
 * nothing before it is built. The colouring materials are separate: the constructor gives each one
 * a value, and Deserialize replaces those the scene sets.
 */
#include "game/board/ChessboardManager.h"

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "game/board/BoardLayout.h"
#include "game/board/HexFinder.h"
#include "game/foundations/Debuger.h"

namespace {
// One row per material. The name is both the key in the scene file and the name of a material made
// here, and the member pointer lets the constructor and Deserialize fill all fields with one loop.
struct MaterialField {
    const char* name;
    const char* asset;
    quill::Material* ChessboardManager::*field;
    quill::Color color;
};
// Each colouring has its own look in content ("Materials/Cell/<name>"); these colours stand in
// where the content has none. Light and dark values stay apart for colour-blind players.
constexpr const char* kStripes = "Materials/Hatch.png";
const MaterialField kMaterials[] = {
    {"cyanMat", "Materials/Cell/Cyan", &ChessboardManager::cyanMat, {0.24f, 0.78f, 0.88f}},
    {"whiteMat", "Materials/Cell/White", &ChessboardManager::whiteMat, {0.96f, 0.95f, 0.9f}},
    {"redMat", "Materials/Cell/Red", &ChessboardManager::redMat, {0.78f, 0.22f, 0.16f}},
    {"pinkMat", "Materials/Cell/Pink", &ChessboardManager::pinkMat, {0.9f, 0.54f, 0.77f}},
    {"greenMat", "Materials/Cell/Green", &ChessboardManager::greenMat, {0.37f, 0.75f, 0.42f}},
    {"blackMat", "Materials/Cell/Black", &ChessboardManager::blackMat, {0.16f, 0.16f, 0.16f}},
    {"yellowMat", "Materials/Cell/Yellow", &ChessboardManager::yellowMat, {0.94f, 0.75f, 0.25f}},
    {"BrownMat", "Materials/Cell/Brown", &ChessboardManager::BrownMat, {0.54f, 0.35f, 0.17f}},
    {"BlueMat", "Materials/Cell/Blue", &ChessboardManager::BlueMat, {0.18f, 0.42f, 0.84f}},
};
}  // namespace

ChessboardManager::ChessboardManager() {
    for (const auto& m : kMaterials) {
        if (auto* authored = quill::Resources::TryLoad<quill::Material>(m.asset)) {
            this->*m.field = authored;
            continue;
        }
        auto mat = std::make_unique<quill::Material>();
        mat->name = m.name;
        mat->color = m.color;
        // The field points at the material, not at its slot in ownedMaterials_, so it stays valid
        // when that vector grows.
        this->*m.field = mat.get();
        ownedMaterials_.push_back(std::move(mat));
    }
    // Cells an enemy strikes are striped as well as coloured: colour alone is lost on some eyes.
    redMat->texture = kStripes;
    pinkMat->texture = kStripes;
}

// Defined here because the header only declares quill::Material, and destroying the owned
// materials needs the full type.
ChessboardManager::~ChessboardManager() = default;

quill::Material* ChessboardManager::TintageMaterial(BaseTintage t) const {
    switch (t) {
        case BaseTintage::EnemyAttack:
            return redMat;
        case BaseTintage::EnemyRoute:
            return whiteMat;
        case BaseTintage::EnemySkill:
            return pinkMat;
        case BaseTintage::PlayerDemonstrate:
            return cyanMat;
        // Null tells the caller to leave the cell in its own material.
        default:
            return nullptr;
    }
}

void ChessboardManager::Awake() {
    instanes = this;
}

void ChessboardManager::OnDestroy() {
    // A board that registered later keeps its place when this one goes.
    if (instanes.Get() == this) instanes = nullptr;
}

void ChessboardManager::Init() {
    // All cells must be in the table before any are linked; otherwise a cell would miss the
    // neighbours collected after it.
    CollectionChessboard();
    BuildBaseHexCorrelate();
    quill::GameObject* objs = quill::GameObject::Find("Objs");
    ObjParent = objs ? objs->transform() : nullptr;
    turnEnterSurfacsList.clear();
    if (showCoordinates || labelAllBoards) LabelCells();
}

void ChessboardManager::LabelCells() {
    for (const HexStruct& h : table_) {
        BaseHex* hex = h.hex.Get();
        // The "Coords" child marks a cell as labelled, so calling this again adds no second label.
        if (!hex || hex->transform()->Find("Coords")) continue;
        quill::GameObject* label = quill::GameObject::Create("Coords", hex->transform());
        // Slightly above the cell's origin, to keep the text off its surface.
        label->transform()->SetPosition(hex->transform()->position() + quill::Vector3{0, 0.05f, 0});
        auto* text = label->AddComponent<quill::TextMesh>();
        text->fontSize = 26;
        text->color = {0.15f, 0.12f, 0.08f, 1};
        text->SetText(std::to_string(h.xPoint) + "," + std::to_string(h.yPoint));
    }
}

void ChessboardManager::CollectionChessboard() {
    table_.clear();
    index_.clear();
    quill::Transform* tr = transform();
    for (int i = 0; i < tr->childCount(); ++i) {
        quill::Transform* child = tr->GetChild(i);
        quill::GameObject* go = child->gameObject();
        // An inactive cell is no part of the board; it leaves a gap that its neighbours do not
        // link to.
        if (!go->activeInHierarchy()) continue;
        auto* hex = go->GetComponent<BaseHex>();
        if (!hex) {
            Debuger::LogError("没有BaseHex : " + std::to_string(i));
            continue;
        }
        int x = 0, y = 0;
        // The coordinates come from where the cell stands, not from its name or its order under
        // the board.
        BoardLayout::PointOf(child->position(), x, y);
        // Has to come before Key, which is only asked for points that have one.
        if (!BoardLayout::HasKey(x, y)) {
            Debuger::LogError("格子离棋盘太远 : " + go->name() + " (" + std::to_string(x) + ", " + std::to_string(y) + ")");
            continue;
        }
        const int key = BoardLayout::Key(x, y);
        // The stored value is the row about to be added, so the third accepted cell gets 2. When
        // two cells share a point, emplace refuses the second and the first one keeps it.
        if (index_.emplace(key, table_.size()).second) {
            table_.push_back({hex, x, y, key});
        } else {
            // Raised so that the stray cell stands out in the scene.
            child->SetPosition(child->position() + quill::Vector3{0, 3, 0});
            Debuger::LogError("错误序号 : " + std::to_string(key) + "   " + std::to_string(i) + "   " +
                              go->name());
        }
    }
}

void ChessboardManager::BuildBaseHexCorrelate() {
    // The six steps form three opposite pairs, so links run both ways: from (2, 3), RightUp leads
    // to (3, 4), and LeftDown leads from there back to (2, 3). The points (3, 2) and (1, 4) are
    // not neighbours of (2, 3).
    static constexpr struct {
        HexDir dir;
        int dx, dy;
    } kOrder[] = {{HexDir::RightDown, 1, 0}, {HexDir::LeftUp, -1, 0}, {HexDir::Up, 0, 1},
                  {HexDir::Down, 0, -1},     {HexDir::RightUp, 1, 1}, {HexDir::LeftDown, -1, -1}};
    for (const HexStruct& entry : table_) {
        BaseHex* hex = entry.hex;
        if (!hex) continue;
        // Only directions with a cell are added, so a cell at the edge has fewer than six entries.
        HexDirMap correlate;
        for (const auto& o : kOrder)
            if (BaseHex* n = GetBaseHex(entry.xPoint + o.dx, entry.yPoint + o.dy)) correlate.Add(o.dir, n);
        hex->Init(this, entry.xPoint, entry.yPoint);
        hex->SetCorrelate(correlate);
    }
}

BaseHex* ChessboardManager::GetBaseHex(int xPoint, int yPoint) const {
    if (!BoardLayout::HasKey(xPoint, yPoint)) return nullptr;  // no cell stands there
    auto it = index_.find(BoardLayout::Key(xPoint, yPoint));
    // Null also when the cell was collected but its object is gone since.
    return it == index_.end() ? nullptr : table_[it->second].hex.Get();
}

std::vector<BaseHex*>* ChessboardManager::GetEasyBaseRange(BaseHex* pcBase, int rangeMin, int rangeMax) {
    // SearchRange takes the maximum before the minimum, the reverse of this method's own order.
    auto& list = HexFinder::SearchRange(pcBase, rangeMax, rangeMin, MoveType::Walk, 0, false, {});
    // This edits the path-finder's list in place. Use the result before the next search, which may
    // fill the same list again.
    std::erase_if(list, [](BaseHex* h) { return h->BuildIn || !h->ItemsIn.empty(); });
    return list.empty() ? nullptr : &list;
}

BaseHex* ChessboardManager::GetOneEasyBaseInRange(BaseHex* pcBase, int rangeMin, int rangeMax) {
    auto* list = GetEasyBaseRange(pcBase, rangeMin, rangeMax);
    if (!list) return nullptr;
    // The upper end is exclusive and one short, so the last cell comes only when it is alone.
    const int count = static_cast<int>(list->size());
    return (*list)[quill::Random::Range(0, count - 1)];
}

void ChessboardManager::ClearAllOpertionType() {
    for (const HexStruct& entry : table_)
        if (BaseHex* hex = entry.hex) hex->ClearTintage();
}

void ChessboardManager::RegisterSurface(ISurface* theSurface) {
    if (!theSurface) return;
    quill::GameObject* go = theSurface->GetSceneObject();
    if (!go) return;
    int x = 0, y = 0;
    // Uses the same conversion as the cells did, so a surface finds the cell it stands on. The
    // board must have been built by then.
    BoardLayout::PointOf(go->transform()->position(), x, y);
    if (BaseHex* hex = GetBaseHex(x, y)) {
        theSurface->SetStandHex(hex);
        return;
    }
    Debuger::LogError("地形不在格子上 : " + go->name() + "   " + std::to_string(x) + "," + std::to_string(y));
}

void ChessboardManager::Deserialize(const quill::ContentReader& r) {
    // A material is a resource path, or its fields written in place.
    for (const auto& m : kMaterials) {
        // A material the scene does not mention keeps the value from the constructor.
        if (!r.Has(m.name)) continue;
        if (r.IsObject(m.name)) {
            auto mat = std::make_unique<quill::Material>();
            mat->name = m.name;
            mat->ReadFields(r.Child(m.name));
            this->*m.field = mat.get();
            // The material it replaces stays in ownedMaterials_ until the board is destroyed, so
            // pointers already handed out remain valid.
            ownedMaterials_.push_back(std::move(mat));
        } else if (auto* mat = r.GetAsset<quill::Material>(m.name)) {
            // Reached only when the asset was found; otherwise the earlier material stays, and the
            // field does not become null.
            this->*m.field = mat;
        }
    }
    showCoordinates = r.GetBool("showCoordinates", showCoordinates);
    // Cell references name scene objects; an object that is no cell is reported.
    for (auto [key, field] :
         {std::pair{"orderHex", &ChessboardManager::orderHex}, {"goldHex", &ChessboardManager::goldHex}}) {
        // Everything is captured by value except the board itself, so the callback does not depend
        // on the loop's variables and may run after the loop has ended.
        r.GetObjectRef(key, [this, r, key = key, field = field](quill::GameObject* go) {
            BaseHex* hex = go ? go->GetComponent<BaseHex>() : nullptr;
            if (!hex) r.Problem(key, "\"" + (go ? go->name() : std::string()) + "\"", "the path of a cell");
            // Assigned even after a problem, which leaves the reference empty.
            this->*field = hex;
        });
    }
}
