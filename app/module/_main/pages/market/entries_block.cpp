#include "app/module/_main/pages/market/entries_block.h"

#include "app/core/controller/action.h"
#include "app/core/controller/app_controller.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/image_loader/image_downloader.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "async/spawn.h"
#include "statistic/click_event_message.h"
#include "app_theme/text_style.h"

#include <QFile>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <algorithm>

namespace qorvi::module::main2 {

namespace {

using providers::FastEntrance;

QFont textFont(const QFont& base, int pixelSize, int weight = 400) {
  return theme::TextStyle{.pixelSize = pixelSize, .weight = weight}.font(base);
}

// The all-Hong-Kong-stocks list in the server's order.
QVariantMap allHkStockArguments() {
  return {{QStringLiteral("initialSortField"), QString()},
          {QStringLiteral("title"), l10n::L10n::text(l10n::Msg::marketTab_stock_all_hk)}};
}

bool isWeb(const QString& path) {
  return path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
         path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive);
}

}  // namespace

EntriesBlock::EntriesBlock(Counts counts, providers::DynamicConfigManager* config, QWidget* parent)
    : QWidget(parent), _config(config ? config : &providers::DynamicConfigManager::shared()), _counts(counts) {
  setObjectName(QStringLiteral("entriesBlock"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  _style = theme::EntriesBlockStyle::build(theme::AppTheme::of(this).color());
  _entrances = _config->hkStockFastEntrance();
  registerActions();
  layoutGrid();
  layoutIpoRow();
  _config->listen(this, [this] { configChanged(); });
  l10n::L10nProvider::shared().listen(this, [this] {
    layoutGrid();
    layoutIpoRow();
    update();
  });
  (void)theme::AppTheme::watch(this, [this](theme::AppTheme& t) {
    _style = theme::EntriesBlockStyle::build(t.color());
    update();
  });
}

EntriesBlock::~EntriesBlock() {
  // A newer card may have registered the action since: that one stays.
  controller::AppController* app = controller::AppController::instance();
  if (!app || !_action) return;
  if (app->getAction(kAllHkStockAction) == _action) app->unregisterAction(kAllHkStockAction);
}

void EntriesBlock::setCounts(Counts counts) {
  registerActions();
  if (counts == _counts) return;
  _counts = counts;
  layoutIpoRow();
  update();
}

QString EntriesBlock::countText(int count) {
  return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

void EntriesBlock::registerActions() {
  controller::AppController* app = controller::AppController::instance();
  if (!app) return;
  _action = std::make_shared<controller::Action>(kAllHkStockAction, [](QVariantMap) -> QCoro::Task<QVariant> {
    controller::AppController* current = controller::AppController::instance();
    if (!current) co_return QVariant();
    QCoro::Task<QVariant> pushed = current->push(kAllHkStockPath, allHkStockArguments());
    co_return co_await std::move(pushed);
  });
  app->registerAction(_action);
}

void EntriesBlock::onIpoTap(int tabIndex) {
  async::spawn(controller::AppController::invokePath(kIpoCenterPath, {{QStringLiteral("tabIndex"), tabIndex}}));
}

void EntriesBlock::tapEntrance(const FastEntrance& entrance) {
  controller::AppController* app = controller::AppController::instance();
  const QString action = entrance.action.value_or(QString());
  if (app && action == QLatin1String("jumpRouter") && entrance.route) {
    // The path is the remote configuration's: it reaches only what data may.
    async::spawn(app->pushFromData(*entrance.route));
  } else if (app && action == QLatin1String("callFunction") && entrance.route && entrance.functionId) {
    if (const std::shared_ptr<controller::Action> found = app->getAction(*entrance.route)) {
      async::spawn(found->callback()(QVariantMap()));
    }
  }
  if (entrance.trackInfo && entrance.trackInfo->is_object() && !entrance.trackInfo->empty()) {
    // A malformed description is the configuration's fault and counts nothing.
    if (const std::optional<statistic::ClickEventMessage> click = statistic::ClickEventMessage::fromJson(*entrance.trackInfo)) {
      (void)click->report();
    }
  }
}

void EntriesBlock::configChanged() {
  if (!_config) return;
  QList<QList<FastEntrance>> entrances = _config->hkStockFastEntrance();
  if (entrances == _entrances) return;
  _entrances = std::move(entrances);
  layoutGrid();
  layoutIpoRow();
  updateGeometry();
  update();
}

qreal EntriesBlock::gridHeight() const {
  qreal h = 0;
  for (const auto& line : _lines) {
    (void)line;
    h += _style.icon.height() + _style.titlePixelSize * _style.titleLineHeight;
  }
  return h;
}

void EntriesBlock::layoutGrid() {
  ++_gridLayouts;
  _lines.clear();
  const bool shown = !_entrances.isEmpty() && !_entrances.first().isEmpty();
  _dividerShown = !_entrances.isEmpty();
  const qreal left = _style.paddingH + _style.gridPadding;
  const qreal right = width() - _style.paddingH - _style.gridPadding;
  const qreal lineHeight = _style.icon.height() + _style.titlePixelSize * _style.titleLineHeight;
  qreal y = _style.marginTop + _style.paddingV;
  if (shown) {
    const QFontMetricsF fm(textFont(font(), _style.titlePixelSize));
    for (const QList<FastEntrance>& row : _entrances) {
      std::vector<Slot> line;
      qreal used = 0;
      for (int k = 0; k < _style.slotsPerRow; ++k) {
        Slot slot;
        qreal w = _style.emptySlotWidth;
        if (k < row.size()) {
          slot.entrance = row[k];
          slot.title = row[k].title();
          w = std::max<qreal>(_style.icon.width(), fm.horizontalAdvance(slot.title));
        }
        slot.rect = QRectF(0, y, w, lineHeight);
        used += w;
        line.push_back(std::move(slot));
      }
      // The free width goes between the slots.
      const qreal gap = line.size() > 1 ? std::max<qreal>(0, (right - left - used) / qreal(line.size() - 1)) : 0;
      qreal x = left;
      for (Slot& slot : line) {
        slot.rect.moveLeft(x);
        x += slot.rect.width() + gap;
      }
      _lines.push_back(std::move(line));
      y += lineHeight;
    }
  }
  _divider = QRectF(_style.paddingH, y + _style.dividerMargin, width() - 2 * _style.paddingH, _style.dividerHeight);
}

void EntriesBlock::layoutIpoRow() {
  qreal y = _style.marginTop + _style.paddingV + gridHeight();
  if (_dividerShown) y += 2 * _style.dividerMargin + _style.dividerHeight;
  const qreal left = _style.paddingH;
  const qreal right = width() - _style.paddingH;
  const qreal rowHeight = std::max(_style.tileSize, _style.counterHeight);
  _ipoRow = QRectF(left, y, right - left, rowHeight);
  _tile = QRectF(left, y + (rowHeight - _style.tileSize) / 2, _style.tileSize, _style.tileSize);
  _arrow = QRectF(right - _style.arrowSize, y + (rowHeight - _style.arrowSize) / 2, _style.arrowSize, _style.arrowSize);

  const std::array<std::pair<int, l10n::Msg>, 3> labels{{{_counts.subscribable, l10n::Msg::marketTab_stock_subscribe_enable},
                                                         {_counts.pendingListing, l10n::Msg::marketTab_stock_publish_ballot},
                                                         {_counts.listedToday, l10n::Msg::marketTab_stock_market}}};
  const QFontMetricsF numbers(textFont(font(), _style.numberPixelSize, _style.numberWeight));
  const QFontMetricsF texts(textFont(font(), _style.labelPixelSize));
  qreal widths = 0;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    Counter& c = _counters[i];
    c.tabIndex = int(i) + 1;
    c.number = countText(labels[i].first);
    c.label = l10n::L10n::text(labels[i].second);
    const qreal w = std::max(numbers.horizontalAdvance(c.number), texts.horizontalAdvance(c.label)) + 2 * _style.counterPadding;
    c.rect = QRectF(0, y + (rowHeight - _style.counterHeight) / 2, w, _style.counterHeight);
    widths += w;
  }
  // The counters share the width between the tile and the arrow evenly.
  const qreal from = _tile.right() + _style.tileGap;
  const qreal to = _arrow.left();
  const qreal gap = std::max<qreal>(0, (to - from - widths) / qreal(_counters.size() + 1));
  qreal x = from + gap;
  for (Counter& c : _counters) {
    c.rect.moveLeft(x);
    x += c.rect.width() + gap;
  }
}

int EntriesBlock::heightForWidth(int) const {
  qreal h = _style.marginTop + 2 * _style.paddingV + gridHeight() + std::max(_style.tileSize, _style.counterHeight);
  if (_dividerShown) h += 2 * _style.dividerMargin + _style.dividerHeight;
  return int(std::ceil(h));
}

QSize EntriesBlock::sizeHint() const {
  const int w = width() > 0 ? width() : 375;
  return {w, heightForWidth(w)};
}

void EntriesBlock::resizeEvent(QResizeEvent*) {
  layoutGrid();
  layoutIpoRow();
}

QPixmap EntriesBlock::picture(const QString& path, QSize size) {
  if (path.isEmpty()) return {};
  const theme::AppTheme& t = theme::AppTheme::of(this);
  QString file = t.assets(path);
  if (isWeb(file)) {
    image::ImageDownloader& downloader = image::ImageDownloader::shared();
    const QString cached = downloader.cachePath(file);
    if (!QFile::exists(cached)) {
      // Drawn when the download lands; a failed one leaves the slot's title alone.
      QPointer<EntriesBlock> self(this);
      async::spawn([self, &downloader, file]() -> QCoro::Task<> {
        const image::DownloadResult result = co_await downloader.downSingleFile(file);
        if (self && result.success) self->update();
      });
      return {};
    }
    file = cached;
  } else if (!file.startsWith(u':')) {
    // The house pictures are resources: a bare "assets/…" path is looked up there.
    file = QStringLiteral(":/") + file;
  }
  const qreal ratio = devicePixelRatioF();
  const QString key = QStringLiteral("entries:%1:%2x%3@%4").arg(file).arg(size.width()).arg(size.height()).arg(ratio);
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  QPixmap source(file);
  if (source.isNull()) return {};
  pixmap = source.scaled(size * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  pixmap.setDevicePixelRatio(ratio);
  QPixmapCache::insert(key, pixmap);
  return pixmap;
}

void EntriesBlock::paintEntrance(QPainter& p, const Slot& slot) {
  if (!slot.entrance) return;
  const QRectF iconBox(slot.rect.center().x() - _style.icon.width() / 2.0, slot.rect.top(), _style.icon.width(),
                       _style.icon.height());
  const QPixmap pixmap = picture(slot.entrance->img.value_or(QString()), _style.icon);
  if (!pixmap.isNull()) {
    const QSizeF s = pixmap.deviceIndependentSize();
    p.drawPixmap(QPointF(iconBox.center().x() - s.width() / 2, iconBox.center().y() - s.height() / 2), pixmap);
  }
  p.setFont(textFont(font(), _style.titlePixelSize));
  p.setPen(_style.title);
  const QRectF titleBox(slot.rect.left(), iconBox.bottom(), slot.rect.width(), slot.rect.bottom() - iconBox.bottom());
  p.drawText(titleBox, Qt::AlignCenter, slot.title);
}

void EntriesBlock::paintIpoRow(QPainter& p) {
  QPainterPath tilePath;
  tilePath.addRoundedRect(_tile, _style.tileRadius, _style.tileRadius);
  QLinearGradient gold(_tile.topLeft(), _tile.bottomRight());
  gold.setColorAt(0, _style.goldLight);
  gold.setColorAt(1, _style.goldDark);
  p.fillPath(tilePath, gold);
  const QPixmap ipo = picture(QStringLiteral("assets/images/xinguzhongxin.png"), _tile.size().toSize());
  if (!ipo.isNull()) {
    p.save();
    p.setClipPath(tilePath);
    p.drawPixmap(_tile.topLeft(), ipo);
    p.restore();
  }
  const QFont numberFont = textFont(font(), _style.numberPixelSize, _style.numberWeight);
  const QFont labelFont = textFont(font(), _style.labelPixelSize);
  const qreal numberLine = _style.numberPixelSize * _style.numberLineHeight;
  for (const Counter& c : _counters) {
    const QRectF inner = c.rect.adjusted(_style.counterPadding, 0, -_style.counterPadding, -_style.labelBottom);
    p.setFont(numberFont);
    p.setPen(_style.number);
    p.drawText(QRectF(inner.left(), inner.top(), inner.width(), numberLine), Qt::AlignCenter, c.number);
    p.setFont(labelFont);
    p.setPen(_style.label);
    p.drawText(QRectF(inner.left(), inner.top() + numberLine, inner.width(), inner.bottom() - inner.top() - numberLine),
               Qt::AlignHCenter | Qt::AlignBottom, c.label);
  }
  theme::paintIconGlyph(p, _arrow, theme::glyph::forward, _style.arrowSize, _style.arrow);
}

void EntriesBlock::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(QRectF(0, _style.marginTop, width(), height() - _style.marginTop), _style.background);
  for (const auto& line : _lines) {
    for (const Slot& slot : line) paintEntrance(p, slot);
  }
  if (_dividerShown) p.fillRect(_divider, _style.divider);
  paintIpoRow(p);
}

void EntriesBlock::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const QPointF at = event->position();
  for (const auto& line : _lines) {
    for (const Slot& slot : line) {
      if (slot.entrance && slot.rect.contains(at)) {
        tapEntrance(*slot.entrance);
        return;
      }
    }
  }
  for (const Counter& c : _counters) {
    if (c.rect.contains(at)) {
      onIpoTap(c.tabIndex);
      return;
    }
  }
  // Anywhere else on the IPO row: its first tab.
  if (_ipoRow.contains(at)) onIpoTap(1);
}

}  // namespace qorvi::module::main2
