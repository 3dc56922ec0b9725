#pragma once

/// Registers the terrain surfaces, the buildings, their configuration, the terrain expander and
/// the buildings' pin under their content names. Safe to call again.
void RegisterWorldTypes();
