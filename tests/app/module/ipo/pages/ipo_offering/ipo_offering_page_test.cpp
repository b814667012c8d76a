// The subscription page in a window with a navigator, in both themes: what
// the form, the cost bar with its panel, the quantity sheet and the balance
// warning show for cash and margin, and the next step: equal amounts go
// straight on, a short balance asks first, and only "继续" pushes, once.
#include "../../../../widgets/dialog/dialog_fixture.h"
#include "app/module/ipo/pages/ipo_offering/bottom_next.h"
#include "app/module/ipo/pages/ipo_offering/ipo_balance_confirm_dialog.h"
#include "app/module/ipo/pages/ipo_offering/ipo_offering_page.h"
#include "app/module/ipo/pages/ipo_offering/offering_sections.h"
#include "app/module/ipo/pages/ipo_offering/quantity_sheet.h"
#include "app/module/ipo/view_model/ipo_offer_view_model.h"
#include "app/module/ipo/widgets/stock_info_widget.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/status/status_placeholder.h"
#include "app_theme/app_theme.h"
#include "app_theme/ipo_offering_style.h"
#include "app_theme/themes.h"
#include "async/delay.h"
#include "support/painted_texts.h"

#include <QImage>
#include <QScrollArea>
#include <gtest/gtest.h>

namespace qorvi::module::ipo {
namespace {

using qorvi::test::paintedTexts;
using qorvi::test::textsOf;
using qorvi::test::waitUntil;

ShareBoundsItem row(int hands, double price, const char* mark = "", const char* effect = "1") {
  ShareBoundsItem r;
  r.shareHands = hands;
  r.shareQty = hands * 1000;
  r.priceMultiQty = hands * 1000 * price;
  r.initAmount = std::round(hands * 1000 * price * 1.010085 * 100) / 100;
  r.calFinAmount = std::round(hands * 1000 * price * 90) / 100;
  r.calCashAmount = *r.initAmount - *r.calFinAmount;
  r.highmark = QString::fromLatin1(mark);
  r.isEffect = QString::fromLatin1(effect);
  return r;
}

IpoApplyDetail detail(double balance) {
  IpoApplyDetail d;
  d.accountNo = QStringLiteral("A1");
  d.stockCode = QStringLiteral("02476");
  d.stockName = QStringLiteral("祥云科技（Ａ）");
  d.currency = QStringLiteral("HKD");
  d.availableBalance = balance;
  d.availableIpoBalance = 1'234'567.8;
  d.appFeeCash = 50.0;
  d.appFeeSF = 100.0;
  d.defaultFinPercent = 90.0;
  d.defaultInterestRate = 3.8;
  d.marginTimes = 10;
  d.singleVolume = 1000;
  d.cashMaxVolume = 2;
  d.finMaxVolume = 3;
  d.shareBounds = std::vector<ShareBoundsItem>{row(1, 3.5), row(2, 3.5, "C"), row(3, 3.5, "M"), row(4, 3.5, "", "0"),
                                               row(2000, 3.5)};
  return d;
}

quote::ipo::AvailableItem available() {
  quote::ipo::AvailableItem item;
  item.stockCode = QStringLiteral("02476");
  item.appDealine = QStringLiteral("202612231200");
  item.appDealineSF = QStringLiteral("202612221200");
  item.paymentDate = QStringLiteral("20261223");
  item.allotDate = QStringLiteral("20261230");
  return item;
}

class IpoOfferingPageTest : public qorvi::test::DialogWindowTest, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
    DialogWindowTest::SetUp();
    window.resize(380, 725);
    nav->setGeometry(window.rect());
    (void)nav->push(navigator::Route::page({QStringLiteral("/ipo_apply"), {}}, [this](QWidget* parent, const auto&) {
      page = new IpoOfferingPage(QStringLiteral("02476.hk"), available(), parent);
      return page;
    }));
    ASSERT_TRUE(waitUntil([&] { return page != nullptr && page->isVisible(); }, 5000));
    page->setSteps({.askBalance = [](QWidget* c) { return IpoBalanceConfirmDialog::show(c); },
                    .pushConfirm = [this](IpoOfferingInfo info) -> QCoro::Task<QVariant> {
                      pushed.push_back(std::move(info));
                      co_return QVariant();
                    }});
  }
  void TearDown() override { theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme()); }

  [[nodiscard]] static const theme::CustomColor& colours() { return theme::AppTheme::of(nullptr).color(); }

  void load(double balance) { page->viewModel().applyDetail(detail(balance), QStringLiteral("A1")); }

  // The dialog on show; a closed one may linger until its route goes.
  [[nodiscard]] std::vector<ui::QORVDialog*> shownDialogs() const {
    std::vector<ui::QORVDialog*> out;
    for (ui::QORVDialog* d : window.findChildren<ui::QORVDialog*>()) {
      if (d->isVisible() && ui::DialogContext::of(d).isActive()) out.push_back(d);
    }
    return out;
  }
  [[nodiscard]] ui::QORVDialog* dialog() const { return shownDialogs().empty() ? nullptr : shownDialogs().front(); }
  [[nodiscard]] ui::QORVDialogAction* dialogAction(const QString& text) const {
    for (ui::QORVDialogAction* a : dialog()->findChildren<ui::QORVDialogAction*>()) {
      if (a->button()->options().text == text) return a;
    }
    return nullptr;
  }
  [[nodiscard]] QImage grab(QWidget* w) const {
    QImage image(w->size(), QImage::Format_ARGB32);
    image.fill(colours().background);
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
  }

  IpoOfferingPage* page = nullptr;
  std::vector<IpoOfferingInfo> pushed;
};

