#pragma once

#include <QEventLoop>
#include <QTimer>

// Lets the event loop go idle rounds times, so that what the program does
// between a user's actions (the recalculation pass, the history's look at the
// sheet, queued calls) runs as it would.
inline void IdleRounds(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
    }
}
