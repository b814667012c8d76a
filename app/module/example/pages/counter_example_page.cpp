#include "app/module/example/pages/counter_example_page.h"

#include "app_theme/app_theme.h"

#include <QEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace qorvi::module::example {

namespace {
constexpr int kFabSize = 56;
constexpr int kFabMargin = 16;
}  // namespace

CounterExamplePage::CounterExamplePage(const QString& title, QWidget* parent) : QWidget(parent) {
  setWindowTitle(title);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  _label = new QLabel(this);
  _label->setAlignment(Qt::AlignCenter);
  layout->addWidget(_label);
  _add = new QToolButton(this);
  _add->setObjectName(QStringLiteral("addButton"));
  _add->setText(QStringLiteral("+"));
  _add->setFixedSize(kFabSize, kFabSize);
  setCounter(0);
}

QString CounterExamplePage::text() const { return _label->text(); }

void CounterExamplePage::setCounter(int counter) {
  _counter = counter;
  _label->setText(QStringLiteral("Button tapped %1 times").arg(_counter));
}

void CounterExamplePage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _add->move(width() - kFabSize - kFabMargin, height() - kFabSize - kFabMargin);
  _add->raise();
}

HooksExample::HooksExample(QWidget* parent) : CounterExamplePage(QStringLiteral("Hook example"), parent) {
  connect(addButton(), &QToolButton::clicked, this, [this] { setCounter(counter() + 1); });
}

ThemeExample::ThemeExample(QWidget* parent) : CounterExamplePage(QStringLiteral("Theme example"), parent) {
  // The button is there to show it changes nothing: the state is never set.
  applyColour();
}

void ThemeExample::changeEvent(QEvent* event) {
  CounterExamplePage::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
    applyColour();
  }
}

void ThemeExample::applyColour() {
  QPalette p = label()->palette();
  p.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
  label()->setPalette(p);
}

}  // namespace qorvi::module::example
