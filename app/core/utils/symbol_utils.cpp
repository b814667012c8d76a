#include "app/core/utils/symbol_utils.h"

#include "app/core/utils/symbol_badge.h"
#include "app_theme/app_theme.h"
#include "app_theme/market_tag_style.h"
#include "app_theme/on_fill_style.h"

#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSvgRenderer>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace qorvi::core {

namespace {

constexpr qreal kBadgeHeight = 10;

// The text after the last dot, or nothing when the text has no dot.
std::optional<QString> suffixAfterLastDot(const QString& symbol) {
  const qsizetype dot = symbol.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return std::nullopt;
  return symbol.mid(dot + 1);
}

// A badge image that actually ships; a missing asset falls back to the text
// badge. Resources do not change while the engine runs: asked once per path.
bool assetExists(const QString& path) {
  static QHash<QString, bool> known;
  auto it = known.find(path);
  if (it == known.end()) it = known.insert(path, QFile::exists(QStringLiteral(":/") + path));
  return *it;
}

}  // namespace

const QStringList& SymbolUtils::supportStock() {
  static const QStringList list{QStringLiteral("sh"), QStringLiteral("sz"), QStringLiteral("us"),
                                QStringLiteral("hk"), QStringLiteral("jp"), QStringLiteral("sg")};
  return list;
}

const QStringList& SymbolUtils::supportSvgMarket() {
  static const QStringList list{QStringLiteral("AU"), QStringLiteral("CA"), QStringLiteral("HK"),
                                QStringLiteral("JP"), QStringLiteral("LN"), QStringLiteral("SG"),
                                QStringLiteral("SH"), QStringLiteral("SZ"), QStringLiteral("US"),
                                QStringLiteral("OTC-BC")};
  return list;
}

QString SymbolUtils::code(const QString& symbol) {
  const qsizetype dot = symbol.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? symbol : symbol.left(dot);
}

QString SymbolUtils::marketAbbr(const QString& symbol) {
  const qsizetype dot = symbol.lastIndexOf(QLatin1Char('.'));
  if (dot < 0 || dot == symbol.size() - 1) return symbol;
  return symbol.mid(dot + 1);
}

MarketType SymbolUtils::market(const QString& symbol) {
  // Asked per quote row and frame: compared in place, nothing allocated.
  const qsizetype dot = symbol.lastIndexOf(QLatin1Char('.'));
  const QStringView abbr =
      dot < 0 || dot == symbol.size() - 1 ? QStringView(symbol) : QStringView(symbol).mid(dot + 1);
  if (abbr.size() != 2) return MarketType::hk;
  if (abbr.compare(QLatin1String("sh"), Qt::CaseInsensitive) == 0) return MarketType::sh;
  if (abbr.compare(QLatin1String("sz"), Qt::CaseInsensitive) == 0) return MarketType::sz;
  if (abbr.compare(QLatin1String("us"), Qt::CaseInsensitive) == 0) return MarketType::us;
  return MarketType::hk;
}

QString SymbolUtils::symbolWithHk(const QString& code) {
  if (code.contains(QLatin1String(".hk"))) return code;
  return code + QStringLiteral(".hk");
}

bool SymbolUtils::isStock(const QString& symbol) {
  const auto suffix = suffixAfterLastDot(symbol);
  return suffix && supportStock().contains(suffix->toLower());
}

bool SymbolUtils::isAllStock(const QStringList& symbols) {
  return std::all_of(symbols.begin(), symbols.end(), [](const QString& s) { return isStock(s); });
}

bool SymbolUtils::isAnyStock(const QStringList& symbols) {
  return std::any_of(symbols.begin(), symbols.end(), [](const QString& s) { return isStock(s); });
}

std::optional<QString> SymbolUtils::assets(const QString& abbreviation) {
  if (!supportSvgMarket().contains(abbreviation)) return std::nullopt;
  return QStringLiteral("assets/images/") + abbreviation + QStringLiteral(".svg");
}

