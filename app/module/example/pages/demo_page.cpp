#include "app/module/example/pages/demo_page.h"

#include "app/providers/l10n/l10n.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace qorvi::module::example {

namespace {
constexpr int kDemoFabSize = 56;
constexpr int kDemoFabMargin = 16;
}  // namespace

DemoPage::DemoPage(const QString& title, QWidget* parent) : QWidget(parent) {
  setWindowTitle(title);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->addStretch(1);
  auto* home = new QLabel(l10n::L10n::of(this).bottomNavbar_home(), this);
  home->setAlignment(Qt::AlignCenter);
  _count = new QLabel(QStringLiteral("0"), this);
  _count->setObjectName(QStringLiteral("count"));
  _count->setAlignment(Qt::AlignCenter);
  QFont display = _count->font();
  display.setPointSizeF(display.pointSizeF() * 2);
  _count->setFont(display);
  layout->addWidget(home);
  layout->addWidget(_count);
  layout->addStretch(1);
  _add = new QToolButton(this);
  _add->setText(QStringLiteral("+"));
  _add->setToolTip(QStringLiteral("Increment"));
  _add->setFixedSize(kDemoFabSize, kDemoFabSize);
  connect(_add, &QToolButton::clicked, this, [this] { _count->setText(QString::number(++_counter)); });
}

void DemoPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _add->move(width() - kDemoFabSize - kDemoFabMargin, height() - kDemoFabSize - kDemoFabMargin);
  _add->raise();
}

}  // namespace qorvi::module::example
