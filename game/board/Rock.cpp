/*
 * Refuses Walk outright, lets Through alone stay, and hands a push's callback straight to
 * Complete, so the push ends without moving anything.
 */
#include "game/board/Rock.h"

bool Rock::IsFightTarget() { return true; }
bool Rock::CanPass(MoveType useMoveType) { return useMoveType != MoveType::Walk; }
bool Rock::CanStayIn(MoveType useMoveType) { return useMoveType == MoveType::Through; }
int Rock::ResponseType(MoveType useMoveType) { return useMoveType == MoveType::Walk ? -3 : 0; }
void Rock::TakePush(quill::GameObject*, int, HexDir, FunctionParams finalCallBack) { Complete(finalCallBack); }
