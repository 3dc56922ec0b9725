#pragma once

/// Registers the unit components under their content names.
void RegisterUnitTypes();
