// A window whose root is an overlay host over a plain page, with time on a
// fake clock so animations advance only when a test says so.
#pragma once

#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/overlay/popover_overlay_util.h"
#include "clock/fake_clock.h"
#include "error_guard/error_guard.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <chrono>

namespace qorvi::overlay::test {

class OverlayFixture {
public:
  explicit OverlayFixture(QSize size = QSize(800, 600)) {
    // The state objects the overlays listen to start as in the main window.
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    host.resize(size);
    page = new QWidget;
    page->setObjectName(QStringLiteral("page"));
    host.setContent(page);
    host.show();
    (void)QTest::qWaitForWindowExposed(&host);
  }
  ~OverlayFixture() {
    // The slot is per engine: leave it empty for the next test.
    PopoverOverlayUtil::dismissPopoverOverlay();
    flush();
  }

  void run(int ms) { time.advance(std::chrono::milliseconds(ms)); }
  // Deferred deletions and post-frame callbacks.
  static void flush() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  // Pointer input through the window system, as the user makes it: the
  // window picks the receiver, and what it ignores travels to its parents.
  void click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(host.windowHandle(), button, Qt::NoModifier, at);
  }
  void press(QPoint at) { QTest::mousePress(host.windowHandle(), Qt::LeftButton, Qt::NoModifier, at); }
  void move(QPoint to) { QTest::mouseMove(host.windowHandle(), to); }
  void release(QPoint at) { QTest::mouseRelease(host.windowHandle(), Qt::LeftButton, Qt::NoModifier, at); }
  [[nodiscard]] QWidget* widgetAt(QPoint at) const { return host.childAt(at); }

  clock::FakeClock time;
  clock::ScopedDefaultClock scopedClock{time};
  OverlayHost host;
  QWidget* page = nullptr;
};

// A fixed-size panel with a button-like child that takes clicks.
class Panel final : public QWidget {
public:
  explicit Panel(QWidget* parent, QSize size = QSize(120, 80)) : QWidget(parent) {
    setFixedSize(size);
    control = new Control(this);
    control->setGeometry(10, 10, 40, 20);
  }

  class Control final : public QWidget {
  public:
    using QWidget::QWidget;
    int taps = 0;

  protected:
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override {
      e->accept();
      ++taps;
    }
  };

  Control* control;
};

}  // namespace qorvi::overlay::test
