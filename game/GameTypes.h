#pragma once

/// Registers every game component and asset type under its content name. Safe to call again.
void RegisterGameTypes();

/// Starts what lasts for a whole run of the game: the file log in the data folder. The main menu
/// starts it too; a run that opens straight into a battle scene needs it as well.
void StartGameRun();

/// From now on every battle scene plays itself: at each planning phase the turn is logged and
/// the action button pressed with the plan as it stands. For soak runs and demos.
void EnableAutoPlay();

/// From now on every battle board shows each cell's coordinates on it (debug drawing).
void ShowBoardCoordinates();

/// The difficulty (1..5) of the campaign run, as the menu sets it; for scenes started directly.
void SetCampaignDifficulty(int difficulty);
