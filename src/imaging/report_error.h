#pragma once

class QWidget;

namespace tintara::platform {
class Platform;
}

namespace tintara::imaging {

// The shared failure message: "An error has occurred!", critical icon, OK.
void ReportError(platform::Platform& platform, QWidget* owner);

}  // namespace tintara::imaging
