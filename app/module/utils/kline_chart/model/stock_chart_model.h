// The view state of one K-line chart: which slots are in view, the zoom
// scale, the cross line, the drag and fling bookkeeping and the display
// options handed to the painter, with the request that describes the shown
// data. Views read `state` freely and change it through `action`; each
// notifying action calls the owner's `setState`, which repaints the chart
// (the owner folds several calls of one loop turn into one frame).
//
// Slots: the bar list holds the real bars, oldest first, then placeholders
// that only carry a time. L, the last real index, is the index of the last
// bar that is not a placeholder (-1 without one). The window is the
// half-open slot range [startIndex, endIndex).
#pragma once

#include "app/module/utils/kline_chart/component/setting/chart_enums.h"
#include "app/module/utils/kline_chart/component/setting/kline_config.h"
#include "app/module/utils/kline_chart/model/gesture_details.h"
#include "app/module/utils/kline_chart/model/kline_bars.h"
#include "app/module/utils/kline_chart/model/kline_enums.h"
#include "app/module/utils/kline_chart/model/kline_internal_state.h"
#include "app/module/utils/kline_chart/model/kline_req.h"
#include "app/module/utils/kline_chart/model/kline_vo.h"
#include "app_theme/kline_chart_style.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qorvi::animation {
class AnimationController;
}

namespace qorvi::kline {

class StockCandlePainter;

// Fetches older bars for a request; an empty list when there are none or the
// fetch failed.
using LoadMoreHandler = std::function<QCoro::Task<KlineList>(KlineReq)>;

// The index of the last bar that is not a placeholder; -1 for none.
[[nodiscard]] int lastRealIndex(const KlineList& bars);
[[nodiscard]] int lastRealIndex(const KlineBars& bars);

// Scroll and zoom never leave fewer slots than this in view.
inline constexpr int kMinWindowSlots = 25;

class StockChartModel final {
public:
  using SetState = std::function<void()>;

  struct _State {
    _State();
    ~_State();
    _State(_State&&) noexcept;
    _State& operator=(_State&&) noexcept;

    KLineConfig config = kDefaultKLineConfig;
    KLineInternalState internalState;
    bool fullscreen = false;
    // Stored for the owner; the surface does not call it.
    std::function<void(bool)> fullScreenHandler = [](bool) {};
    std::optional<double> preClose;
    // The day's limit-up and limit-down prices.
    std::optional<double> maxLimit;
    std::optional<double> minLimit;
    bool showPreCloseLine = true;
    bool showLatestPriceLine = true;
    bool showMaxMinValue = true;
    // None: the chart takes the height it is given.
    std::optional<double> mainHeight;
    // Pressed pointers in the order they went down, keyed by the pointer id's
    // decimal text.
    std::vector<std::pair<QString, TapDownDetails>> tapDowns;
    // The last mouse position seen while the cross line is fixed.
    std::optional<LongPressMoveUpdateDetails> pendingCrossPosition;
    bool crossLineFollowPrice = true;
    // Stored for the owner; nothing in the surface reads it.
    bool crossLineAutoClose = true;
    bool showCrossLine = false;
    // Local pixels of the chart; -1 is no position.
    double crossLineX = -1;
    double crossLineY = -1;
    // Zoom anchors, taken for the length of a horizontal drag.
    bool keepStartOnScale = false;
    bool keepEndOnScale = false;
    // Accumulated wheel zoom, within [kMinScale, kMaxScale].
    double scale = 1.0;
    // Where the last scroll step of a drag was applied.
    DragUpdateDetails dragAnchor;
    // The newest horizontal drag update (a fling starts from its x).
    DragUpdateDetails lastDragUpdate;
    // The running inertia animation, with its listeners; none between flings.
    // It belongs to the chart, so it stops when the chart goes.
    std::unique_ptr<animation::AnimationController> flingController;
    KlineReq klineReq;
    int windowSize = 20;
    int maxLength = 100;
    int minLengthLimit = kMinWindowSlots;
    int startIndex = 0;
    int endIndex = 15;
    // The painter's inner drawing size as of its last frame.
    QSizeF canvasSize{0, 0};
    bool isLoadingMore = false;
    ElementStyle elementStyle = ElementStyle::solid;
    std::vector<int> maPeriods{5, 10, 20, 30, 60, 120};
    std::vector<QColor> maColors = theme::KLineChartStyle::maColors();
    std::vector<int> emaPeriods{5, 10, 20, 60, 120};
    std::vector<QColor> emaColors = theme::KLineChartStyle::emaColors();
    MainIndicator mainIndicator = MainIndicator::MA;
    std::vector<SecondaryIndicator> secondaryIndicators{SecondaryIndicator::MAVOL, SecondaryIndicator::MACD,
                                                        SecondaryIndicator::KDJ, SecondaryIndicator::RSI};
    LoadMoreHandler loadMoreHandler;

