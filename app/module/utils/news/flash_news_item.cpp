#include "app/module/utils/news/flash_news_item.h"

#include "app/module/utils/news/dash_rect_painter.h"
#include "app/module/utils/news/html_content_process.h"
#include "app_theme/news_item_style.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QTextOption>
#include <QWidget>
#include <algorithm>
#include <list>
#include <unordered_map>

namespace qorvi::module::news {

namespace {

const theme::NewsItemStyle& flashSizes() {
  static const theme::NewsItemStyle style;
  return style;
}

// The narrowest the content is laid out, however narrow the list.
constexpr qreal kMinContentWidth = 40;

// The document's style sheet takes opaque colours: a translucent role is
// mixed onto the page background it is drawn on.
QString cssColour(const QColor& c, const QColor& page) {
  const qreal a = c.alphaF();
  const QColor mixed = QColor::fromRgbF(c.redF() * a + page.redF() * (1 - a), c.greenF() * a + page.greenF() * (1 - a),
                                        c.blueF() * a + page.blueF() * (1 - a));
  return mixed.name(QColor::HexRgb);
}

int gDocumentLayouts = 0;

}  // namespace

// A document laid out for one width and style sheet.
struct FlashNewsItem::Laid {
  std::unique_ptr<OfflineTextDocument> document;
  QString sheet;
  int width = -1;
  qreal height = 0;
};

namespace {

// The most recently used laid-out documents by entry id and content, so an
// entry leaving the window and coming back is not laid out again.
class DocumentCache final : public QObject {
public:
  using QObject::QObject;

