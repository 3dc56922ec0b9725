#pragma once

/// Registers the state kinds and the state bodies under their content names.
void RegisterStateTypes();
