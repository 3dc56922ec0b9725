#pragma once
// What ties content files together, which no single file's loader can see: that a battle scene
// has its player, enemy, building configuration and deck at every difficulty it is played at,
// that what those name has the right kind, and that everything they place stands on the board
// where it can stand. Each problem goes to the content diagnostics as "file: field = value:
// expected ...", like the loaders' own.
#include <string>

namespace quill::app {

/// Checks the scene `name` that has just been built (its objects exist, nothing has started).
/// Scenes without a battle controller are not battle scenes and pass.
void CheckBattleSceneLinks(const std::string& name);

/// Every picture and recorded sound a content file names exists under the content folder and
/// decodes; `file` is the resource path of the JSON file that was read.
void CheckMediaFiles(const std::string& file);

}  // namespace quill::app
