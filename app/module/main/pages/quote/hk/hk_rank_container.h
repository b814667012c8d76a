// The rank block of the Hong Kong overview. In the group "quote/hk" its
// refresh reloads the group "quote/hk/rank", where only the list the block
// shows is registered: the tab-wide refresh reaches that list and no other.
#pragma once

#include <QWidget>

namespace qorvi::ui {
class RefreshContainer;
}

namespace qorvi::module::main {

class HKRankPage;
class HKRankViewModel;

class HKRankContainer final : public QWidget {
  Q_OBJECT

public:
  explicit HKRankContainer(QWidget* parent = nullptr);

  [[nodiscard]] HKRankViewModel& model() const { return *_model; }
  [[nodiscard]] HKRankPage* page() const;
  [[nodiscard]] ui::RefreshContainer* refreshContainer() const { return _refresh; }

  // The list under a block tab: hot, main board, A/H premium, IPO.
  [[nodiscard]] static QWidget* buildList(int index, QWidget* parent);

private:
  HKRankViewModel* _model = nullptr;
  ui::RefreshContainer* _refresh = nullptr;
};

}  // namespace qorvi::module::main
