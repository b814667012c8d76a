#include "app/module/utils/tables/common_card/common_card.h"

#include "app/module/utils/tables/common_card/common_card_view_model.h"
#include "app_theme/app_theme.h"
#include "app_theme/tables_style.h"
#include "state/provider_scope.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module {

CommonCardDivider::CommonCardDivider(QWidget* parent) : QWidget(parent) {
  setFixedWidth(static_cast<int>(std::ceil(theme::tablesStyles(parent).commonCard.dividerWidth)));
}

void CommonCardDivider::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const theme::CommonCardStyle& st = theme::tablesStyles(this).commonCard;
  p.fillRect(QRectF(0, 0, st.dividerWidth, height()), st.divider);
}

CommonCardTitleBar::CommonCardTitleBar(QString title, QList<QWidget*> actions, QWidget* parent)
    : QWidget(parent), _title(std::move(title)) {
  const theme::CommonCardStyle& st = theme::tablesStyles(this).commonCard;
  setFixedHeight(static_cast<int>(st.titleBarHeight));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(static_cast<int>(st.titleLeading), 0, 0, static_cast<int>(st.bottomBorder));
  row->setSpacing(0);
  row->addStretch(1);
  for (QWidget* action : actions) {
    if (action == nullptr) continue;
    auto* line = new CommonCardDivider(this);
    _dividers << line;
    row->addWidget(line);
    action->setParent(this);
    row->addWidget(action);
  }
  theme::AppTheme::repaintOnChange(this);
}

void CommonCardTitleBar::setTitle(const QString& title) {
  if (title == _title) return;
  _title = title;
  update();
}

void CommonCardTitleBar::paintEvent(QPaintEvent*) {
  const theme::CommonCardStyle& st = theme::tablesStyles(this).commonCard;
  QPainter p(this);
  p.fillRect(rect(), st.titleBarBg);
  p.fillRect(QRectF(0, height() - st.bottomBorder, width(), st.bottomBorder), st.divider);
  QFont f = font();
  f.setPixelSize(st.titlePixelSize);
  p.setFont(f);
  p.setPen(st.titleFg);
  const qreal right = _dividers.isEmpty() ? width() : _dividers.first()->x();
  const QRectF textRect(st.titleLeading, 0, std::max<qreal>(0, right - st.titleLeading), height() - st.bottomBorder);
  p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
             QFontMetrics(f).elidedText(_title, Qt::ElideRight, static_cast<int>(textRect.width())));
}

CommonCard::CommonCard(bool showTitleBar, QString title, QWidget* body, QList<QWidget*> actions, QWidget* parent)
    : QWidget(parent), _body(body) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (showTitleBar) {
    _titleBar = new CommonCardTitleBar(std::move(title), std::move(actions), this);
    column->addWidget(_titleBar);
  } else {
    for (QWidget* action : actions) delete action;
  }
  if (body != nullptr) {
    body->setParent(this);
    column->addWidget(body, 1);
  } else {
    column->addStretch(1);
  }
  theme::AppTheme::repaintOnChange(this);
}

void CommonCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::tablesStyles(this).commonCard.bodyBg);
}

CommonCardContainer::CommonCardContainer(Config config, QWidget* parent)
    : QWidget(parent), _viewModel(new CommonCardViewModel(this)) {
  state::ProviderScope::of(this).provide<CommonCardViewModel>(_viewModel);
  QList<QWidget*> actions;
  if (config.actionsBuilder) {
    if (std::optional<QList<QWidget*>> built = config.actionsBuilder(this)) actions = std::move(*built);
  }
  QWidget* body = config.childBuilder ? config.childBuilder(this) : nullptr;
  _card = new CommonCard(config.showTitleBar, std::move(config.title), body, std::move(actions), this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_card);
}

}  // namespace qorvi::module