QRgb SymbolUtils::iconColor(const QString& symbol) {
  const theme::MarketTagStyle& s = theme::marketTagStyle();
  switch (market(symbol)) {
    case MarketType::hk: return s.hkBg.rgba();
    case MarketType::us: return s.usBg.rgba();
    case MarketType::sh:
    case MarketType::sz: return s.mainlandBg.rgba();
    case MarketType::unknown: return s.otherBg.rgba();
  }
  return s.otherBg.rgba();
}

char16_t SymbolUtils::icon(const QString& symbol) {
  const auto suffix = suffixAfterLastDot(symbol);
  if (!suffix) return kDefaultIcon;
  const QString abbr = suffix->toLower();
  if (abbr == QLatin1String("sh")) return kShIcon;
  if (abbr == QLatin1String("sz")) return kSzIcon;
  if (abbr == QLatin1String("us")) return kUsIcon;
  return kDefaultIcon;
}

std::optional<QString> SymbolUtils::currencySvgPath(const QString& code) {
  static const QStringList known{QStringLiteral("sh"),  QStringLiteral("sz"),  QStringLiteral("us"),
                                 QStringLiteral("hk"),  QStringLiteral("cnh"), QStringLiteral("cny"),
                                 QStringLiteral("hkd"), QStringLiteral("usd")};
  const QString lower = code.toLower();
  if (!known.contains(lower)) return std::nullopt;
  return QStringLiteral("assets/images/currency_") + lower + QStringLiteral(".svg");
}

QRgb SymbolUtils::iconColorByCode(const QString& code) {
  const theme::MarketTagStyle& s = theme::marketTagStyle();
  const QString lower = code.toLower();
  if (lower == QLatin1String("sh") || lower == QLatin1String("sz") || lower == QLatin1String("cnh") ||
      lower == QLatin1String("cny")) {
    return s.mainlandBg.rgba();
  }
  if (lower == QLatin1String("us") || lower == QLatin1String("usd")) return s.usBg.rgba();
  if (lower == QLatin1String("hk") || lower == QLatin1String("hkd")) return s.hkBg.rgba();
  return s.otherBg.rgba();
}

QWidget* SymbolUtils::marketTag(const QString& symbol, QWidget* parent) {
  const QString abbr = marketAbbr(symbol).toUpper();
  if (const auto path = assets(abbr); path && assetExists(*path)) {
    return SymbolBadge::image(*path, kBadgeHeight, parent);
  }
  SymbolBadge::TextLook look;
  look.background = theme::marketTagStyle().hkBg;
  look.textColor = [] { return theme::AppTheme::instance().color().contentBackground; };
  look.padding = QMarginsF(1.5, 0.8, 1.5, 0);
  look.fixedHeight = kBadgeHeight;
  look.radius = 1;
  look.pixelSize = 8;
  return SymbolBadge::text(abbr, std::move(look), parent);
}

namespace {

// The text badge of a market without an image (as marketTag's).
constexpr qreal kTagPadH = 1.5;
constexpr qreal kTagPadTop = 0.8;
constexpr int kTagPixelSize = 8;

QFont tagFont(const QFont& base) {
  QFont f = base;
  f.setPixelSize(kTagPixelSize);
  return f;
}

QSvgRenderer* tagImage(const QString& path) {
  // One renderer per badge image for the life of the engine.
  static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
  auto& r = renderers[path];
  if (!r) r = std::make_shared<QSvgRenderer>(QStringLiteral(":/") + path);
  return r->isValid() ? r.get() : nullptr;
}

// The badge image drawn once per size and pixel ratio: table rows paint it on
// every scroll step, and the pictures carry text that FreeType would otherwise
// hint and fill each time.
QPixmap tagPixmap(const QString& path, QSizeF size, qreal ratio) {
  static QHash<QString, QPixmap> drawn;
  const QString key = path + u'|' + QString::number(qRound(size.width() * 4)) + u'x' +
                      QString::number(qRound(size.height() * 4)) + u'@' + QString::number(ratio);
  if (auto it = drawn.constFind(key); it != drawn.constEnd()) return *it;
  QSvgRenderer* svg = tagImage(path);
  QPixmap image;
  if (svg && size.width() > 0 && size.height() > 0) {
    image = QPixmap((size * ratio).toSize().expandedTo(QSize(1, 1)));
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg->render(&p, QRectF(QPointF(0, 0), size));
  }
  drawn.insert(key, image);
  return image;
}

}  // namespace

