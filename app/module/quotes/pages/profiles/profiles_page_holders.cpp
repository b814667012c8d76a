#include "app/module/quotes/pages/profiles/profiles_page_holders.h"

#include "app/module/utils/profiles/profiles_table.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/big_table/big_table2.h"
#include "app_theme/app_theme.h"
#include "app_theme/profile_style.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::quotes {

using module::profiles::buildProfileTableColumn;
using profiles_pages::amountFormatter;
using profiles_pages::percentFormatter;

// "持股明细" and "持股变动" above a thin divider.
class ProfilesHolders::TabBar final : public QWidget {
public:
  explicit TabBar(ProfilesHolders* owner) : _owner(owner) {
    setFixedHeight(static_cast<int>(theme::ProfileScaffoldStyle{}.tabBarHeight));
    setCursor(Qt::PointingHandCursor);
    theme::AppTheme::repaintOnChange(this);
  }
  [[nodiscard]] static QStringList titles() {
    const l10n::L10n t{};
    return {t.quotes_profiles_brief_positions_detail(), t.quotes_profiles_brief_positions_change()};
  }
  [[nodiscard]] QRectF tabRect(int index) const {
    const theme::ProfileScaffoldStyle s;
    QFont f = font();
    f.setPixelSize(s.tabPixelSize);
    const QFontMetricsF fm(f);
    qreal x = s.sidePadding;
    for (int i = 0; i < index; ++i) x += fm.horizontalAdvance(titles()[i]) + s.tabGap;
    return {x, 0, fm.horizontalAdvance(titles()[index]), static_cast<qreal>(height())};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const theme::ProfileScaffoldStyle s = theme::ProfileStyles::of(this).scaffold;
    for (int i = 0; i < 2; ++i) {
      const bool active = i == _owner->_tab;
      QFont f = font();
      f.setPixelSize(s.tabPixelSize);
      f.setWeight(active ? QFont::Medium : QFont::Normal);
      p.setFont(f);
      p.setPen(active ? s.activeTabFg : s.tabFg);
      const QRectF r = tabRect(i);
      p.drawText(r, Qt::AlignCenter, titles()[i]);
      if (active) {
        p.fillRect(QRectF(r.left(), height() - s.divider - s.tabIndicatorHeight, r.width(), s.tabIndicatorHeight), s.indicator);
      }
    }
    p.fillRect(QRectF(0, height() - s.divider, width(), s.divider), s.dividerColor);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    for (int i = 0; i < 2; ++i) {
      if (tabRect(i).contains(event->position())) _owner->selectTab(i);
    }
  }

private:
  ProfilesHolders* _owner;
};

ProfilesHolders::ProfilesHolders(profiles_pages::PageArguments arguments, QWidget* parent)
    : ProfileTablePage(std::move(arguments), parent) {
  _tabBar = new TabBar(this);
  // Not refreshable: "fetchData" is carried but never run here.
  build(l10n::L10n{}.quotes_profiles_brief_main_share(), holdingColumns(), _arguments.currentHolders, false,
        QList<QWidget*>{_tabBar});
}

QWidget* ProfilesHolders::tabBar() const { return _tabBar; }

void ProfilesHolders::selectTab(int index) {
  if (index == _tab || index < 0 || index > 1) return;
  _tab = index;
  big_table::BigTable2::Options o = _table->options();
  o.columns = index == 0 ? holdingColumns() : changeColumns();
  o.data = profiles_pages::tableRows(index == 0 ? _arguments.currentHolders : _arguments.dataSource);
  _table->setOptions(std::move(o));
  _tabBar->update();
}

std::vector<big_table::TableColumn> ProfilesHolders::holdingColumns() {
  const l10n::L10n t{};
  return {buildProfileTableColumn(QStringLiteral("holderName"), t.quotes_profiles_brief_positions_share_name(), 140,
                                  Qt::AlignLeft | Qt::AlignVCenter, true),
          buildProfileTableColumn(QStringLiteral("holdingNumber"), t.quotes_profiles_brief_positions_num(), 100,
                                  Qt::AlignCenter, false, amountFormatter(false)),
          buildProfileTableColumn(QStringLiteral("holdingRatio"), t.quotes_profiles_brief_positions_hold_stock_proportion(),
                                  100, Qt::AlignCenter, false, percentFormatter()),
          buildProfileTableColumn(QStringLiteral("reportDate"), t.quotes_profiles_brief_positions_release_date(), 100)};
}

std::vector<big_table::TableColumn> ProfilesHolders::changeColumns() {
  const l10n::L10n t{};
  return {buildProfileTableColumn(QStringLiteral("reportDate"), t.quotes_profiles_brief_date_1(), 100,
                                  Qt::AlignLeft | Qt::AlignVCenter, true),
          buildProfileTableColumn(QStringLiteral("holderName"), t.quotes_profiles_brief_positions_share_name(), 120,
                                  Qt::AlignLeft | Qt::AlignVCenter),
          buildProfileTableColumn(QStringLiteral("changeNumber"), t.quotes_profiles_brief_positions_variation_share_num(),
                                  100, Qt::AlignCenter, false, amountFormatter(false)),
          buildProfileTableColumn(QStringLiteral("holdingNumber"),
                                  t.quotes_profiles_brief_positions_total_stock_after_change(), 140, Qt::AlignCenter,
                                  false, amountFormatter(false))};
}

}  // namespace qorvi::module::quotes
