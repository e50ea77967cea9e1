#pragma once

#include <QString>

// Text shown as typed wherever Markdown would take it as markup (emphasis,
// code, links, images, HTML), as the character's Markdown escapes its names.
// (Defined beside the character's Markdown, which escapes with it.)
QString MarkdownText(const QString& text);
