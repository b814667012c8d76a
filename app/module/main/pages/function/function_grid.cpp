#include "app/module/main/pages/function/function_grid.h"

#include "app/module/main/pages/function/function_entry_opener.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/image_loader/image_loader.h"
#include "app_theme/app_theme.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <cmath>

namespace qorvi::module::main {

namespace {

UrlOpener& browserForTesting() {
  static UrlOpener browser;
  return browser;
}

QFont pixelFont(const QWidget* w, int pixelSize, int weight) {
  QFont f = w->font();
  f.setPixelSize(pixelSize);
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

// At most `lines` lines of `text` in `width`, the last cut with an ellipsis.
QStringList wrapLines(const QString& text, const QFont& font, double width, int lines) {
  QStringList out;
  if (text.isEmpty() || width <= 0) return out;
  QTextLayout layout(text, font);
  layout.beginLayout();
  int start = 0;
  while (out.size() < lines) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    if (out.size() == lines - 1) {
      out << QFontMetricsF(font).elidedText(text.mid(start).replace(QLatin1Char('\n'), QLatin1Char(' ')), Qt::ElideRight,
                                            width);
      break;
    }
    out << text.mid(line.textStart(), line.textLength()).trimmed();
    start = line.textStart() + line.textLength();
  }
  layout.endLayout();
  return out;
}

}  // namespace

void FunctionGrid::setBrowserForTesting(UrlOpener browser) { browserForTesting() = std::move(browser); }

FunctionGrid::FunctionGrid(std::vector<dynamic_config::TradeEntryNew> groups, QWidget* parent)
    : QWidget(parent), _groups(std::move(groups)) {
  setObjectName(QStringLiteral("functionGrid"));
  setMouseTracking(true);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] {
    _textsValid = false;
    update();
  });
  connect(&theme::AppTheme::of(this), &state::ChangeNotifier::changed, this, [this] {
    syncIcons();
    update();
  });
  relayout();
}

QLocale FunctionGrid::locale() const { return QLocale(l10n::L10nProvider::shared().locale().name()); }

bool FunctionGrid::dark() const { return !theme::AppTheme::of(this).isLight(); }

FunctionPageLayout FunctionGrid::layoutFor(double width) const {
  const FunctionPageStyle s = FunctionPageStyle::of(this);
  const QFontMetricsF heading(pixelFont(this, s.headingPixelSize, s.headingWeight));
  return FunctionPageLayout::build(_groups, width, std::ceil(heading.height()), s);
}

int FunctionGrid::heightForWidth(int width) const { return static_cast<int>(std::ceil(layoutFor(width).height)); }

QSize FunctionGrid::sizeHint() const { return {960, heightForWidth(960)}; }

const dynamic_config::EntryItem& FunctionGrid::entry(int tile) const {
  const auto& t = _layout.tiles.at(static_cast<std::size_t>(tile));
  return _groups[t.group].entryList[t.entry];
}

image::BaseIcon* FunctionGrid::icon(int tile) const { return _icons.at(static_cast<std::size_t>(tile)).data(); }

QString FunctionGrid::heading(std::size_t group) const {
  return group < _groups.size() ? _groups[group].name(locale()) : QString();
}
QString FunctionGrid::title(int tile) const { return entry(tile).title(locale()); }
QString FunctionGrid::description(int tile) const { return entry(tile).desc(locale()); }

void FunctionGrid::relayout() {
  _layout = layoutFor(width());
  _textsValid = false;
  syncIcons();
  update();
}

void FunctionGrid::syncIcons() {
  const FunctionPageStyle s = FunctionPageStyle::of(this);
  const bool isDark = dark();
  _icons.resize(_layout.tiles.size());
  _iconTypes.resize(_layout.tiles.size());
  for (std::size_t i = 0; i < _layout.tiles.size(); ++i) {
    const auto& e = entry(static_cast<int>(i));
    const QString& source = isDark ? e.darkImgUrl : e.lightImgUrl;
    const QString& type = isDark ? e.darkImgType : e.lightImgType;
    image::BaseIcon* current = _icons[i].data();
    // The same picture in both themes stays as it is (no new load).
    if (!current || current->source() != source || _iconTypes[i] != type) {
      delete current;
      current = image::ImageLoader::getIcon(image::imgTypeFromString(type), source, s.imageSize, s.imageSize, this);
      current->setAttribute(Qt::WA_TransparentForMouseEvents);
      _icons[i] = current;
      if (isVisible()) current->show();
    }
    _iconTypes[i] = type;
    const QRectF& r = _layout.tiles[i].rect;
    current->setGeometry(QRect(qRound(r.left() + s.paddingH), qRound(r.center().y() - s.imageSize / 2.0), s.imageSize,
                               s.imageSize));
  }
}

void FunctionGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

