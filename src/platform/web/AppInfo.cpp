/*
 * Copies three settings at construction, so later changes to the settings do not show here.
 */
#include "platform/web/AppInfo.h"

#include "platform/core/Settings.h"

namespace bh {

AppInfo::AppInfo(const Settings& settings)
    : productName_(settings.GetString("product_name", "Blue Hunt")),
      identifier_(settings.GetString("identifier")),
      version_(settings.GetString("version", "0.0.0")) {}

}  // namespace bh
