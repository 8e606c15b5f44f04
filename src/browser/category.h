#pragma once

#include <QString>

namespace tintara::browser {

// The form in which two categories are compared: every "\" turned into "/",
// every space removed, all letters in lower case. "Chairs\Wood" and
// "chairs/wood" are one category; "Chairs Wood" is "chairswood".
QString NormalizeCategory(const QString& text);

}  // namespace tintara::browser
