#include "app/core/window/sub_window.h"

#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/core/window/window_info.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::window {

SubWindow::SubWindow(std::shared_ptr<WindowInfo> info, const ContentBuilder& content, QWidget* parent)
    : QWidget(parent), _info(std::move(info)) {
  setObjectName(QStringLiteral("SubWindow"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  _titleRow = new QWidget(this);
  _titleRow->setObjectName(QStringLiteral("subWindowTitleRow"));
  _titleRow->setFixedHeight(kTitleHeight);
  auto* row = new QHBoxLayout(_titleRow);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kIconGap);
  _icon = new QLabel(_titleRow);
  _title = new QLabel(_titleRow);
  _title->setObjectName(QStringLiteral("subWindowTitle"));
  // Titles may come from outside (a broker notice's): never read as markup.
  _title->setTextFormat(Qt::PlainText);
  QFont font = _title->font();
  font.setPixelSize(kTitleFontPixels);
  _title->setFont(font);
  row->addStretch(1);
  _titleRowLayout = row;
  row->addWidget(_icon);
  row->addWidget(_title);
  row->addStretch(1);
  column->addWidget(_titleRow);

  // The window's single page: the content on the window's background.
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("subWindowPage"));
  page->setAutoFillBackground(true);
  page->setBackgroundRole(QPalette::Window);
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  _content = content ? content(page) : nullptr;
  if (_content != nullptr) {
    pageLayout->addWidget(_content);
  }
  column->addWidget(page, 1);

  refreshTitle();
  if (_info) {
    _info->listen(this, [this] { refreshTitle(); });
  }
  _localeChanges = AppUtils::instance().eventBus().on<events::LocaleChangeEvent>(
      [this](const events::LocaleChangeEvent&) { refreshTitle(); });
}

void SubWindow::refreshTitle() {
  delete _titleWidget.data();
  if (_info) _titleWidget = _info->titleRowWidget(_titleRow);
  if (_titleWidget) _titleRowLayout->insertWidget(_titleRowLayout->indexOf(_icon), _titleWidget);
  const QIcon icon = _info && !_titleWidget ? _info->titleIcon(this) : QIcon();
  _icon->setVisible(!icon.isNull());
  if (!icon.isNull()) {
    _icon->setPixmap(icon.pixmap(kTitleFontPixels, kTitleFontPixels));
  }
  _title->setText(_info ? _info->title(this) : QString());
}

void SubWindow::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // A one-pixel shadow line above the title row, in the divider colour.
  QPainter painter(this);
  painter.setPen(QPen(palette().color(QPalette::Mid), 1));
  painter.drawLine(QPointF(0, 0.5), QPointF(width(), 0.5));
}

}  // namespace qorvi::window