void FunctionGrid::ensureTexts() {
  if (_textsValid) return;
  const FunctionPageStyle s = FunctionPageStyle::of(this);
  const QLocale loc = locale();
  const QFontMetricsF headingMetrics(pixelFont(this, s.headingPixelSize, s.headingWeight));
  const QFont titleFont = pixelFont(this, s.titlePixelSize, s.titleWeight);
  const QFont descFont = pixelFont(this, s.descPixelSize, QFont::Normal);
  const QFontMetricsF titleMetrics(titleFont);
  _headings.clear();
  for (const auto& h : _layout.headings) {
    _headings.push_back(headingMetrics.elidedText(_groups[h.group].name(loc), Qt::ElideRight, h.rect.width()));
  }
  _texts.clear();
  for (const auto& t : _layout.tiles) {
    const auto& e = _groups[t.group].entryList[t.entry];
    const double textWidth = std::max(0.0, t.rect.width() - 2 * s.paddingH - s.imageSize - s.imageGap);
    _texts.push_back({titleMetrics.elidedText(e.title(loc), Qt::ElideRight, textWidth),
                      wrapLines(e.desc(loc), descFont, textWidth, s.descLines)});
  }
  _textsValid = true;
}

void FunctionGrid::paintEvent(QPaintEvent* event) {
  ensureTexts();
  const FunctionPageStyle s = FunctionPageStyle::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), s.pageBackground);
  p.setPen(s.headingText);
  p.setFont(pixelFont(this, s.headingPixelSize, s.headingWeight));
  for (std::size_t i = 0; i < _layout.headings.size(); ++i) {
    const QRectF& r = _layout.headings[i].rect;
    if (r.intersects(event->rect())) p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, _headings[i]);
  }
  const QFont titleFont = pixelFont(this, s.titlePixelSize, s.titleWeight);
  const QFont descFont = pixelFont(this, s.descPixelSize, QFont::Normal);
  const QFontMetricsF titleMetrics(titleFont);
  const QFontMetricsF descMetrics(descFont);
  QColor border = s.border;
  border.setAlphaF(border.alphaF() * s.borderOpacity);
  for (std::size_t i = 0; i < _layout.tiles.size(); ++i) {
    const QRectF r = _layout.tiles[i].rect;
    if (!r.intersects(event->rect())) continue;
    const TileTexts& texts = _texts[i];
    if (static_cast<int>(i) == _hovered) {
      QPainterPath box;
      box.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), s.tileRadius, s.tileRadius);
      p.fillPath(box, s.hoverBackground);
    }
    // The 1-px border as the ring between two rounded boxes: filling it is
    // what stroking the middle line comes to, without the stroker's cost
    // (most of a repaint's, as on a theme switch).
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRoundedRect(r, s.tileRadius + 0.5, s.tileRadius + 0.5);
    ring.addRoundedRect(r.adjusted(1, 1, -1, -1), s.tileRadius - 0.5, s.tileRadius - 0.5);
    p.fillPath(ring, border);

    const double textLeft = r.left() + s.paddingH + s.imageSize + s.imageGap;
    const double textWidth = std::max(0.0, r.right() - s.paddingH - textLeft);
    const QStringList& desc = texts.desc;
    const double textHeight = titleMetrics.height() + s.titleGap + desc.size() * descMetrics.height();
    double y = r.center().y() - textHeight / 2;
    p.setFont(titleFont);
    p.setPen(s.titleText);
    p.drawText(QRectF(textLeft, y, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, texts.title);
    y += titleMetrics.height() + s.titleGap;
    p.setFont(descFont);
    p.setPen(s.descText);
    for (const QString& line : desc) {
      p.drawText(QRectF(textLeft, y, textWidth, descMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
      y += descMetrics.height();
    }
  }
}

void FunctionGrid::setHovered(int tile) {
  if (tile == _hovered) return;
  auto repaint = [this](int t) {
    if (t >= 0) update(_layout.tiles[static_cast<std::size_t>(t)].rect.toAlignedRect().adjusted(-1, -1, 1, 1));
  };
  repaint(_hovered);
  _hovered = tile;
  repaint(_hovered);
  if (tile >= 0) {
    setCursor(Qt::PointingHandCursor);
  } else {
    unsetCursor();
  }
}

void FunctionGrid::mouseMoveEvent(QMouseEvent* event) { setHovered(_layout.hitTest(event->position())); }

void FunctionGrid::leaveEvent(QEvent*) { setHovered(-1); }

void FunctionGrid::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton ? _layout.hitTest(event->position()) : -1;
}

void FunctionGrid::mouseReleaseEvent(QMouseEvent* event) {
  const int pressed = std::exchange(_pressed, -1);
  if (event->button() != Qt::LeftButton || pressed < 0) return;
  if (_layout.hitTest(event->position()) == pressed) activate(pressed);
}

void FunctionGrid::activate(int tile) {
  if (tile < 0 || tile >= static_cast<int>(_layout.tiles.size())) return;
  // Copied: the click may replace this view (a configuration fetched meanwhile).
  const dynamic_config::EntryItem e = entry(tile);
  const QString shown = e.title(locale());
  if (browserForTesting()) {
    FunctionEntryOpener::open(e, shown, browserForTesting());
  } else {
    FunctionEntryOpener::open(e, shown);
  }
}

}  // namespace qorvi::module::main
