/*
 * Writes the version and StaticS::_Device into the label once, at Start, so _Device must be set by
 * then; without a label it does nothing.
 */
#include "state/DeviceInfo.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "platform/web/AppInfo.h"
#include "state/StaticS.h"

BH_COMPONENT(DeviceInfo) { r.Field("_Text", &DeviceInfo::_Text); }

void DeviceInfo::Start() {
  bh::Text* label = _Text.Get();
  if (!label) return;
  bh::AppInfo app(engine().settings());
  label->text = app.version() + " " + StaticS::_Device + " ";
}
