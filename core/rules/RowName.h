#pragma once

#include <QString>

// A row's name proper: its text without the trailing dots of its leader.
QString StripDots(QString text);
