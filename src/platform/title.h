#pragma once

namespace tintara::platform {

// The title of the main window and of every message box. Not set as Qt's
// application display name: some platforms would append it to captions again.
inline constexpr char kAppTitle[] = "Tintara 3";

}  // namespace tintara::platform
