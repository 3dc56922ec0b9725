#pragma once

/// Registers the three-cell giants and their planner under their content names.
void RegisterGiantTypes();
