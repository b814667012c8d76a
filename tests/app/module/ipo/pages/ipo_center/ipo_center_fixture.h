// The IPO centre offscreen without a broker: a page over a view model on a
// fake clock (its first load never comes), whose store the test writes as
// the answers would, and records of each list.
#pragma once

#include "app/module/ipo/pages/ipo_center/available_widget.h"
#include "app/module/ipo/pages/ipo_center/be_listed_widget.h"
#include "app/module/ipo/pages/ipo_center/hk_stocks.h"
#include "app/module/ipo/pages/ipo_center/ipo_banner_strip.h"
#include "app/module/ipo/pages/ipo_center/ipo_center_page.h"
#include "app/module/ipo/pages/ipo_center/ipo_center_widget.h"
#include "app/module/ipo/pages/ipo_center/new_listed_widget.h"
#include "app/module/ipo/pages/ipo_center/painted_rows_section.h"
#include "app/module/ipo/pages/ipo_center/table_data_widget.h"
#include "app/module/ipo/view_model/ipo_center_vm.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/sliver/sliver_scroll_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QMouseEvent>
#include <memory>

namespace qorvi::module::ipo::test {

inline quote::ipo::AvailableItem offer(QString code, QString name, QString isEffect = QStringLiteral("1"),
                                       QString orderNumber = {}) {
  quote::ipo::AvailableItem item;
  item.stockCode = std::move(code);
  item.stockName = std::move(name);
  item.isEffect = std::move(isEffect);
  item.orderNumber = std::move(orderNumber);
  item.currency = QStringLiteral("HKD");
  item.appDealine2 = QStringLiteral("202612221200");
  item.finInterestRate = 3.5;
  item.defaultFinPercentage = 90;
  item.time = 3;
  item.timeUnit = quote::ipo::TimeUnit::day;
  item.isShowTime = true;
  item.ipoDetail.issuePriceF = 3.1;
  item.ipoDetail.issuePriceC = 3.5;
  item.ipoDetail.admissionFee = 3535.27;
  return item;
}

inline quote::ipo::BeListedItem toBeListed(QString symbol, QString name, std::optional<double> rate = 1234) {
  quote::ipo::BeListedItem item;
  item.symbol = std::move(symbol);
  item.stockName = std::move(name);
  item.subMultiple = 1234.5;
  item.pubResultDate = QStringLiteral("20261228");
  item.listedDate = QStringLiteral("2026-12-30");
  item.oneLotSuccRate = rate;
  return item;
}

inline quote::ipo::IpoRankItem listed(QString symbol, QString name, double price = 5.2) {
  quote::ipo::IpoRankItem row;
  row.symbol = std::move(symbol);
  row.name = std::move(name);
  row.price = price;
  row.issuePrice = 4.8;
  row.firstDayChangeRate = 12.5;
  row.htOneLotProfitFD = 800;
  row.oneLotSuccRate = 5000;
  row.totalChangeRate = -1234;
  row.continuousRiseDays = 2;
  row.listingDate = QStringLiteral("20261210");
  return row;
}

inline quote::ipo::TableItem filed(QString name, QString status, QString date) {
  return {std::move(name), std::move(status), std::move(date), QStringLiteral("主板")};
}

inline void click(QWidget* w, QPointF at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
  QCoreApplication::sendEvent(w, &release);
}

inline QImage grab(QWidget& w) {
  QImage image(w.size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

inline void setBanners(int count, const QString& img = QStringLiteral("https://web.invalid/ipo/banner.png")) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) {
    list.push_back(Json{{"img", json::str(img)}, {"imgDark", json::str(img)}, {"route", "https://web.invalid/guide"},
                        {"title", "新股认购指南"}});
  }
  ASSERT_TRUE(providers::DynamicConfigManager::shared().applyConfigs(Json{{"ipoCenterTopBannaer", list}}));
}

// A centre in a window of 380 × 725 on a fake clock.
class CentreOffscreen {
public:
  explicit CentreOffscreen(int tab = IpoCenterPage::kDefaultTab) {
    auto vm = std::make_unique<IPOCenterViewModel>(&time);
    model = vm.get();
    page = std::make_unique<IpoCenterPage>(tab, std::move(vm), nullptr);
    page->resize(380, 725);
  }
  ~CentreOffscreen() { page.reset(); }

  [[nodiscard]] IpoCenterWidget& centre() const { return *page->body()->centerWidget(); }
  [[nodiscard]] IPOCenterStore& store() const { return model->store(); }
  // Shown, and the view model started after the first frame.
  void show() {
    page->show();
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return page->body()->isStarted(); }));
    qorvi::test::drainEvents();
  }
  // The store's changes reach the tabs on the next turn; the host lays out on the one after.
  void settle() const {
    qorvi::test::drainEvents();
    centre().scrollView()->relayout();
    qorvi::test::drainEvents();
  }
  void showTab(int index) {
    store().tabIndex = index;
    settle();
  }

  clock::FakeClock time;
  IPOCenterViewModel* model = nullptr;
  std::unique_ptr<IpoCenterPage> page;
};

}  // namespace qorvi::module::ipo::test
