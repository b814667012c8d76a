#include "app/module/main/pages/app_index.h"

#include "webview/cef_web_view_controller.h"

#include "app/config/app_title.h"
#include "app/core/engine_host.h"
#include "app/core/window_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

core::WindowFrame& frame() {
  static core::WindowFrame f(core::EngineHost::instance().messenger());
  return f;
}

// The strip drawn in place of a system title bar.
class TitleStrip final : public QWidget {
public:
  explicit TitleStrip(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("titleStrip"));
    auto* layout = new QHBoxLayout(this);
    auto* title = new QLabel(QString::fromUtf8(config::kMainWindowTitle), this);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setText(QStringLiteral("×"));
    close->setAutoRaise(true);
    layout->addWidget(title);
    layout->addStretch(1);
    layout->addWidget(close);
    connect(close, &QToolButton::clicked, this, [] { frame().hide(); });
  }

protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) {
      frame().startDragging();
    }
  }
};

}  // namespace

AppIndex::AppIndex(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("AppIndex"));
  webview::webViewRootContext() = this;
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new TitleStrip(this));
  layout->addStretch(1);
}

}  // namespace qorvi::module::main
