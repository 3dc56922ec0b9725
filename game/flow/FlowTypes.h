#pragma once

/// Registers the battle controller and the analytics bridge under their content names.
void RegisterFlowTypes();
