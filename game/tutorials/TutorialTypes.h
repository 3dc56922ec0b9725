#pragma once

/// Registers the training camp's controllers under their content names.
void RegisterTutorialTypes();