TEST_P(IpoOfferingPageTest, CashFormShowsTheAccountBlockTheWayTheQuantityAndTheCost) {
  // Before any detail: dashes, the default fees, Next disabled.
  BottomNext* bar = page->bottomNext();
  EXPECT_EQ(bar->totalText(), QStringLiteral("总费用:  -- HKD"));
  EXPECT_FALSE(bar->nextButton()->options().enabled);
  EXPECT_EQ(page->accountSection()->powerText(), QStringLiteral("--"));
  EXPECT_EQ(page->intentSelector()->chosenText(), QStringLiteral("-手 (-- HKD)"));
  EXPECT_TRUE(page->tips()->tipsText().contains(QStringLiteral("港币 50 元，融资认购将收取手续费港币 100 元")));
  EXPECT_TRUE(page->offerInfo()->marginRowRect().isEmpty());

  load(100'000);
  QCoreApplication::processEvents();
  EXPECT_EQ(page->accountSection()->stockInfo()->name(), QStringLiteral("祥云科技(A)"));
  EXPECT_EQ(page->accountSection()->stockInfo()->symbol(), QStringLiteral("02476.hk"));
  EXPECT_EQ(page->accountSection()->powerText(), QStringLiteral("1,234,567.80 HKD"));
  EXPECT_EQ(page->offerInfo()->cashDeadlineText(), QStringLiteral("香港时间 12-23 12:00 截止"));
  EXPECT_EQ(page->offerInfo()->marginDeadlineText(), QStringLiteral("香港时间 12-22 12:00 截止"));
  EXPECT_EQ(page->offerInfo()->marginTermsText(), QStringLiteral("杠杆倍数: 10倍, 融资利率: 3.80%"));
  EXPECT_EQ(page->intentSelector()->lotText(), QStringLiteral("1手=1,000股"));
  EXPECT_EQ(page->intentSelector()->chosenText(), QStringLiteral("1手 (3,535.30 HKD)"));
  EXPECT_EQ(page->intentSelector()->limitText(), QStringLiteral("现金最大: 2手, 融资最大:3手"));
  EXPECT_TRUE(page->tips()->tipsText().contains(QStringLiteral("港币 50.0 元，融资认购将收取手续费港币 100.0 元")));
  EXPECT_EQ(bar->totalText(), QStringLiteral("总费用:  3,585.30 HKD"));
  EXPECT_TRUE(bar->nextButton()->options().enabled);

  const QImage image = grab(page);
  const QStringList texts = textsOf(qorvi::test::paintedTextsOfTree(page));
  for (const char* shown : {"去入金", "认购方式", "现金认购", "融资认购", "认购股数", "温馨提示", "金额明细",
                            "下一步"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(shown))) << shown;
  }
  // The chosen way's radio is filled in the accent colour.
  const QRectF cash = page->offerInfo()->cashRowRect();
  const QPoint radioCentre = page->offerInfo()->mapTo(page, QPoint(static_cast<int>(16 + 8), static_cast<int>(cash.top() + 12)));
  const QColor accent = theme::IpoOfferingStyle::build(colours()).accent;
  const QColor probe = image.pixelColor(radioCentre);
  EXPECT_LT(std::abs(probe.red() - accent.red()) + std::abs(probe.green() - accent.green()) +
                std::abs(probe.blue() - accent.blue()),
            60);
  // The panel: four value rows for cash, the fee as its plain number.
  std::vector<BottomNext::PanelRow> rows = bar->panelRows();
  QStringList values;
  for (const auto& r : rows) {
    if (r.kind == BottomNext::PanelRow::Kind::value) values << r.label + QStringLiteral("=") + r.value;
  }
  EXPECT_EQ(values, (QStringList{QStringLiteral("认购金额=3,535.30 HKD"), QStringLiteral("本金=3,535.30 HKD"),
                                 QStringLiteral("认购股数=1手 (1,000股)"), QStringLiteral("认购手续费=50.0 HKD")}));
}

