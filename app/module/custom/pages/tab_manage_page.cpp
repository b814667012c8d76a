#include "app/module/custom/pages/tab_manage_page.h"

#include "app/module/custom/template/custom_template_util.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/utils/image_utils.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QCache>
#include <QDateTime>
#include <QEnterEvent>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <algorithm>

namespace qorvi::module::custom {

using providers::custom::CustomManager;

namespace {

constexpr int kTabsHeight = 30;
constexpr int kGap = 32;
constexpr int kItemPadding = 12;
constexpr int kRowHeight = 24;
constexpr int kRowGap = 7;
constexpr int kDescHeight = 18;
constexpr int kNameWidth = 136;
constexpr int kIcon = 24;
constexpr int kIconGap = 7;

const theme::CustomColor& colors(const QWidget* w) { return theme::AppTheme::of(w).color(); }

QStringList tabTexts() {
  const l10n::L10n t;
  return {t.custom_template_all(), t.custom_template_system(), t.custom_template_mine()};
}

// Pictures decoded once per path and modification time, at the size a card
// shows them; the least recently used go once the cache holds more than its
// bytes, and a deleted template's at once.
struct Picture {
  QDateTime modified;
  QImage image;
};
// Cost in KiB.
QCache<QString, Picture>& pictures() {
  static QCache<QString, Picture> cache(CustomTemplateItem::kPictureCacheBytes / 1024);
  return cache;
}
qint64 costOf(const QImage& image) { return std::max<qint64>(1, image.sizeInBytes() / 1024); }
int& decodeCount() {
  static int count = 0;
  return count;
}

}  // namespace

TabManageContainer::TabManageContainer(TemplateManagerActions actions, QWidget* parent)
    : QWidget(parent), _model(std::make_shared<TabManageViewModel>()) {
  setObjectName(QStringLiteral("customManagerPage"));
  _page = new TabManagePage(*_model, std::move(actions), this);
  // The view model goes with this container, and with it the listening.
  CustomManager::shared().listen(this, [model = std::weak_ptr<TabManageViewModel>(_model)] {
    if (auto m = model.lock()) m->updateData();
  });
  _model->listen(this, [this] { _page->rebuild(); });
}

TabManageContainer::~TabManageContainer() { _model->dispose(); }

void TabManageContainer::resizeEvent(QResizeEvent*) { _page->setGeometry(rect()); }

TabManagePage::TabManagePage(TabManageViewModel& model, TemplateManagerActions actions, QWidget* parent)
    : QWidget(parent), _model(model), _actions(std::move(actions)) {
  setMouseTracking(true);
  _scroll = new QScrollArea(this);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(false);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
  _grid = new QWidget;
  _grid->setObjectName(QStringLiteral("templateGrid"));
  _grid->setAttribute(Qt::WA_TranslucentBackground);
  _scroll->setWidget(_grid);
  // The scroll area turns its widget's filling on. A translucent widget never
  // fills, yet one that claims to counts as opaque: the page would not paint
  // under it, and the gaps between the cards would keep whatever was drawn
  // there before (a closed workspace, the other theme).
  _grid->setAutoFillBackground(false);
  _scroll->viewport()->setAutoFillBackground(false);
  // The columns follow the viewport, which a page resized while hidden only
  // learns its width of when shown.
  _scroll->viewport()->installEventFilter(this);
  theme::AppTheme::repaintOnChange(this);
  rebuild();
}

QStringList TabManagePage::signatureOf(const std::vector<CustomPageInfo>& pages) const {
  QStringList out;
  out.reserve(static_cast<qsizetype>(pages.size()));
  for (const auto& p : pages) {
    out.append(QString::number(p.id()) + u'\x1f' + p.tabInfo.name + u'\x1f' + p.tabInfo.nameHk + u'\x1f' +
               p.tabInfo.desc + u'\x1f' + p.tabInfo.descHk + u'\x1f' + p.tabInfo.thumbNail);
  }
  return out;
}

void TabManagePage::rebuild() {
  // The kind row shows the selected kind; the cards repaint themselves.
  update(QRect(0, 0, width(), kPadding + kTabsHeight));
  const QStringList shown = signatureOf(_model.templateList());
  if (shown == _shown && !_items.empty()) return;
  ++_rebuilds;
  // A card whose template shows as before stays (and so does a name being
  // typed in it); the others are made again.
  QHash<QString, CustomTemplateItem*> kept;
  for (std::size_t i = 0; i < _items.size() && i < static_cast<std::size_t>(_shown.size()); ++i) {
    kept.insert(_shown[static_cast<qsizetype>(i)], _items[i]);
  }
  _shown = shown;
  std::vector<CustomTemplateItem*> items;
  items.reserve(_model.templateList().size());
  for (std::size_t i = 0; i < _model.templateList().size(); ++i) {
    if (CustomTemplateItem* item = kept.take(shown[static_cast<qsizetype>(i)])) {
      items.push_back(item);
      continue;
    }
    auto* item = new CustomTemplateItem(_model.templateList()[i], _actions, _grid);
    item->show();
    items.push_back(item);
  }
  for (CustomTemplateItem* gone : std::as_const(kept)) gone->retire();
  _items = std::move(items);
  layoutGrid();
}

QFont TabManagePage::rowFont(bool bold) const {
  QFont f = font();
  f.setPixelSize(14);
  f.setBold(bold);
  return f;
}

QRect TabManagePage::tabRect(int index) const {
  // Measured in the font each tab is painted in (the selected one bold), so
  // no label is cut at its box.
  int x = kPadding;
  const QStringList texts = tabTexts();
  for (int i = 0; i < texts.size(); ++i) {
    const QFontMetrics fm(rowFont(static_cast<int>(_model.selectedType()) == i));
    const int w = fm.horizontalAdvance(texts[i]) + 20;
    if (i == index) return {x, kPadding, w, kTabsHeight};
    x += w;
  }
  return {};
}

QRect TabManagePage::importRect() const {
  const QString text = l10n::L10n{}.custom_import_template();
  const int w = QFontMetrics(rowFont(false)).horizontalAdvance(text) + 4;
  return {width() - kPadding - w, kPadding, w, kTabsHeight};
}

void TabManagePage::resizeEvent(QResizeEvent*) {
  const int top = kPadding + kTabsHeight + kGap;
  _scroll->setGeometry(kPadding, top, std::max(0, width() - 2 * kPadding), std::max(0, height() - top - kPadding));
  // The free area new tabs of a built-in template are fitted to.
  CustomManager::shared().setCanvasSize(QSizeF(width(), height()));
  layoutGrid();
}

bool TabManagePage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _scroll->viewport() && event->type() == QEvent::Resize) layoutGrid();
  return QWidget::eventFilter(watched, event);
}

