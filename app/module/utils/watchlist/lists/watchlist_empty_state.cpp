#include "app/module/utils/watchlist/lists/watchlist_empty_state.h"

#include "app/config/statistic/click_events.h"
#include "app/module/utils/watchlist/models/watchlist_models.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/status/themed_picture.h"
#include "app_theme/app_theme.h"

#include <QLabel>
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
  const QColor color = _groupId == kPositionGroupId ? QColor::fromRgba(0xFF999999)
                                                    : theme::AppTheme::of(this).color().secondaryText;
  label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name(QColor::HexArgb)));
  layout->addWidget(label, 0, Qt::AlignHCenter);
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