QSizeF SymbolUtils::marketTagSize(const QString& symbol, const QFont& base) {
  const QString abbr = marketAbbr(symbol).toUpper();
  if (const auto path = assets(abbr); path && assetExists(*path)) {
    const QSvgRenderer* svg = tagImage(*path);
    if (!svg) return {0, kBadgeHeight};
    const QSizeF natural = svg->defaultSize();
    return {natural.height() > 0 ? natural.width() * kBadgeHeight / natural.height() : kBadgeHeight, kBadgeHeight};
  }
  return {QFontMetricsF(tagFont(base)).horizontalAdvance(abbr) + 2 * kTagPadH, kBadgeHeight};
}

void SymbolUtils::paintMarketTag(QPainter& painter, QPointF topLeft, const QString& symbol, const QFont& base) {
  const QString abbr = marketAbbr(symbol).toUpper();
  const QRectF box(topLeft, marketTagSize(symbol, base));
  if (const auto path = assets(abbr); path && assetExists(*path)) {
    const QPixmap image = tagPixmap(*path, box.size(), painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
    if (!image.isNull()) painter.drawPixmap(box.topLeft(), image);
    return;
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(box, 1, 1);
  painter.fillPath(shape, theme::marketTagStyle().hkBg);
  painter.setFont(tagFont(base));
  painter.setPen(theme::AppTheme::instance().color().contentBackground);
  painter.drawText(box.adjusted(kTagPadH, kTagPadTop, -kTagPadH, 0), Qt::AlignCenter, abbr);
  painter.restore();
}

QWidget* SymbolUtils::createTagByCode(const QString& code, QWidget* parent) {
  if (const auto path = currencySvgPath(code); path && assetExists(*path)) {
    return SymbolBadge::image(*path, kBadgeHeight, parent);
  }
  SymbolBadge::TextLook look;
  look.background = QColor::fromRgba(iconColorByCode(code));
  look.textColor = [] { return theme::onFillStyle().ink; };
  look.padding = QMarginsF(2, 1, 2, 1);
  look.rightMargin = 4;
  look.radius = 1;
  look.pixelSize = 8;
  look.weight = 500;
  return SymbolBadge::text(code.toUpper(), std::move(look), parent);
}

QWidget* SymbolUtils::stockTag(const std::optional<QString>& symbol, const TagTextStyle& codeStyle, bool withCode,
                               QWidget* parent) {
  auto* row = new QWidget(parent);
  if (!symbol) return row;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(createTagByCode(marketAbbr(*symbol), row), 0, Qt::AlignVCenter);
  if (withCode) {
    auto* label = new QLabel(code(*symbol).toUpper(), row);
    label->setObjectName(QStringLiteral("stockTagCode"));
    label->setTextFormat(Qt::PlainText);
    QFont base = label->font();
    base.setPixelSize(11);
    base.setWeight(static_cast<QFont::Weight>(500));
    QFont merged = base;
    if (codeStyle.font) {
      // The caller's explicitly set properties win; the result must carry both
      // masks or the widget would re-inherit the size from its parent.
      merged = codeStyle.font->resolve(base);
      merged.setResolveMask(codeStyle.font->resolveMask() | base.resolveMask());
    }
    label->setFont(merged);
    if (codeStyle.color) {
      QPalette pal = label->palette();
      pal.setColor(QPalette::WindowText, *codeStyle.color);
      label->setPalette(pal);
    }
    layout->addWidget(label, 0, Qt::AlignVCenter);
  }
  layout->addStretch(1);
  return row;
}

}  // namespace qorvi::core
