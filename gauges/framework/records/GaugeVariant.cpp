/*
 * Builds the two sets of settings that let one gauge framework serve the weight and the pressure
 * program. Each set is filled once, on the first call, and handed out by reference to a static, so
 * callers may keep the reference.
 */
#include "gauges/framework/records/GaugeVariant.h"

namespace gauges {
inline namespace records {

const GaugeVariant& GaugeVariant::Heftor() {
  static const GaugeVariant variant = [] {
    GaugeVariant v;
    v.programName = "Heftor";
    // The table is itself a static finished before this variant, so it is destroyed later and the
    // pointer holds for the variant's whole life.
    v.units = &GaugeUnits::Weight();
    v.layoutName = "Heftor Layout";
    v.configurationName = "Heftor Configuration";
    v.noFileUpperLimit = 1000;
    v.emptyFileUpperLimit = 20000;
    v.subGaugeUpperLimit = 100;
    v.styleLeadingWord = 0;
    v.maxCaption = "MAX TENSION";
    v.diffCaption = "WEIGHT DIFF";
    v.captionDivisor = 2.1;
    v.builtInLogo = ":/gauges/heftor_logo.svg";
    v.beepAfterSound = true;
    return v;
  }();
  return variant;
}

const GaugeVariant& GaugeVariant::Baromix() {
  static const GaugeVariant variant = [] {
    GaugeVariant v;
    v.programName = "Baromix";
    v.units = &GaugeUnits::Pressure();
    v.layoutName = "Baromix Layout";
    v.configurationName = "Baromix Configuration";
    v.noFileUpperLimit = 1000;
    v.emptyFileUpperLimit = 1000;
    v.subGaugeUpperLimit = 100;
    v.styleLeadingWord = 1;
    v.maxCaption = "MAX PRESSURE";
    v.diffCaption = "PRESS DIFF";
    v.captionDivisor = 2.3;
    v.builtInLogo = ":/gauges/baromix_logo.svg";
    v.beepAfterSound = false;
    // The assignments from here on replace defaults; ids left out, such as applyMainStyle, stay as
    // in GaugeCommandIds.
    v.commands.applySubStyle = 33413;
    v.dialogs.showSubGauge = "Sub Gauge";
    v.dialogs.showUnitScale = "Show Unit";
    v.dialogs.userLabel = "User Label :";
    v.dialogs.subFontGroup = "Gauge Numbers";
    v.dialogs.subPlacementGroup = "Sub Gauge";
    v.dialogs.gaugeListDeleteId = 1005;
    return v;
  }();
  return variant;
}

}  // namespace records
}  // namespace gauges