void TabManagePage::layoutGrid() {
  const int available = std::max(1, _scroll->viewport()->width());
  const int columns = std::max(1, (available + kCellSpacing) / (kCellMaxWidth + kCellSpacing));
  const int cellWidth = std::min(kCellMaxWidth, (available - (columns - 1) * kCellSpacing) / columns);
  const int cellHeight = static_cast<int>(cellWidth / kCellRatio);
  for (std::size_t i = 0; i < _items.size(); ++i) {
    const int row = static_cast<int>(i) / columns;
    const int column = static_cast<int>(i) % columns;
    _items[i]->setGeometry(column * (cellWidth + kCellSpacing), row * (cellHeight + kCellSpacing), cellWidth, cellHeight);
  }
  const int rows = (static_cast<int>(_items.size()) + columns - 1) / columns;
  _grid->resize(available, std::max(0, rows * cellHeight + std::max(0, rows - 1) * kCellSpacing));
}

void TabManagePage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& c = colors(this);
  p.fillRect(rect(), c.background);
  const QStringList texts = tabTexts();
  for (int i = 0; i < texts.size(); ++i) {
    const QRect r = tabRect(i);
    p.setFont(rowFont(static_cast<int>(_model.selectedType()) == i));
    p.setPen(static_cast<int>(_model.selectedType()) == i ? c.primaryText : c.secondaryText);
    p.drawText(r.adjusted(0, 0, 0, -4), Qt::AlignCenter, texts[i]);
    if (static_cast<int>(_model.selectedType()) == i) {
      p.fillRect(QRect(r.center().x() - 10, r.bottom() - 2, 20, 2), c.primary);
    }
  }
  p.setFont(rowFont(false));
  p.setPen(c.accentText);
  p.drawText(importRect(), Qt::AlignRight | Qt::AlignVCenter, l10n::L10n{}.custom_import_template());
}

void TabManagePage::mouseMoveEvent(QMouseEvent* event) {
  bool link = importRect().contains(event->position().toPoint());
  for (int i = 0; i < 3; ++i) link = link || tabRect(i).contains(event->position().toPoint());
  setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TabManagePage::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  for (int i = 0; i < 3; ++i) {
    if (tabRect(i).contains(at)) {
      _model.selectType(i);
      return;
    }
  }
  if (importRect().contains(at)) async::spawn(_model.importTemplate(this));
}

CustomTemplateItem::CustomTemplateItem(CustomPageInfo page, TemplateManagerActions actions, QWidget* parent)
    : QWidget(parent), _model(std::make_shared<EditTemplateViewModel>(std::move(page))), _actions(std::move(actions)) {
  setObjectName(QStringLiteral("templateItem_") + QString::number(_model->page().id()));
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
  _model->listen(this, [this] { sync(); });
  loadThumbnail();
  // A built-in preview is drawn in the theme's colours: another theme, another picture.
  theme::AppTheme::watch(this, [this](theme::AppTheme&) {
    loadThumbnail();
    update();
  });
}

