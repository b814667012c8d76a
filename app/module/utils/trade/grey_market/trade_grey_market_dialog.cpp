#include "app/module/utils/trade/grey_market/trade_grey_market_dialog.h"

#include "app/module/utils/function/trade_grey/trade_grey_window_methods.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/consult_dialog.h"
#include "app/widgets/dialog/dialog_text.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app_theme/app_theme.h"
#include "app_theme/on_fill_style.h"
#include "app_theme/styles.h"
#include "clock/clock.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace qorvi::module::trade {

namespace {

// The notice's measures.
constexpr int kInset = 24;
constexpr int kTextSize = 14;
constexpr int kTickSide = 16;
constexpr int kTickTextSize = 12;
constexpr int kTickGap = 4;
constexpr int kButtonGap = 16;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 32;
// The text scrolls beyond this share of the window's height.
constexpr double kTextHeightShare = 0.7;

// A text of the tips configuration; "" when missing.
QString configText(const Json& config, const char* name) {
  if (!config.is_object()) return {};
  const auto it = config.find(name);
  return it != config.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

bool& showingFlag() {
  static bool showing = false;
  return showing;
}

// The tick's box picture, "select_yes" or "select_no".
class TickBox final : public QWidget {
public:
  explicit TickBox(QWidget* parent) : QWidget(parent) { setFixedSize(kTickSide, kTickSide); }
  void setTicked(bool ticked) {
    _ticked = ticked;
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QSvgRenderer renderer(_ticked ? QStringLiteral(":/assets/icons/select_yes.svg")
                                  : QStringLiteral(":/assets/icons/select_no.svg"));
    renderer.render(&painter, QRectF(rect()));
  }

private:
  bool _ticked = false;
};

}  // namespace

QString TradeGreyMarketDialog::optOutKey(const QDate& localDate, const QString& accountNo) {
  return QStringLiteral("%1-%2-%3-%4").arg(localDate.year()).arg(localDate.month()).arg(localDate.day()).arg(accountNo);
}

bool TradeGreyMarketDialog::showing() { return showingFlag(); }

TradeGreyMarketDialog::TradeGreyMarketDialog(QString content, std::function<void(bool)> onChanged, QWidget* parent)
    : QWidget(parent), _onChanged(std::move(onChanged)) {
  setObjectName(QStringLiteral("tradeGreyMarketNotice"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  const l10n::L10n texts;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* text = new ui::DialogText(content, theme::TextStyle{.pixelSize = kTextSize},
                                  ui::ThemedColor::named(theme::ColorType::primaryText));
  text->setObjectName(QStringLiteral("greyNoticeText"));
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  text->setContentsMargins(kInset, kInset, kInset, 0);
  _text = text;
  _scroll = new QScrollArea(this);
  _scroll->setObjectName(QStringLiteral("greyNoticeScroll"));
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->viewport()->setAutoFillBackground(false);
  _scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent}"));
  _scroll->setWidget(text);
  text->setAutoFillBackground(false);
  column->addWidget(_scroll);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(kInset, kInset, kInset, kInset);
  row->setSpacing(0);
  auto* tick = new QWidget(this);
  tick->setObjectName(QStringLiteral("greyNoticeTick"));
  tick->setCursor(Qt::PointingHandCursor);
  auto* tickRow = new QHBoxLayout(tick);
  tickRow->setContentsMargins(0, 0, 0, 0);
  tickRow->setSpacing(kTickGap);
  auto* box = new TickBox(tick);
  tickRow->addWidget(box, 0, Qt::AlignVCenter);
  auto* tickText = new ui::DialogText(texts.tradePage_TM_not_today(), theme::TextStyle{.pixelSize = kTickTextSize},
                                      ui::ThemedColor::named(theme::ColorType::primaryText), tick);
  tickText->setWordWrap(false);
  tickRow->addWidget(tickText, 0, Qt::AlignVCenter);
  tick->installEventFilter(this);
  _tick = tick;
  row->addWidget(tick, 0, Qt::AlignVCenter);
  row->addStretch(1);
  row->addSpacing(kButtonGap);
  auto* submitButton = new ui::QORVButton({.text = texts.tradePage_TM_submit(),
                                     .textColor = ui::ThemedColor::fixed(theme::onFillStyle().ink),
                                     .fontSize = 14,
                                     .backgroundColor = ui::ThemedColor::named(theme::ColorType::primary),
                                     .width = kButtonWidth,
                                     .height = kButtonHeight,
                                     .onTap = [this] { submit(); }},
                                    this);
  submitButton->setObjectName(QStringLiteral("greyNoticeSubmit"));
  row->addWidget(submitButton, 0, Qt::AlignVCenter);
  column->addLayout(row);
  fitTextHeight();
  // The box repaints with the tick.
  _onChanged = [inner = std::move(_onChanged), box](bool ticked) {
    box->setTicked(ticked);
    if (inner) inner(ticked);
  };
}

void TradeGreyMarketDialog::toggle() {
  _ticked = !_ticked;
  if (_onChanged) _onChanged(_ticked);
}

void TradeGreyMarketDialog::submit() { ui::DialogContext::of(this).pop(true); }

bool TradeGreyMarketDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _tick && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && _tick->rect().contains(mouse->position().toPoint())) {
      toggle();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

QSize TradeGreyMarketDialog::sizeHint() const {
  const int row = std::max(kButtonHeight, kTickSide) + 2 * kInset;
  return {theme::AppTheme::of(this).styles().tipsDialog.pcWidth, _scroll->maximumHeight() + row};
}

void TradeGreyMarketDialog::setWindowHeight(int height) {
  _windowHeight = height;
  fitTextHeight();
}

// Measured before the dialog sizes itself around the content: the text at
// the dialog's width, capped at 70 % of the window.
void TradeGreyMarketDialog::fitTextHeight() {
  const int width = theme::AppTheme::of(this).styles().tipsDialog.pcWidth;
  const int natural = _text->heightForWidth(width);
  const int limit = static_cast<int>(_windowHeight * kTextHeightShare);
  _scroll->setFixedHeight(std::max(0, std::min(natural > 0 ? natural : _text->sizeHint().height(), limit)));
  setFixedHeight(sizeHint().height());
}

QCoro::Task<bool> TradeGreyMarketDialog::toastGreyMarketTips(QWidget* context) {
  if (showingFlag()) co_return true;
  // No context: the window's root navigator shows it.
  const bool hadContext = context != nullptr;
  QPointer<QWidget> owner(context);
  const QDate today = clock::defaultClock().nowUtc().toLocalTime().date();
  QCoro::Task<std::optional<QString>> askedAccount = function::TradeGreyWindowMethods::accountNo();
  const QString key = optOutKey(today, (co_await std::move(askedAccount)).value_or(QString()));
  QCoro::Task<std::optional<QString>> askedStored = function::TradeGreyWindowMethods::read();
  if ((co_await std::move(askedStored)) == key) co_return true;
  QCoro::Task<Json> askedConfig = function::TradeGreyWindowMethods::getTipConfig();
  const Json config = co_await std::move(askedConfig);
  // The window may have closed while the main window answered.
  if ((hadContext && !owner) || showingFlag()) co_return true;
  showingFlag() = true;
  auto ticked = std::make_shared<bool>(false);
  auto* content = new TradeGreyMarketDialog(configText(config, "content"), [ticked](bool on) { *ticked = on; });
  const QWidget* shownIn = owner ? owner->window() : QApplication::activeWindow();
  if (shownIn) content->setWindowHeight(shownIn->height());
  ui::PcPopTipsOptions options;
  options.showCancel = false;
  options.showOk = false;
  options.contentPadding = QMarginsF(0, 0, 0, 0);
  QCoro::Task<std::optional<bool>> shown =
      ui::ConsultDialog::showPCPopTips(owner.data(), content, theme::AppTheme::of(owner.data()), QString(), configText(config, "title"), options);
  const std::optional<bool> result = co_await std::move(shown);
  showingFlag() = false;
  const bool acknowledged = result.value_or(false);
  if (*ticked && acknowledged) {
    QCoro::Task<void> saved = function::TradeGreyWindowMethods::save(key);
    co_await std::move(saved);
  }
  co_return acknowledged;
}

}  // namespace qorvi::module::trade
