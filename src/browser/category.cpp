/*
 * Reduces a category to its comparison key, so "Living Room\Sofas" becomes "livingroom/sofas".
 */
#include "browser/category.h"

namespace tintara::browser {

QString NormalizeCategory(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    out.remove(QLatin1Char(' '));
    return out.toLower();
}

}  // namespace tintara::browser
