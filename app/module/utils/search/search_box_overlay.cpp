#include "app/module/utils/search/search_box_overlay.h"

#include "app/module/utils/search/result_listview.h"
#include "app/module/utils/search/search_box_controller.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/painting/box_shadow.h"
#include "app_core/utils/string_utils.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/styles.h"
#include "async/spawn.h"
#include "frame/first_frame.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qorvi::module::search {

namespace {

constexpr char32_t kSearchGlyph = 0xE626;
constexpr char32_t kClearGlyph = 0xE67E;
const QString kClearFamily = QStringLiteral("redirodoro");
// Room around the result panel for its shadow (spread and blur).
constexpr int kShadowRoom = 24;
// The field's own gap after the search glyph and before the clear glyph.
constexpr int kGlyphGap = 4;
// A double tap selects the text this long after it.
constexpr int kSelectAllDelayMs = 100;

const theme::CardSearchFieldStyle& styleOf(const QWidget* w) { return theme::AppTheme::of(w).styles().cardSearchField; }

// The result panel: the card background with its border and shadow around
// the result list. Presses on it stay with it.
class ResultPanel final : public QWidget {
public:
  ResultPanel(QSizeF size, QWidget* parent) : QWidget(parent), _size(size) {
    setObjectName(QStringLiteral("searchBoxPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kShadowRoom, kShadowRoom, kShadowRoom, kShadowRoom);
    column->setSpacing(0);
  }
  [[nodiscard]] QRectF panelRect() const { return QRectF(kShadowRoom, kShadowRoom, _size.width(), _size.height()); }

protected:
  void paintEvent(QPaintEvent*) override {
    const auto& s = styleOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    painting::BoxDecoration d;
    d.radius = s.panelRadius;
    d.borderColor = s.panelBorder;
    d.borderWidth = s.panelBorderWidth;
    d.shadows = {s.panelShadow};
    painting::paintBoxDecoration(p, panelRect(), d, s.panelBg);
  }
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }

private:
  QSizeF _size;
};

}  // namespace

QValidator::State SearchInputFilter::validate(QString& input, int& pos) const {
  const QString kept = filter(input);
  if (kept != input) {
    // The caret keeps its place among the kept characters.
    pos = static_cast<int>(filter(input.left(pos)).size());
    input = kept;
  }
  return Acceptable;
}

bool SearchInputFilter::keeps(char32_t c) {
  return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xBE) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x80 && c <= 0x9F) || (c >= 0x2000 && c <= 0x201F) || c == u'\r' || c == u'\n';
}

QString SearchInputFilter::filter(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (char32_t c : text.toUcs4()) {
    if (keeps(c)) out.append(QString::fromUcs4(&c, 1));
  }
  return out;
}

double SearchBoxOverlay::panelHeightFor(double cardHeight) { return std::min(cardHeight - 40, 300.0); }

SearchBoxOverlay::SearchBoxOverlay(Params params, QWidget* parent)
    : view_model::BaseState(parent), _params(std::move(params)) {
  setObjectName(QStringLiteral("searchBoxOverlay"));
  setFixedSize(qCeil(_params.boxWidth), qCeil(_params.boxHeight));
  _model.initSetState(*this);
  if (_params.onModelCreated) _params.onModelCreated(_model);
  if (_params.controller) _params.controller->attach(this);

  const auto& s = styleOf(this);
  _field = new QLineEdit(this);
  _field->setObjectName(QStringLiteral("searchBoxField"));
  _field->setFrame(false);
  _field->setValidator(new SearchInputFilter(_field));
  QFont font = _field->font();
  font.setPixelSize(s.textPixelSize);
  _field->setFont(font);
  _field->setPlaceholderText(_params.hint.value_or(l10n::L10n::of(this).quotes_warrants_search_placeholder()));
  // The default hint is the terminal's words: it follows a language switch.
  if (!_params.hint) {
    l10n::L10nProvider::shared().listen(this, [this] {
      _field->setPlaceholderText(l10n::L10n::of(this).quotes_warrants_search_placeholder());
    });
  }
  QPalette palette = _field->palette();
  palette.setColor(QPalette::Text, s.textFg);
  palette.setColor(QPalette::PlaceholderText, s.hintFg);
  palette.setColor(QPalette::Base, Qt::transparent);
  _field->setPalette(palette);
  _field->setAutoFillBackground(false);
  _field->installEventFilter(this);
  _model.isGlobalSearch = _params.isGlobalSearch;
  _model.setClassify(_params.classified);
  _model.attachField(_field);
  connect(_field, &QLineEdit::textEdited, this, [this](const QString& text) {
    _model.textChangedByProgram = false;
    if (_params.onTextChanged) _params.onTextChanged(text);
  });
  connect(_field, &QLineEdit::returnPressed, this, [this] { submit(); });
  layoutField();

  async::spawn(_model.initModelState(_params.searchType));
  async::spawn([]() -> QCoro::Task<void> {
    QCoro::Task<core::Result<QList<quote::GreyMarketQuote>, core::CError>> fetching =
        quote::GreyMarketQuoteProvider::shared().fetchGreyMarketList();
    (void)co_await std::move(fetching);
  });
  // The result visibility is followed from the first frame on.
  frame::afterFirstFrame(this, [this] { _seenShowContent = _model.state().showContent.value(); });
}

