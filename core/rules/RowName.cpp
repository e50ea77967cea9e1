/*
 * Chops dots off the end one at a time; inner dots stay.
 */
#include "rules/RowName.h"

QString StripDots(QString text)
{
    while (text.endsWith(u'.'))
        text.chop(1);
    return text;
}
