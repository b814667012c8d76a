// The company profile tab of one security: a column of titled blocks, each
// loading and showing one kind of summary data. A stock shows its company
// introduction, major holders, dividends, buy-backs (not for US stocks) and
// splits (an empty box for Shanghai and Shenzhen); an ETF its basic data,
// investment style and dividends; a warrant or a bond its basic data.
//
// The tab owns its ProfilesPageModel and offers it to its subtree. Fetches of
// one kind are shared: a block that asks while the tab already fetches that
// kind (its sibling, or the host's loadData) awaits the same answer, so the
// two ETF blocks of one kind send one request and no answer supersedes
// another's block.
#pragma once

#include "app/core/base/loadable_mixin.h"
#include "app/core/enums/asset_target_type.h"
#include "app/module/utils/profiles/profiles_basic_blocks.h"
#include "app/module/utils/profiles/profiles_info_block.h"
#include "app/module/utils/profiles/profiles_models.h"
#include "app/module/utils/profiles/profiles_table.h"
#include "async/completer.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::ui {
class CaptureDetector;
}

namespace qorvi::module::profiles {

// The blocks a tab can show; the F10 page of each linked one.
enum class ProfileBlock { company, holders, dividends, repurchases, splits, etfBasic, etfStyle, warrantBasic, bondBasic };

class Profiles final : public QWidget, public base::LoadableMixin {
  Q_OBJECT

public:
  static constexpr int kCaptureIndex = 9000;

  Profiles(QString assetId, core::AssetTargetType targetType, QWidget* parent = nullptr);
  ~Profiles() override;

  [[nodiscard]] const QString& assetId() const { return _assetId; }
  [[nodiscard]] core::AssetTargetType targetType() const { return _targetType; }
  [[nodiscard]] ProfilesPageModel& model() const { return *_model; }

  // Re-fetches everything the kind shows; answers true at once. The blocks'
  // contents follow the answers, their load states do not.
  QCoro::Task<bool> loadData() override;

  // The blocks shown, top to bottom (the empty splits box is not a block).
  [[nodiscard]] static std::vector<ProfileBlock> blocksFor(const QString& assetId, core::AssetTargetType type);
  [[nodiscard]] const std::vector<InfoBlock*>& blocks() const { return _blocks; }
  [[nodiscard]] InfoBlock* block(ProfileBlock kind) const;
  // The F10 page a block's "查看详情" opens; none for the blocks of funds,
  // warrants and bonds.
  [[nodiscard]] static std::optional<int> f10Page(ProfileBlock kind);

  // The contents, as the blocks build them.
  [[nodiscard]] static std::vector<RowText> companyRows(const Json& companyInfo);
  // One record per holder name (nameless ones count as one name), the first
  // of each; largest holding first, those without a number last.
  [[nodiscard]] static Json findCurrentHolders(const Json& holders);
  [[nodiscard]] static ProfileTable::Options holdersTable(const Json& holders, bool us);
  [[nodiscard]] static ProfileTable::Options dividendsTable(const Json& dividends);
  [[nodiscard]] static ProfileTable::Options repurchaseTable(const Json& repurchases);
  [[nodiscard]] static ProfileTable::Options splitsTable(const Json& splits);
  [[nodiscard]] ui::CaptureDetector* captureDetector() const { return _capture; }

protected:
  // Joins the capture controller of the page it is shown in.
  void showEvent(QShowEvent* event) override;

private:
  // The blocks of the kind, top to bottom, each built by the builder of its
  // block (named after its Chinese title, as the broker names them).
  std::vector<InfoBlock*> getDelegateChildren();
  InfoBlock* makeBlock(ProfileBlock kind, QString title);
  InfoBlock* gongSiJianJie();        // 公司简介
  InfoBlock* zhuYaoGuDong();         // 主要股东
  InfoBlock* fenHongSongZhuan();     // 分红派息
  InfoBlock* gongSiHuiGuo();         // 公司回购
  InfoBlock* chaiGuHeGu();           // 拆股合股
  InfoBlock* jiBenZiLiao();          // an ETF's 基本资料
  InfoBlock* touZiFengGe();          // 投资风格
  InfoBlock* woLuJiBenZiLiao();      // a warrant's 基本资料
  InfoBlock* zhaiQuanJiBenZiLiao();  // a bond's 基本资料
  QWidget* contentOf(ProfileBlock kind) const;
  // The state value a block's content is built from.
  [[nodiscard]] Json sourceOf(ProfileBlock kind) const;
  void refreshContents();
  void onMore(ProfileBlock kind, const QString& title) const;
  // The fetch of a kind, joined when one runs.
  QCoro::Task<std::optional<LoadStatus>> fetchShared(ProfileBlock kind);
  QCoro::Task<void> runFetch(ProfileBlock kind, async::Completer<std::optional<LoadStatus>> done);

  QString _assetId;
  core::AssetTargetType _targetType;
  std::unique_ptr<ProfilesPageModel> _model;
  ui::CaptureDetector* _capture = nullptr;
  std::vector<InfoBlock*> _blocks;
  std::vector<ProfileBlock> _kinds;
  // What each block's content was built from, to rebuild only on a change.
  std::vector<Json> _builtFrom;
  std::array<std::optional<async::SharedFuture<std::optional<LoadStatus>>>, 9> _running;
  bool _refreshPending = false;
};

}  // namespace qorvi::module::profiles
