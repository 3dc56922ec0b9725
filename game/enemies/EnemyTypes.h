#pragma once

/// Registers the unit manager and the enemy-side configuration assets under their content names.
void RegisterEnemyTypes();
