#include "app/widgets/utils/component_extension.h"

#include "app/widgets/layout/simple_divider.h"
#include "app/widgets/theme/themed_text_style.h"
#include "app/widgets/watchers/single_child_host.h"

#include <QEvent>
#include <QGridLayout>
#include <QtMath>

namespace qorvi::ui {

namespace {

// The child and a divider widget kept on top of it.
class DividedHost final : public SingleChildHost {
public:
  DividedHost(QWidget* child, Qt::Alignment alignment, QMarginsF padding)
      : SingleChildHost(child), _alignment(alignment), _padding(padding) {
    _line = qorvDivider(this);
    _line->setObjectName(QStringLiteral("dividedLine"));
    _line->setAttribute(Qt::WA_TransparentForMouseEvents);
    place();
  }

protected:
  bool event(QEvent* e) override {
    const bool handled = SingleChildHost::event(e);
    if (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest) place();
    return handled;
  }

private:
  void place() {
    if (_line == nullptr) return;
    const int lineHeight = qCeil(_line->thickness());
    const int w = qMax(0, width() - qRound(_padding.left() + _padding.right()));
    int y = qRound(_padding.top());
    if (_alignment & Qt::AlignBottom) {
      y = height() - lineHeight - qRound(_padding.bottom());
    } else if (_alignment & Qt::AlignVCenter) {
      y = (height() - lineHeight) / 2;
    }
    _line->setGeometry(qRound(_padding.left()), y, w, lineHeight);
    _line->raise();
  }

  Qt::Alignment _alignment;
  QMarginsF _padding;
  SimpleDivider* _line = nullptr;
};

}  // namespace

QWidget* ComponentExtension::expanded(QWidget* child) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  policy.setHorizontalStretch(1);
  policy.setVerticalStretch(1);
  child->setSizePolicy(policy);
  return child;
}

QWidget* ComponentExtension::align(QWidget* child, Qt::Alignment alignment) {
  auto* box = new QWidget;
  auto* layout = new QGridLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(child, 0, 0, alignment);
  return box;
}

QWidget* ComponentExtension::ignorePointer(QWidget* child, bool ignoring) {
  child->setAttribute(Qt::WA_TransparentForMouseEvents, ignoring);
  return child;
}

QWidget* ComponentExtension::defaultTextStyle(QWidget* child, theme::TextStyle style) {
  return new ThemedTextStyle(child, {.style = std::move(style), .level = theme::TextLevel::primary});
}

QWidget* ComponentExtension::divided(QWidget* child, Qt::Alignment alignment, QMarginsF padding) {
  return new DividedHost(child, alignment, padding);
}

}  // namespace qorvi::ui
