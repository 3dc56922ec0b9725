#pragma once

/// Registers every game component and asset type under its content name. Safe to call again.
void RegisterGameTypes();

/// Starts what lasts for a whole run of the game: the file log in the data folder. The main menu
/// starts it too; a run that opens straight into a battle scene needs it as well.
void StartGameRun();

/// From now on every battle scene plays itself: at each planning phase the turn is logged, the
/// slots are filled with a plain plan (AutoPlayer) and the action button is pressed. For soak
/// runs, demos and trying out a stage.
void EnableAutoPlay();
/// Scenes loaded while paused are left to the player (a replay in a process that also plays).
void PauseAutoPlay(bool paused);

/// From now on every battle board shows each cell's coordinates on it (debug drawing).
void ShowBoardCoordinates();

/// The difficulty (1..5) of the campaign run, as the menu sets it; for scenes started directly.
void SetCampaignDifficulty(int difficulty);
