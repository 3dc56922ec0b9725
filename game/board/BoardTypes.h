#pragma once

/// Registers the board's components and the compact board format of scenes. Safe to call again.
void RegisterBoardTypes();
