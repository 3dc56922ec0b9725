#pragma once

/// Registers the main menu's components under their content names.
void RegisterMenuTypes();
