#pragma once

#include <QString>

namespace tintara::platform {

class SettingsStore;

// The template download page: the build's address, or the user's own in the
// settings store ("Web"/"Template Page") when that is an http or https address
// whose path is /templates/.
QString templateDownloadPage(const SettingsStore& settings);

}  // namespace tintara::platform