SearchBoxOverlay::~SearchBoxOverlay() {
  dismiss();
  if (_params.controller) _params.controller->detach(this);
  if (_params.onDispose) _params.onDispose();
}

QWidget* SearchBoxOverlay::panel() const { return _entry && _entry->mounted() ? _entry->widget() : nullptr; }

bool SearchBoxOverlay::clearVisible() const { return !_model.state().keyword.value().isEmpty(); }

QRectF SearchBoxOverlay::clearRect() const {
  const auto& s = styleOf(this);
  const QMargins pad = _params.padding.value_or(QMargins(12, 0, 8, 0));
  const QRectF inner = QRectF(rect()).adjusted(pad.left(), pad.top(), -pad.right(), -pad.bottom());
  const double box = s.clearGlyphSize + kGlyphGap;
  return QRectF(inner.right() - box - kGlyphGap, inner.top(), box, inner.height());
}

void SearchBoxOverlay::layoutField() {
  const auto& s = styleOf(this);
  const QMargins pad = _params.padding.value_or(QMargins(12, 0, 8, 0));
  QRect inner = rect().marginsRemoved(pad);
  const bool glyph = _params.searchType != SearchTypes::warrant;
  const int left = glyph ? qRound(s.searchGlyphLeft + s.searchGlyphSize + kGlyphGap) : qRound(s.contentPadding);
  const int right = qRound(s.clearGlyphSize + 2 * kGlyphGap);
  _field->setGeometry(inner.adjusted(left, 0, -right, 0));
}

void SearchBoxOverlay::resizeEvent(QResizeEvent* event) {
  view_model::BaseState::resizeEvent(event);
  layoutField();
}

void SearchBoxOverlay::rebuild() {
  const QString keyword = _model.state().keyword.value();
  if (!_field->hasFocus() && _field->text() != keyword) _model.textController().setText(keyword);
  const bool show = _model.state().showContent.value();
  if (_seenShowContent && *_seenShowContent != show) onShowContentChanged(show);
  if (_seenShowContent) _seenShowContent = show;
  if (_list) {
    _list->setData(_model.state().isSearching.value(), _model.compositeList(), _model.stockList(), _model.fundList());
  }
  update();
}

void SearchBoxOverlay::onShowContentChanged(bool show) {
  if (_model.textChangedByProgram) {
    _model.textChangedByProgram = false;
    dismiss();
  } else if (!show) {
    dismiss();
  } else if (!isPanelOpen()) {
    openPanel();
  }
}

void SearchBoxOverlay::openPanel() {
  overlay::OverlayHost* host = _params.useRootOverlay ? overlay::OverlayHost::rootOf(this) : overlay::OverlayHost::of(this);
  if (!host || !isVisible()) return;
  const auto& s = styleOf(this);
  const QMargins pad = _params.padding.value_or(QMargins(12, 0, 8, 0));
  const QPointF at = host->mapFromWidget(this, QPointF(pad.left(), pad.top())) + QPointF(0, s.panelOffset);
  const QSizeF size(_params.panelWidth, _params.panelHeight);
  QPointer<SearchBoxOverlay> self(this);
  _entry = overlay::OverlayEntry::create(
      [self, at, size](overlay::OverlayEntry&, QWidget* parent) -> QWidget* {
        auto* panel = new ResultPanel(size, parent);
        panel->setGeometry(QRect(qFloor(at.x()) - kShadowRoom, qFloor(at.y()) - kShadowRoom,
                                 qCeil(size.width()) + 2 * kShadowRoom, qCeil(size.height()) + 2 * kShadowRoom));
        if (!self) return panel;
        SearchModel& model = self->_model;
        ResultListview::Options options;
        options.loading = model.state().isSearching.value();
        options.compositeList = model.compositeList();
        options.stocks = model.stockList();
        options.funds = model.fundList();
        options.classified = self->_params.classified;
        options.controller = &model.resultController();
        options.onTab = [self](SearchAssetType type) {
          if (self) async::spawn(self->_model.changeTab(type));
        };
        options.onItem = [self](const AssetInfoItem& item, bool) {
          if (self) self->pick(item);
        };
        options.onCompany = [self](const QString& company) {
          if (!self) return;
          self->_model.handleCompanyTap(company);
          self->dismiss();
        };
        auto* list = new ResultListview(std::move(options), panel);
        panel->layout()->addWidget(list);
        self->_list = list;
        return panel;
      },
      false);
  host->insert(_entry);
  if (!_filterInstalled) {
    qApp->installEventFilter(this);
    _filterInstalled = true;
  }
}