QLineEdit* CustomTemplateItem::ensureField() {
  // Made when editing first starts: a gallery of many cards builds quickly.
  if (_field) return _field;
  _field = new QLineEdit(this);
  _field->setObjectName(QStringLiteral("templateNameField"));
  _field->setFixedSize(kNameWidth, kRowHeight);
  _field->setTextMargins(8, 0, 8, 0);
  _field->move(nameRect().topLeft());
  _field->hide();
  _field->installEventFilter(this);
  QObject::connect(_field, &QLineEdit::returnPressed, this, [this] { _model->modifyTemplateName(_field->text()); });
  return _field;
}

CustomTemplateItem::~CustomTemplateItem() { _model->dispose(); }

void CustomTemplateItem::retire() {
  // What was typed in a card that goes is not a rename: its template changed
  // elsewhere.
  if (_field) _field->removeEventFilter(this);
  if (!_picturePath.isEmpty() && !_picturePath.startsWith(u':') &&
      !CustomManager::shared().getCustomInfoByTabId(_model->page().id())) {
    pictures().remove(_picturePath);
  }
  hide();
  deleteLater();
}

int CustomTemplateItem::decodedPictures() { return decodeCount(); }

void CustomTemplateItem::forgetPictures() { pictures().clear(); }

qint64 CustomTemplateItem::cachedPictureBytes() {
  qint64 bytes = 0;
  for (const QString& key : pictures().keys()) {
    if (const Picture* p = pictures().object(key)) bytes += p->image.sizeInBytes();
  }
  return bytes;
}

bool CustomTemplateItem::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _field && event->type() == QEvent::FocusOut && _model->editing()) {
    _model->finishEditing(_field->text());
  }
  return QWidget::eventFilter(watched, event);
}

void CustomTemplateItem::sync() {
  if (_model->editing()) {
    if (QLineEdit* field = ensureField(); !field->isVisible()) {
      field->setText(_model->showName());
      field->show();
      field->setFocus();
    }
  } else if (_field && _field->isVisible()) {
    _field->hide();
    _field->setText(_model->showName());
  }
  update();
}

void CustomTemplateItem::loadThumbnail() {
  const EditTemplateViewModel& m = *_model;
  QString path;
  if (m.editable() && m.customThumbnailExist()) {
    path = m.page().tabInfo.thumbNail;
  } else {
    QString asset = m.editable() ? QString() : m.getThumbnailPath();
    if (asset.isEmpty()) asset = QStringLiteral("assets/icons/[theme]/tp_custom.png");
    path = QStringLiteral(":/") + theme::AppTheme::of(this).assets(asset);
  }
  if (path == _picturePath && !_thumbnail.isNull()) return;
  _picturePath = path;
  const QDateTime modified = path.startsWith(u':') ? QDateTime() : QFileInfo(path).lastModified();
  if (const Picture* cached = pictures().object(path); cached && cached->modified == modified) {
    _thumbnail = cached->image;
    return;
  }
  // Decoded no larger than the largest card shows it, on this screen.
  const qreal ratio = std::clamp(devicePixelRatioF(), 1.0, 3.0);
  const QSize fitInto(int(kLargestShownPicture.width() * ratio), int(kLargestShownPicture.height() * ratio));
  QPointer<CustomTemplateItem> self(this);
  async::spawn([](QPointer<CustomTemplateItem> self, QString path, QDateTime modified, QSize fitInto) -> QCoro::Task<void> {
    // A preview never declares more than an import lets in (an older import
    // may have left a larger one): it is refused unread, as the import does.
    QCoro::Task<Expected<QImage, QString>> decoding =
        ui::ImageUtils::decodeImage(path, fitInto, CustomTemplateUtil::kMaxThumbnailSide);
    const Expected<QImage, QString> decoded = co_await std::move(decoding);
    ++decodeCount();
    const QImage image = decoded ? *decoded : QImage();
    pictures().insert(path, new Picture{modified, image}, costOf(image));
    // A picture asked for before a theme switch may come after the one asked
    // for since: only the card's current picture is shown.
    if (self && self->_picturePath == path) {
      self->_thumbnail = image;
      self->update();
    }
  }(self, path, modified, fitInto));
}

QRect CustomTemplateItem::thumbnailRect() const {
  const int bottom = height() - kItemPadding - kDescHeight - kRowHeight - kRowGap;
  const int top = kItemPadding + (_model->editable() && _model->customThumbnailExist() ? 8 : 0);
  return {kItemPadding, top, width() - 2 * kItemPadding, std::max(0, bottom - top)};
}

QRect CustomTemplateItem::nameRect() const {
  const QRect t = thumbnailRect();
  return {kItemPadding, t.bottom() + 1 + kRowGap, kNameWidth, kRowHeight};
}

