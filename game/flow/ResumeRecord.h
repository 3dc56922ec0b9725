#pragma once
// A phone's system may kill the game while it is in the background. The battle being played is
// kept on disk as its record (rewritten whole at each round change); started again, the menu
// offers "继续", which replays the record in the fast path to the start of the planning phase
// the battle was in. A battle run that is finished or left clears it; a record that cannot be
// read, or was made on other content, is set aside and the menu says so.
#include <cstdint>
#include <optional>
#include <string>

namespace ResumeRecord {

/// Starts keeping the record of each battle run in the data folder (again for each run). `firstSeed`: the seed the
/// first battle of this process starts from (else one is drawn from the generator).
void Keep(std::optional<uint32_t> firstSeed);
/// The record's file in the data folder.
std::string FileName();
/// True when a record waits to be resumed. A damaged one, or one made on other content, is
/// moved aside instead, and Notice() says so (once).
bool Available();
std::string TakeNotice();
/// Replays the waiting record; false (and nothing changes) when there is none.
bool Resume();
/// True while a resumed battle is being replayed: the run loop steps in the fast path.
bool Replaying();
/// Before each frame: feeds the replay.
void BeforeFrame();

}  // namespace ResumeRecord
