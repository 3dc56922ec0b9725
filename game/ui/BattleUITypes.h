#pragma once

/// Registers the battle interface components under their content names.
void RegisterBattleUITypes();
