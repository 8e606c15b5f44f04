/*
 * Writes the failure's details to the log before the message box opens, since the box shows only a
 * fixed text without them.
 */
#include "imaging/report_error.h"

#include "platform/failure_log.h"
#include "platform/platform.h"

namespace tintara::imaging {

void ReportError(platform::Platform& platform, QWidget* owner, const platform::Failure& failure) {
    platform::LogFailure(failure);
    platform.message(owner, platform::MessageIcon::Critical, platform::MessageButtons::Ok,
                     QStringLiteral("An error has occurred!"));
}

}  // namespace tintara::imaging
