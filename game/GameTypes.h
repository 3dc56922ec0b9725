#pragma once

/// Registers every game component and asset type under its content name. Safe to call again.
void RegisterGameTypes();