void SearchBoxOverlay::dismiss() {
  if (_filterInstalled) {
    qApp->removeEventFilter(this);
    _filterInstalled = false;
  }
  if (_entry) {
    overlay::OverlayEntryPtr entry = std::move(_entry);
    _entry.reset();
    entry->remove();
  }
  _list = nullptr;
}

void SearchBoxOverlay::pick(const AssetInfoItem& item) {
  _model.handleItemTap(this, item, false);
  if (_params.onChoose) {
    _params.onChoose(app_core::toSBC(item.getDisplayName(this)), item.assetId, SearchModel::getItemTargetType(item));
  }
  dismiss();
}

void SearchBoxOverlay::clear() {
  _model.clearSearch();
  if (_params.onClear) _params.onClear();
  dismiss();
}

void SearchBoxOverlay::submit() {
  _model.updateKeywords(true);
  if (!_model.state().keyword.value().isEmpty()) _model.addHistory();
}

void SearchBoxOverlay::handleOutsideTap() {
  if (_params.useRootOverlay) _field->clearFocus();
  _model.dismissSearchContent();
  dismiss();
}

void SearchBoxOverlay::changeSearchText(const QString& text) { _model.changeSearchText(text); }

void SearchBoxOverlay::mouseDoubleTapped() {
  if (_field->text().isEmpty() || _field->cursorPosition() != _field->text().size()) return;
  QPointer<QLineEdit> field = _field;
  QTimer::singleShot(kSelectAllDelayMs, this, [field] {
    if (field) field->selectAll();
  });
}

void SearchBoxOverlay::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && clearVisible() && clearRect().contains(event->position())) {
    clear();
    return;
  }
  view_model::BaseState::mouseReleaseEvent(event);
}

bool SearchBoxOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _field) {
    switch (event->type()) {
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        update();
        break;
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter while the list is closed submits the field.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !isPanelOpen()) break;
        if (_model.handleKeyEvent(*key) == ui::KeyEventResult::handled) return true;
        break;
      }
      case QEvent::MouseButtonDblClick:
        mouseDoubleTapped();
        break;
      default:
        break;
    }
    return false;
  }
  if (_filterInstalled && event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
    auto* w = static_cast<QWidget*>(watched);
    auto* press = static_cast<QMouseEvent*>(event);
    const QPoint global = press->globalPosition().toPoint();
    QWidget* open = panel();
    auto* resultPanel = dynamic_cast<ResultPanel*>(open);
    const bool onPanel = resultPanel && resultPanel->panelRect().contains(resultPanel->mapFromGlobal(global));
    const bool onField = rect().contains(mapFromGlobal(global));
    if (w->window() == window() && !onPanel && !onField) {
      QPointer<SearchBoxOverlay> self(this);
      // Not taken: the press goes on to what lies under it.
      QTimer::singleShot(0, this, [self] {
        if (self) self->handleOutsideTap();
      });
    }
  }
  return view_model::BaseState::eventFilter(watched, event);
}

void SearchBoxOverlay::paintEvent(QPaintEvent*) {
  const auto& s = styleOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QMargins pad = _params.padding.value_or(QMargins(12, 0, 8, 0));
  const QRectF box = QRectF(rect()).adjusted(pad.left(), pad.top(), -pad.right(), -pad.bottom());
  const QRectF outline = box.adjusted(s.borderWidth / 2, s.borderWidth / 2, -s.borderWidth / 2, -s.borderWidth / 2);
  p.setPen(QPen(_field->hasFocus() ? s.focusBorder : s.border, s.borderWidth));
  p.setBrush(_params.searchType == SearchTypes::warrant ? s.warrantFill : s.fill);
  p.drawRoundedRect(outline, s.radius, s.radius);
  if (_params.searchType != SearchTypes::warrant) {
    const QRectF glyph(box.left() + s.searchGlyphLeft, box.top(), s.searchGlyphSize, box.height());
    theme::paintIconGlyph(p, glyph, kSearchGlyph, s.searchGlyphSize, s.glyphFg);
  }
  if (clearVisible()) theme::paintIconGlyph(p, clearRect(), kClearGlyph, s.clearGlyphSize, s.glyphFg, kClearFamily);
}

}  // namespace qorvi::module::search
