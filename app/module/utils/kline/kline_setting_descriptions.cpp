#include "app/module/utils/kline/kline_setting_descriptions.h"

#include "app/providers/l10n/l10n.h"

namespace qorvi::module::kline {

using l10n::L10n;
using l10n::Msg;
using namespace profile;

QString KLineViewDescription::description(KLineView view) {
  switch (view) {
    case KLineView::currentPrice: return L10n::text(Msg::marketTab_line_current);
    case KLineView::preClose: return L10n::text(Msg::marketTab_line_yesterday);
    case KLineView::lowAndHigh: return L10n::text(Msg::marketTab_point_high_low);
  }
  return {};
}

QString RestorationDescription::description(Restoration restoration) {
  switch (restoration) {
    case Restoration::pre: return L10n::text(Msg::marketTab_fuquan_before);
    case Restoration::post: return L10n::text(Msg::marketTab_fuquan_after);
    case Restoration::no: return L10n::text(Msg::marketTab_fuquan_no);
  }
  return {};
}

Restoration RestorationDescription::nextRestoration(Restoration restoration) {
  switch (restoration) {
    case Restoration::pre: return Restoration::post;
    case Restoration::post: return Restoration::no;
    case Restoration::no: return Restoration::pre;
  }
  return Restoration::pre;
}

QString CrossLineDescription::description(CrossLine crossLine) {
  switch (crossLine) {
    case CrossLine::followGesture: return L10n::text(Msg::marketTab_follow_gestures);
    case CrossLine::longPressFixed: return L10n::text(Msg::marketTab_press_fixed);
  }
  return {};
}

QString LineTypeDescription::description(LineType lineType) {
  switch (lineType) {
    case LineType::filled: return L10n::text(Msg::marketTab_candle_solid);
    case LineType::outlet: return L10n::text(Msg::marketTab_candle_hollow);
    case LineType::us: return L10n::text(Msg::marketTab_line_us);
    case LineType::line: return L10n::text(Msg::marketTab_type_linear);
    case LineType::mountain: return L10n::text(Msg::marketTab_type_chevron);
  }
  return {};
}

QString ChartIndexDescription::description(ChartIndex index) {
  switch (index) {
    case ChartIndex::ma: return QStringLiteral("MA");
    case ChartIndex::boll: return QStringLiteral("BOLL");
    case ChartIndex::ema: return QStringLiteral("EMA");
    case ChartIndex::sar: return QStringLiteral("SAR");
    case ChartIndex::mavol: return QStringLiteral("MAVOL");
    case ChartIndex::macd: return QStringLiteral("MACD");
    case ChartIndex::kdj: return QStringLiteral("KDJ");
    case ChartIndex::rsi: return QStringLiteral("RSI");
    case ChartIndex::dmi: return QStringLiteral("DMI");
    case ChartIndex::wr: return QStringLiteral("WR");
    case ChartIndex::obv: return QStringLiteral("OBV");
    case ChartIndex::amount: return L10n::text(Msg::marketTab_turnover);
  }
  return {};
}

}  // namespace qorvi::module::kline
