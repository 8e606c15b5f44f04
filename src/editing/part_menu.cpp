/*
 * Rebuilds the part menu in one pass over the list: each line is parsed as an ItemLine, which
 * supplies its kind, caption and enabled state for the action made from it.
 */
#include "editing/part_menu.h"

#include <QAction>
#include <QMenu>

#include "editing/item_line.h"

namespace tintara::editing {

namespace {

// Qt would take the character after a single "&" as the entry's accelerator.
QString literalCaption(QString caption) { return caption.replace(QLatin1Char('&'), QLatin1String("&&")); }

}  // namespace

bool buildPartMenu(QMenu& menu, const QStringList& parts, bool restricted, QString* whyNot) {
    menu.clear();
    if (parts.isEmpty()) {
        menu.addAction(QStringLiteral("(Empty)"))->setEnabled(false);
        return true;
    }
    for (int i = 0; i < parts.size(); ++i) {
        const ItemLine line(parts.at(i));
        const std::optional<bool> enabled = line.enabled(restricted);
        if (!enabled) {
            // Entries for the earlier lines are already in the menu; clearing them leaves the
            // caller no half-built menu beside the false result.
            menu.clear();
            if (whyNot) *whyNot = QStringLiteral("part list line %1 has no kind: \"%2\"").arg(i).arg(parts.at(i));
            return false;
        }
        QAction* action = line.isSeparator() ? menu.addSeparator() : menu.addAction(literalCaption(line.caption()));
        action->setData(i);
        action->setEnabled(*enabled);
    }
    return true;
}

}  // namespace tintara::editing
