#include "app/module/_main/pages/trade/entries_slides.h"

#include "app/core/controller/action.h"
#include "app/core/controller/app_controller.h"
#include "app/module/utils/trade/entry/entry_collect.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/entries_slides_style.h"
#include "async/spawn.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <array>
#include <cmath>

namespace qorvi::module::main2 {
namespace {

using providers::FastEntrance;
using module::trade::EntryCollect;
using module::trade::EntryItem;

const theme::EntriesSlidesStyle kStyle;

QFont titleFont(QFont f) {
  f.setPixelSize(kStyle.titlePixelSize);
  return f;
}

qreal rowHeight() {
  return kStyle.picture.height() + kStyle.titleGap + kStyle.titlePixelSize * kStyle.titleLineHeight;
}

struct Named {
  const char* name;
  EntryItem (*entry)();
};

constexpr std::array<Named, 8> kNamed{{{"trade_ksjy", &EntryCollect::ksjy},
                                       {"trade_xgzx", &EntryCollect::xgzx},
                                       {"trade_tck", &EntryCollect::tck},
                                       {"trade_edda", &EntryCollect::edda},
                                       {"trade_jrdd", &EntryCollect::jrdd},
                                       {"trade_ckhl", &EntryCollect::ckhl},
                                       {"trade_lsdd", &EntryCollect::lsdd},
                                       {"trade_gd", &EntryCollect::gdgn}}};

}  // namespace

const QStringList& EntriesSlides::actionNames() {
  static const QStringList names = [] {
    QStringList out;
    for (const Named& n : kNamed) out << QString::fromLatin1(n.name);
    return out;
  }();
  return names;
}

EntriesSlides::EntriesSlides(providers::DynamicConfigManager* config, QWidget* parent)
    : QWidget(parent), _config(config ? config : &providers::DynamicConfigManager::shared()) {
  setObjectName(QStringLiteral("entriesSlides"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setMouseTracking(true);
  _entrances = _config->tradeFastEntrance();
  registerActions();
  layoutGrid();
  _config->listen(this, [this] { configChanged(); });
  l10n::L10nProvider::shared().listen(this, [this] {
    layoutGrid();
    update();
  });
  theme::AppTheme::repaintOnChange(this);
}

EntriesSlides::~EntriesSlides() {
  controller::AppController* app = controller::AppController::instance();
  if (app == nullptr) return;
  // Only the names still bound to this strip's own actions go.
  for (const std::shared_ptr<controller::Action>& own : _actions) {
    if (app->getAction(own->path()) == own) app->unregisterAction(own->path());
  }
}

void EntriesSlides::registerActions() {
  controller::AppController* app = controller::AppController::instance();
  if (app == nullptr) return;
  _actions.clear();
  QPointer<EntriesSlides> self(this);
  for (const Named& n : kNamed) {
    auto action = std::make_shared<controller::Action>(
        QString::fromLatin1(n.name), [self, entry = n.entry](QVariantMap) -> QCoro::Task<QVariant> {
          // The strip's own context; the entry is read now, in the current locale.
          entry().onTap(self.data());
          co_return QVariant();
        });
    app->registerAction(action);
    _actions.push_back(std::move(action));
  }
}

void EntriesSlides::tapEntrance(const FastEntrance& entrance) {
  if (entrance.action.value_or(QString()) != u"callFunction") return;
  controller::AppController* app = controller::AppController::instance();
  if (app == nullptr) return;
  if (const std::shared_ptr<controller::Action> found = app->getAction(entrance.route.value_or(QString()))) {
    async::spawn(found->callback()(QVariantMap()));
  }
}

void EntriesSlides::configChanged() {
  if (!_config) return;
  QList<QList<FastEntrance>> entrances = _config->tradeFastEntrance();
  if (entrances == _entrances) return;
  _entrances = std::move(entrances);
  layoutGrid();
  updateGeometry();
  update();
}

void EntriesSlides::layoutGrid() {
  _rows.clear();
  qreal y = kStyle.top;
  for (const QList<FastEntrance>& row : _entrances) {
    std::vector<Cell> cells;
    qreal used = 0;
    for (int k = 0; k < kStyle.cellsPerRow; ++k) {
      Cell cell;
      qreal w = kStyle.placeholderWidth;
      if (k < row.size()) {
        cell.entrance = row[k];
        cell.title = row[k].title();
        w = kStyle.cellWidth;
      }
      cell.rect = QRectF(0, y, w, rowHeight());
      used += w;
      cells.push_back(std::move(cell));
    }
    // Four equally spaced cells: the free width goes around them evenly.
    const qreal gap = std::max<qreal>(0, (width() - used) / kStyle.cellsPerRow);
    qreal x = gap / 2;
    for (Cell& cell : cells) {
      cell.rect.moveLeft(x);
      x += cell.rect.width() + gap;
    }
    _rows.push_back(std::move(cells));
    y += rowHeight() + kStyle.rowGap;
  }
}

int EntriesSlides::heightForWidth(int) const {
  const qreal rows = qreal(_entrances.size());
  const qreal h = kStyle.top + kStyle.bottom + rows * rowHeight() + std::max<qreal>(0, rows - 1) * kStyle.rowGap;
  return int(std::ceil(h));
}

QSize EntriesSlides::sizeHint() const {
  const int w = width() > 0 ? width() : 375;
  return {w, heightForWidth(w)};
}

void EntriesSlides::resizeEvent(QResizeEvent*) { layoutGrid(); }

const EntriesSlides::Cell* EntriesSlides::cellAt(QPointF at) const {
  for (const auto& row : _rows) {
    for (const Cell& cell : row) {
      if (cell.entrance && cell.rect.contains(at)) return &cell;
    }
  }
  return nullptr;
}

void EntriesSlides::paintEvent(QPaintEvent*) {
  const theme::AppTheme& t = theme::AppTheme::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setFont(titleFont(font()));
  p.setPen(t.color().primaryText);
  const qreal ratio = devicePixelRatioF();
  for (const auto& row : _rows) {
    for (const Cell& cell : row) {
      if (!cell.entrance) continue;
      const QRectF picture(cell.rect.center().x() - kStyle.picture.width() / 2, cell.rect.top(), kStyle.picture.width(),
                           kStyle.picture.height());
      const QString path = cell.entrance->img.value_or(QString());
      if (!path.isEmpty()) {
        QString file = t.assets(path);
        if (!file.startsWith(u':')) file = QStringLiteral(":/") + file;
        QPixmap image;
        if (!QPixmapCache::find(file, &image) && image.load(file)) QPixmapCache::insert(file, image);
        if (!image.isNull()) {
          // Cover: cropped to the box, centred.
          const QSizeF scaled = QSizeF(image.size()).scaled(picture.size() * ratio, Qt::KeepAspectRatioByExpanding);
          const QRectF source((scaled.width() - picture.width() * ratio) / 2 * image.width() / scaled.width(),
                              (scaled.height() - picture.height() * ratio) / 2 * image.height() / scaled.height(),
                              picture.width() * ratio * image.width() / scaled.width(),
                              picture.height() * ratio * image.height() / scaled.height());
          p.drawPixmap(picture, image, source);
        }
      }
      const QRectF title(cell.rect.left() - kStyle.rowGap, picture.bottom() + kStyle.titleGap,
                         cell.rect.width() + 2 * kStyle.rowGap, kStyle.titlePixelSize * kStyle.titleLineHeight);
      p.drawText(title, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, cell.title);
    }
  }
}

void EntriesSlides::mouseMoveEvent(QMouseEvent* event) {
  setCursor(cellAt(event->position()) != nullptr ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void EntriesSlides::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  if (const Cell* cell = cellAt(event->position())) tapEntrance(*cell->entrance);
}

}  // namespace qorvi::module::main2
