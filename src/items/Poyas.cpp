/*
 * Mirrors the inventory in StaticS::_BackPack as a row of entry objects under _Content. Each
 * "updateBackPack" event runs one pass over the records that adds, rewrites or drops entries, then
 * resizes the band to fit. Update separately follows the player's caught state and opens the
 * backpack window on B.
 */
#include "items/Poyas.h"

#include "items/ItemPoyas.h"
#include "items/ItemTemplates.h"
#include "items/Objects.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Prefab.h"
#include "platform/core/MethodBinding.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/CanvasControll.h"
#include "state/EventManager.h"
#include "state/StaticS.h"

BH_COMPONENT(Poyas) { r.Field("_Content", &Poyas::_Content); }
BH_METHOD(Poyas, _ShowBackPack);

void Poyas::Start() {
  _ItemsPoyas.clear();
  EventManager::StartListening("updateBackPack", this, &Poyas::_UpdatePoyas);
  // The event only reports later changes, so items already held need this first pass; the argument
  // is ignored.
  _UpdatePoyas({});
}

void Poyas::Update() {
  // Out of sight while the player is caught, like the other controls.
  if (StaticS::IsDead() != hidden_) Hide(StaticS::IsDead());
  // The hidden check comes first, so B does nothing while the player is caught.
  if (hidden_ || !engine().input().GetKeyUp(bh::Key::B)) return;
  if (CanvasControll* controls = CanvasControll::instance.Get()) controls->_showCursor();
  _ShowBackPack();
}

void Poyas::_UpdatePoyas(const std::any&) {
  // A copy: nothing here changes the list, but a listener may run inside the pass.
  const std::vector<BackPacks> records = StaticS::_BackPack;
  for (const BackPacks& rec : records) {
    // The index is searched afresh for each record because DropEntry shifts the later entries
    // down; i equal to the size means the key has no entry yet.
    size_t i = 0;
    while (i < _ItemsPoyas.size() && _ItemsPoyas[i]._NameItem != rec._NameItem) ++i;
    const bool found = i < _ItemsPoyas.size();
    if (found && rec._Count <= 0) {
      DropEntry(i);
    } else if (found) {
      if (ItemPoyas* e = _ItemsPoyas[i]._ElementItemPoyas.Get())
        if (bh::Text* t = e->_Text.Get()) t->text = std::to_string(rec._Count);
    } else if (rec._Count > 0) {
      AddEntry(rec._NameItem, rec._Count);
    }
  }
  if (_ItemsPoyas.size() > kMaxShown) DropEntry(0);
  FitToEntries();
}

void Poyas::Hide(bool hide) {
  hidden_ = hide;
  // Only the children are switched off: this object has to stay active for Update to notice when
  // the player is free again.
  for (bh::Transform* child : transform()->children()) child->gameObject()->SetActive(!hide);
  // The band's own image is not on a child, so the loop above misses it; FitToEntries sets it from
  // hidden_.
  FitToEntries();
}

void Poyas::FitToEntries() {
  auto* band = GetComponent<bh::RectTransform>();
  bh::GameObject* content = _Content.Get();
  if (!band || !content) return;
  if (auto* image = GetComponent<bh::Image>()) image->SetEnabled(!hidden_ && !_ItemsPoyas.empty());
  const auto* box = content->GetComponent<bh::RectTransform>();
  const auto* row = content->GetComponent<bh::HorizontalLayoutGroup>();
  float width = 0;
  for (const ItemsPoyasClass& e : _ItemsPoyas)
    if (bh::GameObject* obj = e._Element.Get())
      if (const auto* r = obj->GetComponent<bh::RectTransform>()) width += r->sizeDelta.x;
  // There is one gap fewer than entries. Three entries 60 wide with spacing 10 give 180 + 20 =
  // 200, and a content sizeDelta.x of -20 makes the band 220.
  if (row && _ItemsPoyas.size() > 1) width += row->spacing * float(_ItemsPoyas.size() - 1);
  // The content is inset from the band (its sizeDelta is negative).
  band->sizeDelta.x = width - (box ? box->sizeDelta.x : 0.0f);
}

void Poyas::AddEntry(const std::string& key, int32_t count) {
  bh::GameObject* content = _Content.Get();
  auto prefab = engine().resources().Load<bh::Prefab>("Poyas/ItemPoyas");
  bh::GameObject* obj = prefab && content ? engine().Instantiate(*prefab) : nullptr;
  ItemPoyas* entry = obj ? obj->GetComponent<ItemPoyas>() : nullptr;
  if (!entry) {
    bh::Remove(obj);
    return;
  }
  if (bh::Text* t = entry->_Text.Get()) t->text = std::to_string(count);
  // A key without a template still shows its count, just without a picture.
  if (bh::Image* img = entry->_Image.Get()) {
    img->sprite = ItemTemplates::Icon(engine(), key);
    if (!img->sprite) img->color.a = 0;
  }
  obj->transform()->SetParent(content->transform(), false);
  // Recorded only once the object is complete, so a failed load leaves no entry behind and the
  // next pass tries that key again.
  _ItemsPoyas.push_back(ItemsPoyasClass{key, obj, entry});
}

// The index must be valid. The object is removed first, since erasing the entry discards the
// reference to it.
void Poyas::DropEntry(size_t i) {
  bh::Remove(_ItemsPoyas[i]._Element.Get());
  _ItemsPoyas.erase(_ItemsPoyas.begin() + static_cast<long>(i));
}

void Poyas::_ShowBackPack() {
  if (_BackPack) return;
  Objects::PlayAt("Sounds/Standart/click", transform()->position());
  auto prefab = engine().resources().Load<bh::Prefab>("Poyas/BackPack");
  if (prefab) _BackPack = engine().Instantiate(*prefab);
}
