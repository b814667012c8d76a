#include "app/module/quotes/pages/warrants/warrant_search_entry.h"

#include "app/core/controller/app_controller.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace qorvi::module::quotes::warrants {

void paintSearchLens(QPainter& painter, const QRectF& icon, const QColor& color, qreal stroke) {
  const qreal unit = icon.width() / 20;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color, stroke));
  QPainterPath lens;
  lens.addEllipse(QRectF(icon.left() + 3 * unit, icon.top() + 3 * unit, 11 * unit, 11 * unit));
  lens.moveTo(icon.left() + 12.5 * unit, icon.top() + 12.5 * unit);
  lens.lineTo(icon.right() - 3 * unit, icon.bottom() - 3 * unit);
  painter.drawPath(lens);
  painter.restore();
}

void paintWarrantSearchBox(QPainter& painter, const QRectF& search, const QWidget* themed) {
  const theme::CustomColor& c = theme::AppTheme::of(themed).color();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath box;
  box.addRoundedRect(search, 15, 15);
  painter.fillPath(box, c.tintBackground);
  // The magnifier, 20 wide, then the hint 8 to its right.
  const QRectF icon(search.left() + 10, search.center().y() - 10, 20, 20);
  paintSearchLens(painter, icon, c.tertiaryText);
  QFont font = painter.font();
  font.setPixelSize(14);
  painter.setFont(font);
  painter.setPen(c.tertiaryText);
  painter.drawText(QRectF(icon.right() + 8, search.top(), search.right() - icon.right() - 8, search.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, l10n::L10n::text(l10n::Msg::quotes_warrants_hk_derivatives));
  painter.restore();
}

bool openSearchResultFor(const QVariantMap& picked, const QStringList& accepted) {
  if (!accepted.contains(picked.value(QStringLiteral("secType")).toString())) return false;
  if (auto* app = controller::AppController::instance()) {
    QVariantMap arguments{{QStringLiteral("symbol"), picked.value(QStringLiteral("assetId"))},
                          {QStringLiteral("title"), picked.value(QStringLiteral("name"))}};
    async::spawn(app->push(QStringLiteral("/quotes/warrants-search-result"), controller::RouteArguments(arguments)));
  }
  return true;
}

void openWarrantSearch(const QStringList& accepted) {
  auto* app = controller::AppController::instance();
  if (!app) return;
  std::function<bool(const QVariantMap&)> onCallReturn = [accepted](const QVariantMap& picked) {
    return openSearchResultFor(picked, accepted);
  };
  QVariantMap arguments{{QStringLiteral("searchType"), QStringLiteral("warrant")},
                        {QStringLiteral("onCallReturn"), QVariant::fromValue(onCallReturn)}};
  async::spawn(app->push(QStringLiteral("/main2/search"), controller::RouteArguments(arguments)));
}

WarrantSearchEntry::WarrantSearchEntry(QStringList accepted, QWidget* parent)
    : QWidget(parent), _accepted(std::move(accepted)) {
  setFixedHeight(44);
  setCursor(Qt::PointingHandCursor);
}

QRect WarrantSearchEntry::boxRect() const { return QRect(12, 7, width() - 24, 30); }

void WarrantSearchEntry::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), theme::AppTheme::of(this).color().contentBackground);
  paintWarrantSearchBox(painter, boxRect(), this);
}

void WarrantSearchEntry::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && boxRect().contains(event->position().toPoint())) openWarrantSearch(_accepted);
}

}  // namespace qorvi::module::quotes::warrants