TEST_P(IpoOfferingPageTest, MarginFormAndTheExpandedPanel) {
  load(100'000);
  page->viewModel().changeOfferingType(OfferType::SF);
  BottomNext* bar = page->bottomNext();
  QStringList labels;
  for (const auto& r : bar->panelRows()) {
    if (r.kind == BottomNext::PanelRow::Kind::value) labels << r.label;
  }
  EXPECT_EQ(labels, (QStringList{QStringLiteral("认购金额"), QStringLiteral("本金"), QStringLiteral("融资金额"),
                                 QStringLiteral("认购股数"), QStringLiteral("融资利息"), QStringLiteral("认购手续费")}));
  // 7 × 3.8 × 3,150 ÷ 36,500 = 2.2956…; 3,535.30 + 100 + that.
  EXPECT_EQ(bar->totalText(), QStringLiteral("总费用:  3,637.60 HKD"));

  const QImage collapsed = grab(page);
  bar->updateSize(false);
  EXPECT_TRUE(bar->expanded());
  EXPECT_NEAR(bar->panelRect().height(), bar->panelNaturalHeight(), 1);
  const QImage expanded = grab(page);
  // The page above the panel is dimmed by black at 26 %.
  const QPoint above(page->width() / 2, page->height() / 4);
  EXPECT_LT(expanded.pixelColor(above).lightness(), collapsed.pixelColor(above).lightness() + 1);
  if (collapsed.pixelColor(above).lightness() > 40) {
    EXPECT_LT(expanded.pixelColor(above).lightness(), collapsed.pixelColor(above).lightness());
  }
  const QStringList texts = textsOf(paintedTexts(bar));
  EXPECT_TRUE(texts.contains(QStringLiteral("融资利息")));
  EXPECT_TRUE(texts.contains(QStringLiteral("2.30 HKD")));
  EXPECT_TRUE(texts.contains(QStringLiteral("100.0 HKD")));
  // Switching the way keeps it expanded; a tap above the panel folds it.
  page->viewModel().changeOfferingType(OfferType::CASH);
  EXPECT_TRUE(bar->expanded());
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 20));
  EXPECT_FALSE(bar->expanded());
}

