#pragma once
// The path-finder leaves its costs on the cells, and later searches read them (see HexFinder.h).
// A look-ahead that is not part of the rules (the bot weighing its options) must leave no such
// trace, or the game it plays would differ from the same decisions replayed without it.
#include <vector>

class BaseHex;

class FinderTraceKeeper {
public:
    /// Notes the finder fields of every cell of the loaded board.
    FinderTraceKeeper();
    /// Puts them back as they were noted, once: before the decisions are made, so what the game
    /// itself searches in answer to them stays.
    void Restore();
    ~FinderTraceKeeper() { Restore(); }
    FinderTraceKeeper(const FinderTraceKeeper&) = delete;
    FinderTraceKeeper& operator=(const FinderTraceKeeper&) = delete;

private:
    struct Fields {
        BaseHex* hex;
        BaseHex* parent;
        int g, h, f;
    };
    std::vector<Fields> cells_;
    std::vector<BaseHex*> rangeList_;
    bool restored_ = false;
};