    [[nodiscard]] KlineType klineType() const { return klineReq.type; }
    [[nodiscard]] TradeSession tradeSession() const { return klineReq.tradeSession; }
    [[nodiscard]] SecurityType securityType() const { return klineReq.securityType; }
    [[nodiscard]] bool isHkMarket() const;
    [[nodiscard]] bool isShMarket() const;
    [[nodiscard]] bool isSzMarket() const;
    [[nodiscard]] bool isUsMarket() const;
    [[nodiscard]] KlineMarket market() const;
    [[nodiscard]] bool isTrendOrTrendFive() const { return isTrendType(klineReq.type); }
  };

  // The named values of `init`; each one given overwrites its field.
  struct InitValues {
    std::optional<bool> crossLineAutoClose;
    std::optional<bool> crossLineFollowPrice;
    std::optional<ElementStyle> elementStyle;
    std::optional<int> endIndex;
    std::optional<std::function<void(bool)>> fullScreenHandler;
    std::optional<bool> fullscreen;
    std::optional<KlineReq> klineReq;
    std::optional<MainIndicator> mainIndicator;
    std::optional<int> maxLength;
    std::optional<int> minLengthLimit;
    std::optional<double> preClose;
    std::optional<std::vector<SecondaryIndicator>> secondaryIndicators;
    std::optional<bool> showLatestPriceLine;
    std::optional<bool> showMaxMinValue;
    std::optional<bool> showPreCloseLine;
    std::optional<int> startIndex;
  };

  class _Action final {
  public:
    explicit _Action(StockChartModel& model) : _model(model) {}

    // Loader operations.
    void init(const InitValues& values);
    void setMaxLimit(std::optional<double> price);
    void setMinLimit(std::optional<double> price);
    void setPreClose(std::optional<double> price);
    void setKlineReq(const KlineReq& req);
    void clearTapDown();

    // A negative index changes nothing and answers -1.
    int setStartIndex(int index);
    int setEndIndex(int index);
    // Moves the window by n slots, positive towards older bars; false when
    // that would leave the bars, pass maxLength or show fewer than 25 slots.
    bool doScroll(int n, const KlineBars& bars);
    // Widens (n > 0) or narrows (n < 0) the window by |n| on each free side.
    void doScale(int n, const KlineBars& bars);
    // Wheel and vertical-drag zoom; `delta` is the pixel delta ÷ 30.
    void updateScale(const KlineBars& bars, double delta);
    // The default view, scale 1.
    void recoveryScale(const KlineBars& bars);
    // Scrolls by whole slots for a horizontal wheel distance.
    void horDragUpdate(const StockCandlePainter& painter, double dx);
    void setDragStart(bool starting, const KlineBars& bars);
    // Follows the pointer in whole slots; answers the slots moved.
    int setDragUpdateDetails(const DragUpdateDetails& details, const StockCandlePainter& painter);
    bool setShowCrossLine(bool show);
    void setFullscreen(bool fullscreen);
    void setCanvasSize(QSizeF size);
    LongPressMoveUpdateDetails setLongPressMoveUpdateDetails(const LongPressMoveUpdateDetails& details);
    void updateFixCrossLine();
    const std::vector<std::pair<QString, TapDownDetails>>& setTapDown(int pointer, const TapDownDetails& details);
    const std::vector<std::pair<QString, TapDownDetails>>& removeTapDown(int pointer);
    void setTapUp(const std::optional<TapUpDetails>& details);
    void setLongPressStart();

  private:
    void notify() const;
    _State& state() const { return _model.state; }

    StockChartModel& _model;
  };

  // Carry no operations of their own; each refers back to the model.
  class _Api final {
  public:
    explicit _Api(StockChartModel& model) : model(model) {}
    StockChartModel& model;
  };
  class _Service final {
  public:
    explicit _Service(StockChartModel& model) : model(model) {}
    StockChartModel& model;
  };

  static constexpr double kMinScale = 0.1;
  static constexpr double kMaxScale = 5.0;

  // `showLatestPriceLine` and `mainHeight` replace the defaults only when
  // given; the limits are stored as they are.
  StockChartModel(SetState setState, std::optional<bool> showLatestPriceLine, LoadMoreHandler loadMoreHandler,
                  std::vector<int> maPeriods, std::optional<double> mainHeight, std::optional<double> maxLimit,
                  std::optional<double> minLimit, KlineReq klineReq, KLineConfig config);
  // The loader's short form: defaults for the rest.
  StockChartModel(SetState setState, KlineReq klineReq, KLineConfig config = kDefaultKLineConfig);
  ~StockChartModel();
  StockChartModel(const StockChartModel&) = delete;
  StockChartModel& operator=(const StockChartModel&) = delete;

  void notify() const {
    if (setState) setState();
  }

  SetState setState;
  _State state;
  _Action action{*this};
  _Api api{*this};
  _Service service{*this};
};

}  // namespace qorvi::kline