TEST_P(IpoOfferingPageTest, QuantitySheetListsGroupsMutesWhatTheWayCannotTakeAndPicksOnce) {
  load(100'000);
  std::vector<ShareBoundsItem> picked;
  QuantitySheet sheet(page->viewModel(), [&](const ShareBoundsItem& i) { picked.push_back(i); });
  sheet.resize(380, sheet.sizeHint().height());
  sheet.show();
  QuantityList* a = sheet.list(0);
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->items().size(), 4u);  // 2,000 lots is group B
  ASSERT_NE(sheet.list(1), nullptr);
  EXPECT_EQ(sheet.list(1)->items().size(), 1u);
  EXPECT_EQ(a->rowText(0), QStringLiteral("1手1,000股(3,535.30 HKD)"));
  EXPECT_TRUE(a->isChosen(0));
  // Cash: rows after the "C" row and the ineffective one are inert.
  EXPECT_TRUE(a->isSelectable(1));
  EXPECT_FALSE(a->isSelectable(2));
  EXPECT_FALSE(a->isSelectable(3));
  a->choose(2);
  EXPECT_TRUE(picked.empty());
  QTest::mouseClick(a->viewport(), Qt::LeftButton, {}, a->rowRect(1).center().toPoint());
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked.front().shareHands, 2);

  const QImage image = grab(&sheet);
  const QStringList texts = textsOf(qorvi::test::paintedTextsOfTree(&sheet));
  EXPECT_TRUE(texts.contains(QStringLiteral("选择认购数量")));
  EXPECT_TRUE(texts.contains(QStringLiteral("甲组")));
  EXPECT_TRUE(texts.contains(QStringLiteral("乙组")));
  // Muted rows paint in the muted colour, selectable ones in the main text colour.
  const auto rowTexts = paintedTexts(a->viewport());
  ASSERT_GE(rowTexts.size(), 4u);
  const QColor bg = colours().background;
  const auto over = [&](const QColor& c) {
    const qreal k = c.alphaF();
    return QColor::fromRgbF(c.redF() * k + bg.redF() * (1 - k), c.greenF() * k + bg.greenF() * (1 - k),
                            c.blueF() * k + bg.blueF() * (1 - k));
  };
  const auto distance = [](const QColor& x, const QColor& y) {
    return std::abs(x.red() - y.red()) + std::abs(x.green() - y.green()) + std::abs(x.blue() - y.blue());
  };
  // The pixel of a row's text farthest from the background: its ink.
  const auto inkOf = [&](int index) {
    // Right of the radio: the label only.
    const QRect r = a->rowRect(index).adjusted(44, 0, 0, 0).toAlignedRect().translated(
        a->viewport()->mapTo(&sheet, QPoint()));
    QColor ink = bg;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) {
        if (image.rect().contains(x, y) && distance(image.pixelColor(x, y), bg) > distance(ink, bg)) {
          ink = image.pixelColor(x, y);
        }
      }
    }
    return ink;
  };
  const theme::IpoOfferingStyle st = theme::IpoOfferingStyle::build(colours());
  const QColor main = over(st.text);
  const QColor muted = over(st.muted);
  EXPECT_LT(distance(inkOf(1), main), distance(inkOf(1), muted));
  EXPECT_LT(distance(inkOf(2), muted), distance(inkOf(2), main));

  // Nothing below the split on a first load: both tabs show the placeholder,
  // while the first row still drives the amounts.
  IpoApplyDetail onlyB = detail(0);
  onlyB.shareBounds = std::vector<ShareBoundsItem>{row(2000, 3.5)};
  IpoOfferViewModel fresh;
  fresh.applyDetail(onlyB, QStringLiteral("A1"));
  QuantitySheet emptyA(fresh, {});
  EXPECT_NE(emptyA.placeholder(0), nullptr);
  EXPECT_NE(emptyA.placeholder(1), nullptr);
  EXPECT_EQ((*fresh.store().offeringInfo)->shareHands, 2000);
  // A later load without rows below keeps the groups the sheet had.
  page->viewModel().applyDetail(onlyB, QStringLiteral("A1"));
  EXPECT_EQ(page->viewModel().store().groupAItems->size(), 4u);
}

