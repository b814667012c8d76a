// Brings up the embedded-browser runtime before the application runs.
#pragma once

#include <QString>
#include <QStringList>

class QApplication;

namespace qorvi::launcher {

class CefInitial final {
public:
  // The process's application object, created on first call. It makes no GL
  // context: a process that never shows a page maps no GL driver.
  static QApplication* application(int& argc, char** argv);
  // What application() sets up before the application object: the GL share
  // context's placeholder, the software-pages choice, the page schemes.
  static void beforeApplication();

  // Takes the process's arguments, unchanged, for the browser runtime; pages
  // of the default profile see `jsBridgeVersion` at the end of its user agent.
  // The runtime itself starts with the first browser (startRuntime): starting
  // it costs about 300 ms, too much for every window's start.
  static void runCef(int argc, char** argv, const QString& jsBridgeVersion);
  // Starts the browser runtime once per process, with the GL context every
  // page's context shares (none where GL is software only); every later call
  // is free.
  static void startRuntime();
  // Makes the process-wide shared GL context unless there is one (and, first,
  // caps the software rasteriser's threads).
  static void ensureShareContext();
  // The software rasteriser's worker threads in a process showing pages.
  static constexpr int kSoftwareRasterThreads = 2;
  [[nodiscard]] static bool runtimeStarted();
  // True when the display gives GL only in software (no DRI on the X server,
  // or LIBGL_ALWAYS_SOFTWARE): then pages composite with the raster engine
  // and the runtime draws without a GPU, and no GL context is made.
  [[nodiscard]] static bool softwareGlOnly();
  // Decides it, before the application object is made (application()
  // calls it): sets Qt Quick's software backend, the runtime's --disable-gpu
  // and no GL for the X connection, unless the user set them.
  static void chooseSoftwarePages();
  // Whether chooseSoftwarePages chose the raster engine.
  [[nodiscard]] static bool softwarePages();

  // What runCef was given, for whoever needs the runtime's start-up values.
  [[nodiscard]] static const QStringList& arguments();
  [[nodiscard]] static const QString& jsBridgeVersion();
  [[nodiscard]] static bool started();
};

}  // namespace qorvi::launcher
