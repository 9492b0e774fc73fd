/*
 * Sets Chromium's environment before the application exists and reports on standard error when
 * pages will run without the sandbox. SandboxOffNotice returns a fixed status bar text.
 */
#include "app/ChromiumSetup.h"

#include <QByteArray>
#include <cstdio>

#include <unistd.h>

namespace pellucor::app {

ChromiumSetup PrepareChromium() {
  // A value the user already set is kept as it is, so root with the variable set to something
  // other than "1" keeps that value and is not forced off.
  if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  // Any existing mention of the WebRTC policy keeps the user's choice. Otherwise the flag is
  // appended after one space, so "--foo" becomes "--foo
  // --force-webrtc-ip-handling-policy=disable_non_proxied_udp".
  if (!flags.contains("webrtc-ip-handling-policy")) {
    if (!flags.isEmpty()) flags += ' ';
    flags += "--force-webrtc-ip-handling-policy=disable_non_proxied_udp";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
  }
  ChromiumSetup setup;
  // Off either through the variable, whether set here or by the user, or through a --no-sandbox in
  // the flags. flags already holds any appended policy.
  setup.sandboxOff = qEnvironmentVariable("QTWEBENGINE_DISABLE_SANDBOX") == QLatin1String("1") ||
                     flags.contains("--no-sandbox");
  if (setup.sandboxOff)
    std::fprintf(stderr,
                 "pellucor: the browsers run without Chromium's sandbox%s: a page that breaks "
                 "Chromium reaches the user's files\n",
                 geteuid() == 0 ? " (running as root)" : "");
  return setup;
}

QString SandboxOffNotice() {
  return QString::fromUtf8("ブラウザーはサンドボックスなしで動作中");
}

}  // namespace pellucor::app