TEST_P(IpoOfferingPageTest, EqualBalanceGoesStraightOnAShortOneAsksAndOnlyContinuePushes) {
  // 10,000 principal vs 10,000: no dialog.
  IpoApplyDetail d = detail(10'000);
  (*d.shareBounds)[0].initAmount = 10'000.0;
  page->viewModel().applyDetail(d, QStringLiteral("A1"));
  auto first = qorvi::test::start(page->onNext());
  ASSERT_TRUE(waitUntil([&] { return first->done; }, 3000));
  EXPECT_EQ(dialog(), nullptr);
  ASSERT_EQ(pushed.size(), 1u);
  EXPECT_EQ(pushed.front().accountNo, QStringLiteral("A1"));
  EXPECT_EQ(pushed.front().principal, 10'000.0);

  // 9,999.99: the dialog; Escape, the close button and "取消" each keep the page.
  d.availableBalance = 9'999.99;
  page->viewModel().applyDetail(d, QStringLiteral("A1"));
  for (int how = 0; how < 3; ++how) {
    auto tap = qorvi::test::start(page->onNext());
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }, 3000)) << how;
    EXPECT_LE(dialog()->options().width, 330);
    EXPECT_EQ(dialog()->options().type, ui::DialogActionType::tips);
    // A second tap while it is up does nothing.
    auto again = qorvi::test::start(page->onNext());
    EXPECT_TRUE(again->done);
    EXPECT_EQ(shownDialogs().size(), 1u);
    EXPECT_FALSE(page->bottomNext()->nextButton()->options().enabled);
    if (how == 0) {
      ASSERT_TRUE(waitFocus(dialog()));
      press(Qt::Key_Escape);
    } else if (how == 1) {
      QTest::mouseClick(reinterpret_cast<QWidget*>(dialog()->closeButton()), Qt::LeftButton);
    } else {
      ui::QORVDialogAction* cancel = dialogAction(QStringLiteral("取消"));
      ASSERT_NE(cancel, nullptr);
      ASSERT_TRUE(cancel->button()->canPress());
      QTest::mouseClick(cancel->button(), Qt::LeftButton);
    }
    ASSERT_TRUE(waitUntil([&] { return tap->done && dialog() == nullptr; }, 3000))
        << how << " done " << tap->done << " dialog " << (dialog() != nullptr);
    EXPECT_EQ(pushed.size(), 1u) << how;
    EXPECT_TRUE(page->bottomNext()->nextButton()->options().enabled);
  }
  auto go = qorvi::test::start(page->onNext());
  ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }, 3000));
  EXPECT_EQ(dialog()->options().title, QStringLiteral("IPO购买力下单提醒"));
  EXPECT_EQ(dialog()->options().content,
            QStringLiteral("你的港币余额不足，将使用IPO购买力，继续下单有可能产生港币欠款及利息，请及时进行货币兑换或入金。"));
  EXPECT_FALSE(dialog()->options().showCancel.value_or(true));
  ASSERT_NE(dialogAction(QStringLiteral("继续")), nullptr);
  QTest::mouseClick(dialogAction(QStringLiteral("继续"))->button(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return go->done; }, 3000));
  EXPECT_EQ(pushed.size(), 2u);
}

TEST_P(IpoOfferingPageTest, TheChosenRowOpensTheSheetOverThePageAndAPickClosesIt) {
  load(100'000);
  QTest::mouseClick(page->intentSelector(), Qt::LeftButton, {},
                    page->intentSelector()->chosenRowRect().center().toPoint());
  QuantitySheet* sheet = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (sheet = window.findChild<QuantitySheet*>()) != nullptr && sheet->isVisible(); },
                        3000));
  EXPECT_GE(sheet->height(), 380);
  bool inContainer = false;
  for (QWidget* w = sheet->parentWidget(); w; w = w->parentWidget()) inContainer |= w->inherits("qorvi::ui::BottomSheetContainer");
  EXPECT_TRUE(inContainer);
  QuantityList* list = sheet->list(0);
  // An inert row leaves the sheet open and the choice as it was.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(3).center().toPoint());
  EXPECT_EQ((*page->viewModel().store().selectedItem)->shareHands, 1);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(1).center().toPoint());
  EXPECT_EQ((*page->viewModel().store().selectedItem)->shareHands, 2);
  EXPECT_EQ(page->intentSelector()->chosenText(), QStringLiteral("2手 (7,070.59 HKD)"));
  EXPECT_TRUE(waitUntil([&] { return window.findChild<QuantitySheet*>() == nullptr || !sheet->isVisible(); }, 3000));
}

