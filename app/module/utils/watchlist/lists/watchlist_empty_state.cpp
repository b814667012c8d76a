#include "app/module/utils/watchlist/lists/watchlist_empty_state.h"

#include "app/config/statistic/click_events.h"
#include "app/module/utils/watchlist/models/watchlist_models.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/status/themed_picture.h"
#include "app_theme/app_theme.h"
#include "app_theme/watchlist_marks_style.h"

#include <QLabel>
#include <QPointer>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace qorvi::module::watchlist {

WatchlistEmptyState::WatchlistEmptyState(int groupId, QWidget* parent) : QWidget(parent), _groupId(groupId) {
  setObjectName(QStringLiteral("watchlist_empty_%1").arg(groupId));
  auto* layout = new QVBoxLayout(this);
  layout->addStretch(1);
  auto* picture = new ui::ThemedPicture(this->picture(), ui::ThemedPicture::Fit::height, kPictureHeight);
  layout->addWidget(picture, 0, Qt::AlignHCenter);
  auto* label = new QLabel(text());
  label->setTextFormat(Qt::PlainText);
  QFont f = label->font();
  f.setPixelSize(12);
  label->setFont(f);
  layout->addWidget(label, 0, Qt::AlignHCenter);
  // The text colour follows a theme switch while the state shows.
  QPointer<QLabel> text = label;
  const int group = _groupId;
  const auto colour = [text, group](theme::AppTheme& theme) {
    if (!text) return;
    const QColor c =
        group == kPositionGroupId ? theme::watchlistMarksStyle().positionEmptyFg : theme.color().secondaryText;
    text->setStyleSheet(QStringLiteral("color: %1;").arg(c.name(QColor::HexArgb)));
  };
  colour(theme::AppTheme::of(this));
  theme::AppTheme::watch(this, colour);
  layout->addStretch(1);
}

QString WatchlistEmptyState::picture() const {
  return _groupId == kPositionGroupId ? QStringLiteral("assets/images/[theme]/empty_no_position.png")
                                      : QStringLiteral("assets/images/[theme]/empty.png");
}

QString WatchlistEmptyState::text() const {
  return _groupId == kPositionGroupId ? l10n::L10n{}.selfTab_listNoPosition() : QStringLiteral("暂无数据");
}

void WatchlistEmptyState::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) (void)config::statistic::ClickEvents::goToAddWatchList().report();
}

}  // namespace qorvi::module::watchlist
