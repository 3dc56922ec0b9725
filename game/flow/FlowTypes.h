#pragma once

/// Registers the battle controller under its content name.
void RegisterFlowTypes();
