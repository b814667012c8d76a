#include "app/widgets/share/common_share_dialog.h"

#include "app/config/share_config.h"
#include "app/providers/l10n/l10n.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/svg_icon.h"
#include "app_theme/text_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace qorvi::ui {

namespace {

const theme::ShareDialogStyle& shareStyle(const QWidget* w) { return theme::AppTheme::of(w).styles().shareDialog; }

class SharePanel final : public QWidget {
public:
  explicit SharePanel(std::function<void(SharePanelLayout::Hit)> onTap) : _onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("sharePanel"));
    setCursor(Qt::PointingHandCursor);
    _cancelText = l10n::L10n::of(this).accountFind_cancel();
    theme::AppTheme::repaintOnChange(this);
  }

  QList<share::ChannelInfo> channels;

  [[nodiscard]] QFont titleFont() const {
    return theme::TextStyle{.pixelSize = shareStyle(this).titlePixelSize}.font(font());
  }
  [[nodiscard]] QFont cancelFont() const {
    return theme::TextStyle{.pixelSize = shareStyle(this).cancelPixelSize}.font(font());
  }

  [[nodiscard]] SharePanelLayout layout() const {
    const theme::ShareDialogStyle& s = shareStyle(this);
    const qreal titleHeight = QFontMetricsF(titleFont()).height();
    const qreal cancelHeight = QFontMetricsF(cancelFont()).height();
    const qreal w = width();
    SharePanelLayout l;
    const qreal rowHeight = s.iconSize + s.iconGap + titleHeight;
    l.channelPanel = QRectF(0, 0, w, s.panelPadding * 2 + rowHeight);
    l.strip = QRectF(0, l.channelPanel.bottom(), w, s.stripHeight);
    // Below the cancel text: its padding plus the window's bottom inset (none here).
    l.cancelRow = QRectF(0, l.strip.bottom(), w, s.cancelPadding * 2 + cancelHeight);
    const qsizetype n = channels.size();
    for (qsizetype i = 0; i < n; ++i) {
      const QRectF cell(w * qreal(i) / qreal(n), s.panelPadding, w / qreal(n), rowHeight);
      l.channelCells.append(cell);
      l.icons.append(QRectF(cell.center().x() - s.iconSize / 2.0, cell.top(), s.iconSize, s.iconSize));
      l.titles.append(QRectF(cell.left(), cell.top() + s.iconSize + s.iconGap, cell.width(), titleHeight));
    }
    return l;
  }

  [[nodiscard]] QSize sizeHint() const override {
    const SharePanelLayout l = layout();
    return QSize(400, int(std::ceil(l.cancelRow.bottom())));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::ShareDialogStyle& s = shareStyle(this);
    const SharePanelLayout l = layout();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath top;
    top.addRoundedRect(l.channelPanel.adjusted(0, 0, 0, s.radius), s.radius, s.radius);
    p.save();
    p.setClipRect(l.channelPanel);
    p.fillPath(top, s.panelBg);
    p.restore();
    p.fillRect(l.strip, s.stripBg);
    p.fillRect(l.cancelRow, s.panelBg);

    p.setFont(titleFont());
    for (qsizetype i = 0; i < channels.size(); ++i) {
      const share::ChannelInfo& channel = channels.at(i);
      if (const std::optional<QString> icon = channel.icon()) {
        const QPixmap picture(theme::assetFile(*icon));
        if (!picture.isNull()) p.drawPixmap(l.icons.at(i), picture, QRectF(picture.rect()));
      }
      p.setPen(s.titleFg);
      const QString title = config::ShareConfig::title(channel.channelId).value_or(QString());
      p.drawText(l.titles.at(i), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, title);
    }
    p.setFont(cancelFont());
    p.setPen(s.cancelFg);
    p.drawText(l.cancelRow.adjusted(0, s.cancelPadding, 0, -s.cancelPadding), Qt::AlignCenter | Qt::TextSingleLine,
               _cancelText);
  }
  void mousePressEvent(QMouseEvent* e) override {
    e->accept();
    _pressed = layout().hitTest(e->position());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    const SharePanelLayout::Hit hit = layout().hitTest(e->position());
    const bool same = hit.kind == _pressed.kind && hit.index == _pressed.index;
    _pressed = {};
    if (same && hit.kind != SharePanelLayout::Hit::Kind::none) _onTap(hit);
  }

private:
  std::function<void(SharePanelLayout::Hit)> _onTap;
  SharePanelLayout::Hit _pressed;
  QString _cancelText;
};

}  // namespace

SharePanelLayout::Hit SharePanelLayout::hitTest(QPointF point) const {
  if (cancelRow.contains(point)) return {Hit::Kind::cancel, -1};
  for (qsizetype i = 0; i < channelCells.size(); ++i) {
    if (channelCells.at(i).contains(point)) return {Hit::Kind::channel, int(i)};
  }
  return {};
}

CommonShareDialog::CommonShareDialog(Options options, QWidget* parent)
    : SlidingPanel(Edge::bottom, parent), _options(std::move(options)) {
  setFreeAreaPops(false);
  setPanel(new SharePanel([this](SharePanelLayout::Hit hit) {
    if (hit.kind == SharePanelLayout::Hit::Kind::cancel) {
      if (_options.onCancel) _options.onCancel(this);
    } else if (hit.kind == SharePanelLayout::Hit::Kind::channel && _options.onShare) {
      _options.onShare(channels().at(hit.index).channelId);
    }
  }));
  load();
}

const QList<share::ChannelInfo>& CommonShareDialog::channels() const {
  return static_cast<SharePanel*>(panel())->channels;
}

void CommonShareDialog::load() {
  async::spawn([this, alive = async::guard(this)]() -> QCoro::Task<void> {
    QCoro::Task<share::ChannelsResult> asking = config::ShareConfig::getSupportChannel();
    const share::ChannelsResult channels = co_await std::move(asking);
    if (!alive) co_return;
    if (!channels.ok()) {
      app_core::QORVLog::error(QStringLiteral("share channels unavailable: %1").arg(channels.error().message));
      co_return;
    }
    auto* sharePanel = static_cast<SharePanel*>(panel());
    sharePanel->channels = channels.value();
    sharePanel->updateGeometry();
    placePanel();
    sharePanel->update();
    Q_EMIT channelsArrived();
  });
}

}  // namespace qorvi::ui