  std::shared_ptr<FlashNewsItem::Laid> find(const QString& key) {
    const auto it = _index.find(key);
    if (it == _index.end()) return nullptr;
    _order.splice(_order.begin(), _order, it->second);
    return it->second->second;
  }
  void put(const QString& key, std::shared_ptr<FlashNewsItem::Laid> laid) {
    if (const auto it = _index.find(key); it != _index.end()) {
      it->second->second = std::move(laid);
      _order.splice(_order.begin(), _order, it->second);
      return;
    }
    _order.emplace_front(key, std::move(laid));
    _index[key] = _order.begin();
    while (int(_order.size()) > FlashNewsItem::kDocumentCacheSize) {
      _index.erase(_order.back().first);
      _order.pop_back();
    }
  }

private:
  using Entry = std::pair<QString, std::shared_ptr<FlashNewsItem::Laid>>;
  std::list<Entry> _order;
  std::unordered_map<QString, std::list<Entry>::iterator> _index;
};

// Goes with the application object, before Qt's own teardown.
DocumentCache& documentCache() {
  static QPointer<DocumentCache> cache;
  if (!cache) cache = new DocumentCache(QCoreApplication::instance());
  return *cache;
}

QString cacheKey(const AllDaysItem& item) { return item.id + u'\n' + QString::number(qHash(item.content)); }

}  // namespace

int FlashNewsItem::documentLayouts() { return gDocumentLayouts; }

const OfflineTextDocument* FlashNewsItem::document() const { return _laid ? _laid->document.get() : nullptr; }

QVariant OfflineTextDocument::loadResource(int /*type*/, const QUrl& /*name*/) {
  ++_refused;
  return {};
}

FlashNewsItem::FlashNewsItem(AllDaysItem item, const QWidget* list) : _list(list) { setItem(std::move(item)); }

FlashNewsItem::~FlashNewsItem() = default;

void FlashNewsItem::setItem(AllDaysItem item) {
  if (!_html.isNull() && item == _item) return;
  _item = std::move(item);
  _html = renderableHtml(_item.content);
  _time = QDateTime::fromMSecsSinceEpoch(_item.pubTime).toLocalTime().toString(QStringLiteral("HH:mm"));
  _laid = documentCache().find(cacheKey(_item));
  invalidate();
}

QString FlashNewsItem::renderableHtml(const QString& content) {
  static const QRegularExpression kPictures(QStringLiteral("<img\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
  QString html = htmlContentProcess(content, content.contains(QStringLiteral("<table")));
  html.remove(kPictures);
  return html;
}

QString FlashNewsItem::styleSheet(const QWidget* list) {
  const theme::NewsItemStyle st = theme::newsItemStyle(list);
  return QStringLiteral(
             "* { font-size: %1px; line-height: %2%; }\n"
             "a { color: %3; text-decoration: none; }\n"
             "p { margin-top: 0px; margin-bottom: %4px; }\n"
             "table { color: %5; border-width: 0px; border-color: transparent; border-collapse: collapse; }\n"
             "th, td { border-width: %6px; border-style: solid; border-color: %7; }\n"
             "th, th span, td, td span { font-size: %8px; padding-left: %9px; padding-right: %9px; "
             "padding-top: %10px; padding-bottom: %10px; text-align: center; }\n"
             "tr  th { background-color: %11; }\n")
      .arg(st.flashPixelSize)
      .arg(int(st.flashLineHeight * 100))
      .arg(cssColour(st.primaryFg, st.pageBg))
      .arg(st.flashParagraphGap)
      .arg(cssColour(st.secondaryFg, st.pageBg))
      .arg(st.flashCellBorder)
      .arg(cssColour(st.primaryDivider, st.pageBg))
      .arg(st.flashTablePixelSize)
      .arg(st.flashCellPaddingH)
      .arg(st.flashCellPaddingV)
      .arg(cssColour(st.tableHeaderBg, st.pageBg));
}

QFont FlashNewsItem::timeFont() const {
  QFont font = _list ? _list->font() : QFont();
  font.setPixelSize(flashSizes().flashTimePixelSize);
  return font;
}

qreal FlashNewsItem::headHeight() const {
  return std::max<qreal>(flashSizes().circleSize, QFontMetricsF(timeFont()).height());
}

std::shared_ptr<FlashNewsItem::Laid> FlashNewsItem::layOut(const QString& html, const QString& sheet, int width,
                                                           const QWidget* list) {
  const theme::NewsItemStyle& st = flashSizes();
  const qreal line = st.flashInset + st.circleSize / 2;
  // Inset on both sides; the content starts its indent past the time line.
  const qreal contentWidth =
      std::max(kMinContentWidth, qreal(width) - st.flashInset - line - st.flashContentIndent);
  auto laid = std::make_shared<Laid>();
  laid->document = std::make_unique<OfflineTextDocument>();
  OfflineTextDocument& doc = *laid->document;
  doc.setUndoRedoEnabled(false);
  doc.setDocumentMargin(0);
  QFont font = list ? list->font() : QFont();
  font.setPixelSize(st.flashPixelSize);
  doc.setDefaultFont(font);
  doc.setDefaultStyleSheet(sheet);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  doc.setDefaultTextOption(option);
  doc.setHtml(html);
  doc.setTextWidth(contentWidth);
  laid->sheet = sheet;
  laid->width = width;
  laid->height = doc.size().height();
  ++gDocumentLayouts;
  return laid;
}

bool FlashNewsItem::prefetch(const AllDaysItem& item, const QWidget* list, int width) {
  const QString key = cacheKey(item);
  const QString sheet = styleSheet(list);
  if (const auto laid = documentCache().find(key); laid && laid->width == width && laid->sheet == sheet) return false;
  documentCache().put(key, layOut(renderableHtml(item.content), sheet, width, list));
  return true;
}

qreal FlashNewsItem::measure(int width) {
  const theme::NewsItemStyle& st = flashSizes();
  const QString sheet = styleSheet(_list);
  if (!_laid || _laid->sheet != sheet || _laid->width != width) {
    // Warmed ahead of time, or laid out now.
    auto cached = documentCache().find(cacheKey(_item));
    if (cached && cached->sheet == sheet && cached->width == width) {
      _laid = std::move(cached);
    } else {
      _laid = layOut(_html, sheet, width, _list);
      documentCache().put(cacheKey(_item), _laid);
    }
  }
  return headHeight() + st.flashContentTop + _laid->height + st.flashContentBottom;
}

void FlashNewsItem::paint(QPainter& painter, const QRectF& rect, const ui::StickyListPaintContext& context) const {
  const theme::NewsItemStyle st = theme::newsItemStyle(&context.list);
  painter.fillRect(rect, st.pageBg);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal head = headHeight();
  const qreal left = rect.left() + st.flashInset;
  // The hollow circle, its stroke inside the 8 × 8 box.
  const qreal inset = st.circleBorder / 2;
  const QRectF circle(left + inset, rect.top() + (head - st.circleSize) / 2 + inset, st.circleSize - st.circleBorder,
                      st.circleSize - st.circleBorder);
  painter.setPen(QPen(st.primary, st.circleBorder));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(circle);
  painter.setFont(timeFont());
  painter.setPen(st.primary);
  painter.drawText(QRectF(left + st.circleSize + st.flashHeadGap, rect.top(), rect.width(), head),
                   Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, _time);
  // The time line through the circles' centres, down the whole content.
  const qreal line = left + st.circleSize / 2;
  const QRectF box(line, rect.top() + head, std::max<qreal>(0, rect.right() - st.flashInset - line),
                   rect.height() - head);
  CustomDashedRect{.colour = st.hintFg, .strokeWidth = st.dashStroke, .gap = st.dashGap}.paint(painter, box);
  if (_laid) {
    painter.translate(line + st.flashContentIndent, box.top() + st.flashContentTop);
    QAbstractTextDocumentLayout::PaintContext paintContext;
    paintContext.palette = context.list.palette();
    paintContext.palette.setColor(QPalette::Text, st.primaryFg);
    _laid->document->documentLayout()->draw(&painter, paintContext);
  }
  painter.restore();
}

}  // namespace qorvi::module::news