TEST_P(IpoOfferingPageTest, NextIsInertWhileItsPushIsUnderWay) {
  page->setSteps({.askBalance = [](QWidget*) -> QCoro::Task<bool> { co_return true; },
                  .pushConfirm = [this](IpoOfferingInfo info) -> QCoro::Task<QVariant> {
                    pushed.push_back(std::move(info));
                    co_await async::delay(std::chrono::milliseconds(150));
                    co_return QVariant();
                  }});
  load(100'000);
  auto first = qorvi::test::start(page->onNext());
  auto second = qorvi::test::start(page->onNext());
  EXPECT_TRUE(second->done);
  EXPECT_TRUE(page->nextInProgress());
  EXPECT_FALSE(page->bottomNext()->nextButton()->options().enabled);
  page->bottomNext()->nextButton()->press();
  ASSERT_TRUE(waitUntil([&] { return first->done; }, 3000));
  EXPECT_EQ(pushed.size(), 1u);
  EXPECT_TRUE(page->bottomNext()->nextButton()->options().enabled);
}

TEST_P(IpoOfferingPageTest, MarginOnAFirstRowMarginCannotTakeKeepsNextDisabled) {
  IpoApplyDetail d = detail(100'000);
  (*d.shareBounds)[0].highmark = QStringLiteral("M");
  (*d.shareBounds)[1].highmark = QString();
  page->viewModel().applyDetail(d, QStringLiteral("A1"));
  // Rows after the first are not margin-selectable; moving to a later cash row, then to margin,
  // brings the first row back, selectable or not.
  page->viewModel().selectShareBoundsItem((*page->viewModel().store().applyDetail)->shareBounds->at(1));
  page->viewModel().changeOfferingType(OfferType::SF);
  EXPECT_EQ((*page->viewModel().store().selectedItem)->shareHands, 1);
  EXPECT_TRUE(page->viewModel().canGoNext());
  d.shareBounds->at(0).isEffect = QStringLiteral("0");
  page->viewModel().applyDetail(d, QStringLiteral("A1"));
  page->viewModel().changeOfferingType(OfferType::SF);
  EXPECT_EQ((*page->viewModel().store().selectedItem)->shareHands, 1);
  EXPECT_FALSE(page->bottomNext()->nextButton()->options().enabled);
  EXPECT_EQ(page->bottomNext()->totalText().startsWith(QStringLiteral("总费用:  3,")), true);
}

TEST_P(IpoOfferingPageTest, MissingDatesKeepMarginNextDisabled) {
  quote::ipo::AvailableItem undated = available();
  undated.allotDate.clear();
  auto* other = new IpoOfferingPage(QStringLiteral("02476.hk"), undated, home);
  other->viewModel().applyDetail(detail(100'000), QStringLiteral("A1"));
  EXPECT_TRUE(other->viewModel().canGoNext());
  other->viewModel().changeOfferingType(OfferType::SF);
  EXPECT_EQ(other->bottomNext()->totalText(), QStringLiteral("总费用:  -- HKD"));
  EXPECT_FALSE(other->bottomNext()->nextButton()->options().enabled);
  bool sawInterest = false;
  for (const auto& r : other->bottomNext()->panelRows()) {
    if (r.label == QStringLiteral("融资利息")) {
      sawInterest = true;
      EXPECT_EQ(r.value, QStringLiteral("-- HKD"));
    }
  }
  EXPECT_TRUE(sawInterest);
  delete other;
}

INSTANTIATE_TEST_SUITE_P(Themes, IpoOfferingPageTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module::ipo
