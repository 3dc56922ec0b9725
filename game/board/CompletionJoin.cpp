/*
 * Turns one callback into several that share a heap-held countdown, which lives as long as they
 * do.
 */
#include "game/board/CompletionJoin.h"

std::vector<FunctionParams> CompletionJoin::Split(FunctionParams done, int parts) {
    std::vector<FunctionParams> out;
    if (parts <= 0) {
        done(ParamList{});
        return out;
    }
    auto remaining = std::make_shared<int>(parts);
    for (int i = 0; i < parts; ++i) {
        // One flag per callback, so repeats by one party never use up another's count.
        auto reported = std::make_shared<bool>(false);
        out.emplace_back([remaining, reported, done](const ParamList& list) {
            if (*reported) return;
            *reported = true;
            // With 3 parts the count falls 2, 1, 0; `done` gets the last reporter's list.
            if (--*remaining == 0) done(list);
        });
    }
    return out;
}

FunctionParams CompletionJoin::Once(FunctionParams done) {
    return std::move(Split(std::move(done), 1).front());
}
