#pragma once

#include <QString>

// What the program asks of Chromium before the application exists: for the root user, whom
// Chromium cannot sandbox, the browsers run without the sandbox rather than not at all, and the
// user is told so; WebRTC gets no way to the network but through a proxy (none is set), so that
// no page, least of all a saved one, opens a connection to a peer behind the program's back.
namespace pellucor::app {

struct ChromiumSetup {
  bool sandboxOff = false;  // the browsers' pages run without Chromium's sandbox
};

/// Sets Chromium's environment (QTWEBENGINE_DISABLE_SANDBOX for root, WebRTC's policy added to
/// QTWEBENGINE_CHROMIUM_FLAGS) and writes a line to standard error when the sandbox is off.
/// Call before QApplication is made.
[[nodiscard]] ChromiumSetup PrepareChromium();

/// The status bar's notice of a sandbox that is off.
[[nodiscard]] QString SandboxOffNotice();

}  // namespace pellucor::app