QRect CustomTemplateItem::iconRect(int index) const {
  if (!_model->editable() || !_hovered) return {};
  const QRect name = nameRect();
  const int right = width() - kItemPadding;
  const int x = right - (3 - index) * kIcon - (2 - index) * kIconGap;
  return {x, name.top(), kIcon, kIcon};
}

void CustomTemplateItem::resizeEvent(QResizeEvent*) {
  if (_field) _field->move(nameRect().topLeft());
}

void CustomTemplateItem::enterEvent(QEnterEvent*) {
  _hovered = true;
  update();
}

void CustomTemplateItem::leaveEvent(QEvent*) {
  _hovered = false;
  _hoveredIcon = -1;
  update();
}

void CustomTemplateItem::mouseMoveEvent(QMouseEvent* event) {
  int icon = -1;
  for (int i = 0; i < 3; ++i) {
    if (iconRect(i).contains(event->position().toPoint())) icon = i;
  }
  if (icon != _hoveredIcon) {
    _hoveredIcon = icon;
    update();
  }
}

void CustomTemplateItem::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  if (iconRect(0).contains(at)) {
    async::spawn(_model->deleteTemplate(this));
    return;
  }
  if (iconRect(1).contains(at)) {
    _model->toggleEditStatus();
    return;
  }
  if (iconRect(2).contains(at)) {
    if (_actions.exportTemplate) _actions.exportTemplate(this, _model->page().id());
    return;
  }
  if (_model->editing() && nameRect().contains(at)) return;
  if (_actions.openNewTab) _actions.openNewTab(this, _model->page());
}

void CustomTemplateItem::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const auto& c = colors(this);
  const auto& base = theme::AppTheme::of(this);
  QPainterPath box;
  box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  p.fillPath(box, c.contentBackground);
  p.setPen(QPen(_hovered ? c.primary : c.primaryDivider, 1));
  p.drawPath(box);

  const QRect t = thumbnailRect();
  if (!_thumbnail.isNull() && !t.isEmpty()) {
    const QSize scaled = _thumbnail.size().scaled(t.size(), Qt::KeepAspectRatio);
    const QRect target(t.x() + (t.width() - scaled.width()) / 2, t.y() + (t.height() - scaled.height()) / 2,
                       scaled.width(), scaled.height());
    // Scaled once per size: a gallery repaint only copies its pictures.
    const double ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(scaled) * ratio).toSize();
    if (_scaled.size() != pixels || _scaledFrom != _thumbnail.cacheKey()) {
      _scaled = _thumbnail.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      _scaled.setDevicePixelRatio(ratio);
      _scaledFrom = _thumbnail.cacheKey();
    }
    p.drawImage(target.topLeft(), _scaled);
  } else {
    p.fillRect(t, c.placeholderBackground);
  }
  QFont f = font();
  if (!_model->editing()) {
    f.setPixelSize(14);
    p.setFont(f);
    p.setPen(c.primaryText);
    const QRect n = nameRect();
    p.drawText(n, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(f).elidedText(_model->showName(), Qt::ElideRight, n.width()));
  }
  f.setPixelSize(12);
  p.setFont(f);
  p.setPen(c.secondaryText);
  p.drawText(QRect(kItemPadding, height() - kItemPadding - kDescHeight, width() - 2 * kItemPadding, kDescHeight),
             Qt::AlignLeft | Qt::AlignVCenter, _model->page().tabInfo.showDesc());

  static const char* const kIcons[] = {":/assets/icons/custom_icon_delete.svg", ":/assets/icons/custom_icon_edit.svg",
                                       ":/assets/icons/custom_icon_export.svg"};
  for (int i = 0; i < 3; ++i) {
    const QRect r = iconRect(i);
    if (r.isEmpty()) continue;
    const QColor tint = (i == 1 && _model->editing()) ? c.primary : (_hoveredIcon == i ? c.primary : c.secondaryText);
    QSvgRenderer svg(QString::fromLatin1(kIcons[i]));
    QImage icon(QSize(16, 16) * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    icon.setDevicePixelRatio(devicePixelRatioF());
    icon.fill(Qt::transparent);
    if (svg.isValid()) {
      QPainter ip(&icon);
      svg.render(&ip, QRectF(0, 0, 16, 16));
      ip.setCompositionMode(QPainter::CompositionMode_SourceIn);
      ip.fillRect(QRectF(0, 0, 16, 16), tint);
    } else {
      QPainter ip(&icon);
      ip.setPen(QPen(tint, 1.5));
      ip.drawRect(QRectF(2, 2, 12, 12));
    }
    p.drawImage(QRect(r.x() + 4, r.y() + 4, 16, 16), icon);
  }
  (void)base;
}

}  // namespace qorvi::module::custom
