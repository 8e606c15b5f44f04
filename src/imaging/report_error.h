#pragma once

class QWidget;

namespace tintara::platform {
class Platform;
struct Failure;
}  // namespace tintara::platform

namespace tintara::imaging {

// The shared failure message: "An error has occurred!", critical icon, OK,
// after the failure's line on standard error.
void ReportError(platform::Platform& platform, QWidget* owner, const platform::Failure& failure);

}  // namespace tintara::imaging
