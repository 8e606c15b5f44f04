#pragma once

#include <QStringList>

class QMenu;

namespace tintara::editing {

// Fills the part menu from the part list: one entry per line, carrying the
// line's index as its data (separators keep their index too), captions shown
// as written, "(Empty)" greyed for an empty list. restricted greys colour
// items and unknown kinds (plain-colour and gradient mode). False, and the
// menu is not to be shown, when a line has "&" but no kind; whyNot then names it.
bool buildPartMenu(QMenu& menu, const QStringList& parts, bool restricted, QString* whyNot = nullptr);

}  // namespace tintara::editing
