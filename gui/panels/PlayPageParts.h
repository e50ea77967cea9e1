#pragma once

// What the Play page's files share: captions, the damage kinds and their names.

#include "play/Play.h"
#include "skin/Skin.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRect>
#include <QString>
#include <QTextEdit>
#include <array>

namespace PlayParts {

// The page's captions are in ink unless they say otherwise.
inline QLabel* Text(QWidget* parent, const QString& text, const QFont& font, const QRect& at,
                    const QColor& colour = Skin::Ink)
{
    return Skin::Label(parent, text, font, at, colour);
}

inline const std::array<DamageKind, 3> Kinds = {DamageKind::Bashing, DamageKind::Lethal,
                                                DamageKind::Aggravated};

inline QString KindName(DamageKind kind)
{
    switch (kind) {
    case DamageKind::Bashing:
        return QStringLiteral("Bashing");
    case DamageKind::Lethal:
        return QStringLiteral("Lethal");
    case DamageKind::Aggravated:
        break;
    }
    return QStringLiteral("Aggravated");
}

// A name that a reader hears again only when it changes.
inline void Named(QWidget* widget, const QString& name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

// Controls that take letters for themselves: typing "Bra" finds Brawl in a
// trait list, and a number box or a text box wants its keys too.
inline bool TakesLetters(const QObject* widget)
{
    return qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget);
}

} // namespace PlayParts
