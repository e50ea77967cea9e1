#pragma once

// What changes at the table: blood in the pool, Willpower points left, and the
// damage on the health track kept as three counts. A character that has never
// been played has no play state (Present is false) and shows a full pool, full
// Willpower and no damage; its file carries no play section.
struct PlayState
{
    bool Present = false;
    int BloodNow = 0;
    int WillpowerNow = 0;
    int Bashing = 0;
    int Lethal = 0;
    int Aggravated = 0;

    friend bool operator==(const PlayState&, const PlayState&) = default;
};
