/*
 * Builds the backpack window from the inventory records in StaticS and runs item use from it.
 * Start creates one entry per held item, each with an inactive item record as its child. A click
 * on an entry comes back through Select, which remembers entry and item; _SelectUse then acts on
 * that remembered item and rewrites the entry's count. Entries are built once, so later changes to
 * other records do not show until the window is opened again.
 */
#include "items/BackPack.h"

#include "items/ItemBackPack.h"
#include "items/ItemTemplates.h"
#include "items/Objects.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Prefab.h"
#include "platform/core/MethodBinding.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/CanvasControll.h"
#include "state/EventManager.h"
#include "state/StaticS.h"

BH_COMPONENT(BackPack) {
  r.Field("_Content", &BackPack::_Content)
      .Field("_ImageSelect", &BackPack::_ImageSelect)
      .Field("_ButtonSelect", &BackPack::_ButtonSelect);
}
BH_METHOD(BackPack, _SelectUse);
BH_METHOD(BackPack, _Close);

void BackPack::Start() {
  if (bh::Image* img = _ImageSelect.Get()) img->gameObject()->SetActive(false);
  if (bh::GameObject* b = _ButtonSelect.Get()) b->SetActive(false);
  // A window that is its own canvas stays a root, so it draws in front of
  // every panel; nested canvases would take the host's place in the order.
  if (!GetComponent<bh::Canvas>())
    if (bh::GameObject* root = StaticS::_Canvas.Get()) transform()->SetParent(root->transform(), false);
  _ShowBackPack();
}

void BackPack::Update() {
  if (StaticS::IsMobile()) return;
  // Repeated every frame while the window is open; _Close hides the cursor again.
  if (CanvasControll* controls = CanvasControll::instance.Get()) controls->_showCursor();
}

void BackPack::_ShowBackPack() {
  // A copy of the list, so building entries does not depend on the live inventory staying
  // unchanged.
  const std::vector<BackPacks> records = StaticS::_BackPack;
  for (const BackPacks& rec : records)
    if (rec._Count >= 1) AddEntry(rec._NameItem, rec._Count);
}

void BackPack::AddEntry(const std::string& key, int32_t count) {
  bh::GameObject* content = _Content.Get();
  auto prefab = engine().resources().Load<bh::Prefab>("Poyas/ItemBackPack");
  bh::GameObject* obj = prefab && content ? engine().Instantiate(*prefab) : nullptr;
  ItemBackPack* entry = obj ? obj->GetComponent<ItemBackPack>() : nullptr;
  if (!entry) {
    bh::Remove(obj);
    return;
  }
  // The item's record lives, inactive, under its entry and goes with the window.
  Objects* item = ItemTemplates::BuildInactive(engine(), key, obj->transform());
  // May be null when the key has no template; the entry is still listed with its count, but
  // without an icon or a use button.
  entry->_Object = item;
  entry->_BackPack = this;
  if (bh::Text* t = entry->_Count.Get()) t->text = std::to_string(count);
  if (bh::Image* img = entry->_Ico.Get()) {
    img->sprite = item ? item->_Ico : nullptr;
    // An image without a sprite would draw as a plain rectangle, so it is made fully transparent.
    if (!img->sprite) img->color.a = 0;
  }
  obj->transform()->SetParent(content->transform(), false);
}

void BackPack::Select(ItemBackPack* entry) {
  Objects* item = entry->_Object.Get();
  if (bh::GameObject* b = _ButtonSelect.Get()) b->SetActive(item && item->backPackUse);
  _SelectObject = item;
  _SelectItemBackPack = entry;
  bh::Image* big = _ImageSelect.Get();
  const bh::Image* small = entry->_Ico.Get();
  if (!big) return;
  big->sprite = small ? small->sprite : nullptr;
  big->gameObject()->SetActive(true);
}

void BackPack::_SelectUse() {
  Objects::PlayAt("Sounds/Standart/click", transform()->position());
  Objects* item = _SelectObject.Get();
  if (!item) return;  // a key without a template: nothing to use
  // Using the item may destroy this window. The reference tells whether it still exists before its
  // members are read again.
  bh::Ref<BackPack> self(this);
  const int32_t left = item->_ActionInBackpack();
  if (!self) return;
  ItemBackPack* entry = _SelectItemBackPack.Get();
  // The entry stays even at 0; only the next opening leaves it out.
  if (bh::Text* t = entry ? entry->_Count.Get() : nullptr) t->text = std::to_string(left);
}

void BackPack::_Close() {
  Objects::PlayAt("Sounds/Standart/click", transform()->position());
  bh::Remove(gameObject());
  // From here on only static state is used, since this window has just been removed.
  EventManager::TriggerEvent("updateBackPack");
  if (StaticS::IsMobile()) return;
  if (CanvasControll* controls = CanvasControll::instance.Get()) controls->_hideCursor();
}
