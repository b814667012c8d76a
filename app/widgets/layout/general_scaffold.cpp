#include "app/widgets/layout/general_scaffold.h"

#include "app/widgets/button/general_icon_button.h"
#include "app/widgets/layout/app_bar_parts_p.h"
#include "app/widgets/text/text_common.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "navigator/navigator.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::ui {

// The built bar: leading back button, centred title, actions at the right, and
// the divider drawn over its bottom edge (it adds nothing to the height).
class GeneralScaffold::Bar final : public QWidget {
public:
  Bar(QWidget* leading, QWidget* title, const QList<QWidget*>& actions, bool divider, QWidget* parent)
      : QWidget(parent), _leading(leading), _title(title), _divider(divider) {
    setFixedHeight(app_bar::style(parent).height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (leading) leading->setParent(this);
    if (title) title->setParent(this);
    for (QWidget* action : actions) {
      action->setParent(this);
      _actions.append(action);
    }
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void resizeEvent(QResizeEvent*) override {
    const theme::AppBarStyle& st = app_bar::style(this);
    int right = width();
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
      if (!*it) continue;
      const int w = (*it)->sizeHint().width();
      right -= w;
      (*it)->setGeometry(right, 0, w, st.height);
    }
    if (_leading) _leading->setGeometry(0, 0, st.leadingWidth, st.height);
    if (_title) {
      // Centred in the bar, kept clear of the leading button and the actions.
      const int side = std::max(_leading ? st.leadingWidth : 0, width() - right);
      const int w = std::min(_title->sizeHint().width(), std::max(0, width() - 2 * side));
      _title->setGeometry((width() - w) / 2, 0, w, st.height);
    }
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const auto& palette = theme::AppTheme::of(this).color();
    p.fillRect(rect(), palette.contentBackground);
    if (_divider) {
      const qreal line = app_bar::style(this).dividerWidth;
      p.setRenderHint(QPainter::Antialiasing);
      p.fillRect(QRectF(0, height() - line, width(), line), palette.primaryDivider);
    }
  }

private:
  QPointer<QWidget> _leading;
  QPointer<QWidget> _title;
  QList<QPointer<QWidget>> _actions;
  bool _divider;
};

GeneralScaffold::GeneralScaffold(QWidget* body, Options options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _body(body) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (_options.showAppBar) {
    const theme::AppBarStyle& st = app_bar::style(parent);
    if (_options.appBar) {
      _bar = _options.appBar;
    } else {
      if (_options.showBack) {
        _back = app_bar::backButton(st.height, ThemedColor::named(theme::ColorType::primaryText),
                                    [this] { this->back(); });
      }
      if (_options.titleWidget) {
        _title = _options.titleWidget;
      } else if (_options.title) {
        auto* label =
            new TextCommon(*_options.title, st.titlePixelSize, ThemedColor::named(theme::ColorType::primaryText));
        QFont f = label->font();
        f.setWeight(static_cast<QFont::Weight>(st.titleWeight));
        label->setFont(f);
        label->setFixedHeight(st.height);
        _title = label;
      }
      _bar = new Bar(_back, _title, _options.actions, _options.showDivider, this);
    }
    column->addWidget(_bar);
  }
  if (body) column->addWidget(body, 1);
  theme::AppTheme::repaintOnChange(this);
}

void GeneralScaffold::back() {
  if (_options.onBack) {
    _options.onBack();
    return;
  }
  if (auto* navigator = navigator::Navigator::of(this)) navigator->pop();
}

QColor GeneralScaffold::backgroundNow() const {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  return _options.backgroundColor.isSet() ? _options.backgroundColor.resolve(theme) : theme.color().background;
}

void GeneralScaffold::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), backgroundNow());
}

}  // namespace qorvi::ui
