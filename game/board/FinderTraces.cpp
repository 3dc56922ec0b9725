/*
 * Copies the finder fields of the board's cells and the shared range list, then writes them back
 * once.
 */
#include "game/board/FinderTraces.h"

#include "game/board/BaseHex.h"
#include "game/board/ChessboardManager.h"
#include "game/board/HexFinder.h"

FinderTraceKeeper::FinderTraceKeeper() {
    if (ChessboardManager* board = ChessboardManager::instanes.Get()) {
        cells_.reserve(board->ChessboardData().size());
        for (const ChessboardManager::HexStruct& e : board->ChessboardData())
            if (BaseHex* h = e.hex.Get()) cells_.push_back({h, h->finderParent, h->GCost, h->HCost, h->FCost});
    }
    // Held by value, since the next search clears the shared list.
    rangeList_ = HexFinder::rangeList();
}

void FinderTraceKeeper::Restore() {
    if (restored_) return;
    restored_ = true;
    // Cells are noted by raw pointer, so none may be destroyed before the restore.
    for (const Fields& c : cells_) {
        c.hex->finderParent = c.parent;
        c.hex->GCost = c.g;
        c.hex->HCost = c.h;
        c.hex->FCost = c.f;
    }
    HexFinder::rangeList() = rangeList_;
}
