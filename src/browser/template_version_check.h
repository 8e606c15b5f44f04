#pragma once

#include <QString>

namespace tintara::browser {

// The only template code version this program understands is the text "2",
// compared exactly: "2.0", "02", " 2" and the empty text are refused.
inline bool TemplateVersionCheck(const QString& version) { return version == QLatin1String("2"); }

}  // namespace tintara::browser
