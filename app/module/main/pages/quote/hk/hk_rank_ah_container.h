// The A/H premium list in its two placements: the ahRank sub-tab (row
// numbers, the tip, load-more unless BMP, "quote/hk") and the rank block
// (none of them, "quote/hk/rank"). The Hong Kong BMP use is reported when
// ready in both.
#pragma once

#include "app/module/main/pages/quote/hk/hk_rank_list_frame.h"

namespace qorvi::module::main {

class HKRankAHViewModel;

class HKRankAHContainer final : public HKRankListFrame {
  Q_OBJECT

public:
  struct Settings {
    bool needSortNum = true;
    bool showBmpTip = true;
    bool supportLoadMore = true;
    QString refreshGroup;

    // The sub-tab's settings for the user's level now.
    [[nodiscard]] static Settings subTab();
    [[nodiscard]] static Settings rankBlock();
  };

  explicit HKRankAHContainer(Settings settings, QWidget* parent = nullptr);
  // The four settings in their order.
  HKRankAHContainer(bool needSortNum, bool showBmpTip, bool supportLoadMore, QString refreshGroup,
                    QWidget* parent = nullptr);

  [[nodiscard]] HKRankAHViewModel& model() const { return *_list; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  HKRankAHViewModel* _list = nullptr;
};

}  // namespace qorvi::module::main
