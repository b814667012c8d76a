#include "app/module/_main/pages/profile/quick_entries.h"

#include "app/config/settings.h"
#include "app/core/controller/app_controller.h"
#include "app/module/_main/pages/profile/profile_paint.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/utils/load_img.h"
#include "app/widgets/utils/trade_account_util.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/profile_tab_style.h"
#include "async/spawn.h"
#include "statistic/click_event_message.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::main2 {
namespace {

using providers::FastEntrance;

qreal rowHeight() { return kProfileStyle.entryIcon + kProfileStyle.entryIconGap + kProfileStyle.entryTitlePixelSize * kProfileStyle.entryTitleLineHeight; }

bool shows(const QuickEntries::Grid& grid) { return !grid.isEmpty() && !grid.first().isEmpty(); }

// The click record of a cell, when it makes one; a broken one counts nothing
// and stops nothing.
void reportTrack(const FastEntrance& entrance) {
  if (!entrance.trackInfo) return;
  try {
    if (const std::optional<statistic::ClickEventMessage> click = statistic::ClickEventMessage::fromJson(*entrance.trackInfo)) {
      (void)click->report();
    }
  } catch (const std::exception& e) {
    app_core::QORVLog::debug(QStringLiteral("profile entry: click record skipped: ") + QString::fromUtf8(e.what()));
  }
}

}  // namespace

QuickEntries::QuickEntries(QWidget* parent, providers::DynamicConfigManager* config, Source source)
    : QWidget(parent), _config(config ? config : &providers::DynamicConfigManager::shared()), _source(std::move(source)) {
  setObjectName(QStringLiteral("profileQuickEntries"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setMouseTracking(true);
  _grid = current();
  layoutCells();
  _config->listen(this, [this] { reload(); });
  l10n::L10nProvider::shared().listen(this, [this] {
    layoutCells();
    update();
  });
  (void)theme::AppTheme::watch(this, [this](theme::AppTheme&) {
    // The pictures are per theme: made again.
    layoutCells();
    update();
  });
}

QuickEntries::Grid QuickEntries::current() const {
  if (_source) return _source();
  return _config ? _config->profileFastEntrance() : Grid();
}

void QuickEntries::reload() {
  Grid grid = current();
  if (grid == _grid) return;
  _grid = std::move(grid);
  layoutCells();
  updateGeometry();
  update();
}

int QuickEntries::heightForWidth(int) const {
  if (!shows(_grid)) return 0;
  const qreal rows = qreal(_grid.size());
  return int(std::ceil(2 * kProfileStyle.cardPadding + rows * rowHeight() + (rows - 1) * kProfileStyle.entryRowGap));
}

QSize QuickEntries::sizeHint() const { return {375, heightForWidth(375)}; }

void QuickEntries::resizeEvent(QResizeEvent*) { layoutCells(); }

void QuickEntries::layoutCells() {
  ++_layouts;
  _cells.clear();
  for (const QPointer<ui::LoadImg>& picture : _pictures) delete picture.data();
  _pictures.clear();
  if (!shows(_grid)) return;
  const qreal inner = std::max<qreal>(0, width() - 2 * kProfileStyle.cardPadding);
  qreal y = kProfileStyle.cardPadding;
  for (const QList<FastEntrance>& row : _grid) {
    const qreal share = row.isEmpty() ? 0 : inner / qreal(row.size());
    for (qsizetype i = 0; i < row.size(); ++i) {
      Cell cell;
      cell.rect = QRectF(kProfileStyle.cardPadding + qreal(i) * share, y, share, rowHeight());
      cell.icon = QRectF(cell.rect.center().x() - kProfileStyle.entryIcon / 2, y, kProfileStyle.entryIcon, kProfileStyle.entryIcon);
      cell.entrance = row[i];
      cell.title = row[i].title();
      auto* picture = ui::loadImg(this, row[i].img.value_or(QString()), int(kProfileStyle.entryIcon), int(kProfileStyle.entryIcon));
      picture->setAttribute(Qt::WA_TransparentForMouseEvents);
      picture->move(cell.icon.topLeft().toPoint());
      picture->show();
      _pictures.emplace_back(picture);
      _cells.push_back(std::move(cell));
    }
    y += rowHeight() + kProfileStyle.entryRowGap;
  }
}

void QuickEntries::paintEvent(QPaintEvent*) {
  if (_cells.empty()) return;
  const auto colors = theme::ProfileTabStyle::colors(theme::AppTheme::of(this).color());
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintProfileCard(p, QRectF(rect()), colors.card);
  const QFont title = profileFont(font(), kProfileStyle.entryTitlePixelSize);
  for (const Cell& cell : _cells) {
    const QRectF box(cell.rect.left(), cell.icon.bottom() + kProfileStyle.entryIconGap, cell.rect.width(),
                     kProfileStyle.entryTitlePixelSize * kProfileStyle.entryTitleLineHeight);
    paintProfileText(p, box, cell.title, title, colors.primary, Qt::AlignHCenter);
  }
}

const QuickEntries::Cell* QuickEntries::cellAt(QPointF at) const {
  for (const Cell& cell : _cells) {
    if (cell.rect.contains(at)) return &cell;
  }
  return nullptr;
}

void QuickEntries::mouseMoveEvent(QMouseEvent* event) {
  setCursor(cellAt(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void QuickEntries::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (const Cell* cell = cellAt(event->position())) tapEntrance(cell->entrance);
}

void QuickEntries::tapEntrance(const FastEntrance& entrance) {
  reportTrack(entrance);
  controller::AppController* app = controller::AppController::instance();
  const QString action = entrance.action.value_or(QString());
  const QString function = entrance.functionId.value_or(QString());
  if (action == QLatin1String("jumpRouter") && entrance.route) {
    // The path is the configuration's: it reaches only what data may.
    if (app) async::spawn(app->pushFromData(*entrance.route));
  } else if (action == QLatin1String("callFunction") && function == kInviteRegister) {
    ui::TradeAccountUtil::goToCreateAccount();
  } else if (action == QLatin1String("callFunction") && function == kActivityCenter) {
    if (!app) return;
    const QVariantMap arguments{{QStringLiteral("webTitle"), l10n::L10n::text(l10n::Msg::mineTab_activity_center)},
                                {QStringLiteral("webUrl"), config::Settings::generalWebUrl() + QStringLiteral("/activity")},
                                {QStringLiteral("showShare"), false},
                                {QStringLiteral("showExtent"), false}};
    async::spawn(app->push(kWebViewPath, navigator::RouteArguments(arguments)));
  }
}

}  // namespace qorvi::module::main2
