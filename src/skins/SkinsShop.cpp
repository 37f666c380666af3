/*
 * Runs the skins shop from opening to closing. Start replaces missing worn skins, builds an entry
 * for each material in the folder and marks the worn one. Update then takes the entries' pictures
 * in turn: it dresses the previews, the after-render callback reads the camera's texture, and the
 * next Update hands the picture to the entry. A clicked entry calls Select, which stores the
 * skin's path for the buy and use buttons. Those change the shared state in StaticS and MySkin,
 * save and raise events. Once closed_ is set, these steps do nothing.
 */
#include "skins/SkinsShop.h"

#include <sstream>

#include "state/ClickSound.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MethodBinding.h"
#include "platform/render/RenderSystem.h"
#include "player/CanvasControll.h"
#include "player/MySkin.h"
#include "skins/CameraSkinClass.h"
#include "skins/ImageGift.h"
#include "skins/PanelSkinItem.h"
#include "state/EventManager.h"
#include "state/LoadSaveClass.h"
#include "state/StaticS.h"
#include "text/TranslateTex.h"

BH_COMPONENT(SkinsShop) {
  r.Field("_path", &SkinsShop::_path)
      .Field("_SetupBody", &SkinsShop::_SetupBody)
      .Field("_SetupLegs", &SkinsShop::_SetupLegs)
      .Field("_SetupFull", &SkinsShop::_SetupFull)
      .Field("_CameraSkin", &SkinsShop::_CameraSkin)
      .Field("_MeshRendererBody", &SkinsShop::_MeshRendererBody)
      .Field("_MeshRendererLegs", &SkinsShop::_MeshRendererLegs)
      .Field("_MeshRendererFull", &SkinsShop::_MeshRendererFull)
      .Field("_content", &SkinsShop::_content)
      .Field("_ButtonBuy", &SkinsShop::_ButtonBuy)
      .Field("_ButtonUse", &SkinsShop::_ButtonUse)
      .Field("_ImageHeroSelect", &SkinsShop::_ImageHeroSelect)
      .Field("_DescriptionText", &SkinsShop::_DescriptionText)
      .Field("_MoneyText", &SkinsShop::_MoneyText);
}
BH_METHOD(SkinsShop, _BuySkin);
BH_METHOD(SkinsShop, _UseSelectSkin);
BH_METHOD(SkinsShop, _Close);

namespace {

// Entry n of the main text table, "" while the table lacks it.
std::string T(int id) {
  TranslateTex::InitializationRun();
  const auto& t = TranslateTex::_TranslateTex;
  return id >= 0 && std::size_t(id) < t.size() ? t[std::size_t(id)] : std::string();
}

// Stream formatting drops trailing zeros: 1.5 gives "1.5" and 2.0 gives "2", where std::to_string
// would give "2.000000".
std::string Num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

void SetActive(const bh::Ref<bh::GameObject>& o, bool on) {
  if (bh::GameObject* g = o.Get()) g->SetActive(on);
}

// A worn path whose material is gone would dress the player in nothing: wear the default.
void FallBackIfMissing(bh::Resources& res, std::string& worn, const char* slot) {
  if (res.Exists(worn, "", ".mat.json")) return;
  bh::Log::Error(std::string("Worn skin ") + slot + " \"" + worn + "\" does not exist; wearing " +
                 LoadSaveClass::kDefaultSkin);
  // worn refers to the MySkin field itself, so this changes what the player wears, not a local
  // copy.
  worn = LoadSaveClass::kDefaultSkin;
}

}  // namespace

// The order matters: the fallbacks run before MarkWorn, so a replaced skin's check mark goes to
// the default, and the entries are created before the fillers and before MarkWorn walks them.
void SkinsShop::Start() {
  FreePointer();
  ShowPreviews();
  MakeRenderTarget();
  Subscribe();
  bh::Resources& res = engine().resources();
  FallBackIfMissing(res, MySkin::_PrefabPlayer, "head");
  FallBackIfMissing(res, MySkin::_PrefabPlayerBody, "body");
  FallBackIfMissing(res, MySkin::_PrefabPlayerLegs, "legs");
  FillEntries();
  AddFillers();
  MarkWorn();
}

void SkinsShop::FreePointer() {
  CanvasControll::_showCursorAlways = true;
  engine().input().SetCursorLocked(false);
  engine().input().SetCursorVisible(true);
}

void SkinsShop::ShowPreviews() {
  // All previews go off first, so just those of the slots this shop sells end up visible, whatever
  // the template had enabled.
  for (auto* r : {&_MeshRendererBody, &_MeshRendererLegs, &_MeshRendererFull})
    if (bh::Renderer* x = r->Get()) x->SetEnabled(false);
  if (_SetupFull && _MeshRendererFull) _MeshRendererFull->SetEnabled(true);
  if (_SetupLegs && _MeshRendererLegs) _MeshRendererLegs->SetEnabled(true);
  if (_SetupBody && _MeshRendererBody) _MeshRendererBody->SetEnabled(true);
}

void SkinsShop::MakeRenderTarget() {
  _RenderTexture = bh::RenderTexture::Create(kPreviewSize, kPreviewSize, "ScreenMemory");
  if (bh::Camera* cam = _CameraSkin.Get()) cam->targetTexture = _RenderTexture;
}

void SkinsShop::Subscribe() {
  auto* render = engine().GetSystem<bh::RenderSystem>();
  // A listener_ of 0 means not subscribed; the check keeps a second call from adding another
  // callback and losing the first one's id.
  if (!render || listener_) return;
  listener_ = render->AddAfterRenderListener(this, [this](bh::Camera& cam) { OnPostRenderCallback(cam); });
}

void SkinsShop::Unsubscribe() {
  if (!listener_) return;
  if (auto* render = engine().GetSystem<bh::RenderSystem>()) render->RemoveAfterRenderListener(listener_);
  listener_ = 0;
}

void SkinsShop::FillEntries() {
  // The listing gets the folder without its closing slash, "Skins/Players" for "Skins/Players/",
  // while AddEntry joins _path and the name directly and so needs the slash kept in _path.
  std::string folder = _path;
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  for (const std::string& name : engine().resources().List<bh::Material>(folder)) AddEntry(name);
}

// Builds one entry and returns it, or null when the template is unusable. The full path made here
// is the skin's identity: the saved records, the worn fields and _SelectHero are all compared with
// it.
PanelSkinItem* SkinsShop::AddEntry(const std::string& materialName) {
  bh::GameObject* go = engine().Instantiate(kItemPath);
  PanelSkinItem* item = go ? go->GetComponent<PanelSkinItem>() : nullptr;
  if (!item) {
    bh::Log::Error(std::string("SkinsShop: template \"") + kItemPath + "\" has no PanelSkinItem");
    if (go) bh::Remove(go);
    return nullptr;
  }
  item->_PrefabMaterialPath = _path + materialName;
  item->_Material = _loadMaterial(item->_PrefabMaterialPath);
  item->_SkinData = _GetSkinData(materialName);
  item->_SkinsShop = this;
  // One name each, so scripts and testers can tap a skin by name.
  go->SetName("Skin" + materialName);
  // Without skin data the text stays as the template has it.
  if (item->_SkinData && item->_Text) item->_Text->text = std::to_string(item->_SkinData->moneyToUnlock);
  _SkinItems.emplace_back(item);
  for (const SkinClasses& s : StaticS::_SkinDictionary) {
    if (s._PrefabMaterialPath != item->_PrefabMaterialPath) continue;
    // A record can unlock a skin but not lock it: one whose own data says unlocked stays owned
    // even if the record says otherwise.
    if (s.stateUnlock && item->_SkinData) item->_SkinData->stateUnlock = true;
    // The first record with this path decides, the same one that MarkOwned updates.
    break;
  }
  item->ShowOwned();
  if (_content) go->transform()->SetParent(_content->transform(), false);
  // Remembers the first entry created, which _SelectFirst clicks later.
  if (!_itemFirstSelect) {
    _itemFirstSelect = item;
    _gameObjectFirstSelect = go;
  }
  return item;
}

void SkinsShop::AddFillers() {
  for (int i = 0; i < kFillerEntries; ++i) {
    bh::GameObject* go = engine().Instantiate(kItemNullPath);
    if (go && _content) go->transform()->SetParent(_content->transform(), false);
  }
}

std::shared_ptr<SkinData> SkinsShop::_GetSkinData(const std::string& _pathTmp) {
  std::shared_ptr<SkinData> data;
  // The result leaves the guarded block through the captured variable, which stays null unless
  // Load delivers something.
  bh::Log::Guarded("SkinsShop._GetSkinData", [&] { data = SkinData::Load(engine().resources(), _path + _pathTmp); });
  if (!data) {
    bh::Log::Error("No prefab files! " + _path + _pathTmp);
    return nullptr;
  }
  // A price of 0 is only logged; the data is still returned and used.
  if (data->moneyToUnlock == 0) bh::Log::Error("No prefab data!");
  return data;
}

std::shared_ptr<bh::Material> SkinsShop::_loadMaterial(const std::string& path) {
  return engine().resources().Load<bh::Material>(path);
}

void SkinsShop::Update() {
  if (closed_) return;
  if (_MoneyText) _MoneyText->text = std::to_string(StaticS::_Money);
  CaptureStep();
}

// Works on the first entry without a picture, over two Updates. The first dresses the previews and
// requests a grab; the callback fills _returnSprite after rendering; the second Update stores it
// and marks the entry ready. The entry after it is dressed on the third, so a picture cannot land
// on the wrong skin. If no picture arrived, the request is simply made again.
void SkinsShop::CaptureStep() {
  for (const auto& ref : _SkinItems) {
    PanelSkinItem* item = ref.Get();
    if (!item) continue;
    if (item->_ReadyRender) {
      // Set when the first finished entry is met, while later ones may still wait for pictures; it
      // makes sure the coroutine starts just once.
      if (!_AllSkinsRendered) {
        _AllSkinsRendered = true;
        StartCoroutine(_SelectFirst());
      }
      continue;
    }
    DressPreviews(item->_Material);
    if (_returnSprite) {
      if (item->_Image) item->_Image->sprite = _returnSprite;
      // Cleared so that the next entry waits for a picture of its own.
      _returnSprite.reset();
      item->_ReadyRender = true;
      isPerformingScreenGrab = false;
    } else {
      isPerformingScreenGrab = true;
    }
    return;
  }
  // Reached only when no live entry is waiting for a picture, since the loop returns otherwise.
  if (!StaticS::IsMobile() && CanvasControll::instance) CanvasControll::instance->_showCursor();
}

void SkinsShop::DressPreviews(const std::shared_ptr<bh::Material>& m) {
  // Slots legs, body, head: the full preview wears the skin everywhere, the
  // others only in their own slot.
  if (bh::Renderer* r = _MeshRendererFull.Get()) r->SetMaterials({m, m, m});
  // Replaces one slot and keeps the others; a shorter list is first grown to three so that the
  // index exists.
  auto one = [&](bh::Renderer* r, std::size_t slot) {
    if (!r) return;
    auto list = r->materials();
    if (list.size() < 3) list.resize(3);
    list[slot] = m;
    r->SetMaterials(std::move(list));
  };
  one(_MeshRendererLegs.Get(), 0);
  one(_MeshRendererBody.Get(), 1);
}

void SkinsShop::OnPostRenderCallback(bh::Camera& cam) {
  if (closed_ || !isPerformingScreenGrab || !_RenderTexture) return;
  // The callback is called for other cameras too; only this shop's own camera, carrying the
  // marker, has the picture.
  if (!cam.GetComponent<CameraSkinClass>() || &cam != _CameraSkin.Get()) return;
  _returnSprite = _RenderTexture->ReadPixels();
  // Dropping the request keeps a further render before the next Update from reading the texture
  // again.
  isPerformingScreenGrab = false;
}

bh::Coroutine SkinsShop::_SelectFirst() {
  co_await bh::Wait(kSelectFirstDelay);
  // The entry may have been removed during the wait, so both references are checked again.
  PanelSkinItem* first = _itemFirstSelect.Get();
  // Goes through the normal click, so the closed check applies and the click sound plays.
  if (first && _gameObjectFirstSelect) first->_Click(_gameObjectFirstSelect.Get());
}

// A full shop lists the price, or a dash once owned, and then five stats; with 3 lifes and a speed
// of 1.5, those lines end in ": 3" and ": 1.5". Without skin data the text is empty.
std::string SkinsShop::Description(const PanelSkinItem& values, bool owned) const {
  const SkinData* d = values._SkinData.get();
  if (!d) return "";
  const std::string price = "<align=\"center\"><size=140%>" + T(0) + ": <#ffff00>" +
                            std::to_string(d->moneyToUnlock) + "</color></size><br><align=\"left\">";
  std::string out;
  if (_SetupFull) {
    out += owned ? "<align=\"center\"><size=140%>-</color></size><br><align=\"left\">" : price;
    out += T(1) + ": " + std::to_string(d->lifes) + "<br>";
    out += T(2) + ": " + Num(d->speed) + "<br>";
    out += T(3) + ": " + Num(d->power) + "<br>";
    out += T(4) + ": " + Num(d->coolDown) + "<br>";
    out += T(5) + ": " + Num(d->jumpHeight) + "<br>";
  }
  // The legs and body shops show just the price, for owned skins as well.
  if (_SetupLegs || _SetupBody) out += price;
  return out;
}

void SkinsShop::Select(const PanelSkinItem& values, bool owned) {
  if (closed_) return;
  if (_ImageHeroSelect) _ImageHeroSelect->sprite = values._Image ? values._Image->sprite : nullptr;
  ShowButton(owned);
  if (_DescriptionText) _DescriptionText->text = Description(values, owned);
  // The path is kept instead of the entry: _BuySkin looks the entry up again, and _UseSelectSkin
  // wears the path directly.
  _SelectHero = values._PrefabMaterialPath;
}

void SkinsShop::ShowButton(bool owned) {
  // Both go off first, so the button left from the previous selection cannot stay beside the new
  // one.
  SetActive(_ButtonBuy, false);
  SetActive(_ButtonUse, false);
  SetActive(owned ? _ButtonUse : _ButtonBuy, true);
}

// Null when nothing is selected yet or the entry is gone, so callers must check.
PanelSkinItem* SkinsShop::Selected() const {
  for (const auto& ref : _SkinItems)
    if (PanelSkinItem* item = ref.Get(); item && item->_PrefabMaterialPath == _SelectHero) return item;
  return nullptr;
}

void SkinsShop::_BuySkin() {
  if (closed_) return;
  PanelSkinItem* item = Selected();
  if (item && !item->_SkinData) bh::Log::Error("SkinsShop: \"" + _SelectHero + "\" has no price; not for sale");
  if (item && item->_SkinData && !item->Owned()) {
    const int32_t price = item->_SkinData->moneyToUnlock;
    // Having exactly the price is enough: at a price of 50, 49 coins bring the message and 50 buy
    // the skin.
    if (StaticS::_Money < price) {
      StaticS::_Message(T(kTextNotEnoughCoins), kMessageSeconds, "");
    } else {
      StaticS::_AddMoney(-price);
      item->_SkinData->stateUnlock = true;
      item->ShowOwned();
      if (item->_Text) item->_Text->SetEnabled(true);  // the price stays readable after buying
      Select(*item, true);  // use button instead of buy, and the description of an owned skin
      MarkOwned(_SelectHero);
      // Saved after both the coins and the ownership have changed, and before the event, whose
      // listeners may remove this shop.
      LoadSaveClass::_SaveData();
      // Taken before the event, because the entry may not outlive it; the shared pointer keeps the
      // picture alive for the popup.
      std::shared_ptr<bh::Sprite> picture = item->_Image ? item->_Image->sprite : nullptr;
      bh::Ref<SkinsShop> self(this);
      EventManager::TriggerEvent("changeMoney");
      // If a listener removed the shop, its members must not be touched any more, so the popup and
      // the click sound are skipped.
      if (!self) return;
      bh::GameObject* gift = engine().Instantiate(kGiftPath);
      ImageGift* popup = gift ? gift->GetComponent<ImageGift>() : nullptr;
      if (popup && popup->_ImageGift) popup->_ImageGift->sprite = picture;
    }
  }
  ClickSoundHere();
}

// Updates the existing record or appends one, so buying does not create a second record for a
// path.
void SkinsShop::MarkOwned(const std::string& path) {
  for (SkinClasses& s : StaticS::_SkinDictionary) {
    if (s._PrefabMaterialPath != path) continue;
    s.stateUnlock = true;
    return;
  }
  StaticS::_SkinDictionary.push_back(SkinClasses{path, true});
}

void SkinsShop::MarkWorn() {
  // A full shop compares with the head's skin, although it dresses all three slots. Start is the
  // one caller; no refresh is needed later, as putting on a skin closes the shop.
  const std::string& worn = _SetupFull ? MySkin::_PrefabPlayer : _SetupBody ? MySkin::_PrefabPlayerBody
                                                                            : MySkin::_PrefabPlayerLegs;
  for (const auto& ref : _SkinItems)
    if (PanelSkinItem* item = ref.Get()) item->ShowWorn(item->_PrefabMaterialPath == worn);
}

void SkinsShop::_UseSelectSkin() {
  if (closed_) return;
  // Nothing selected yet: an empty path would dress the player in nothing.
  if (!_SelectHero.empty()) {
    if (_SetupFull) MySkin::_PrefabPlayer = MySkin::_PrefabPlayerBody = MySkin::_PrefabPlayerLegs = _SelectHero;
    if (_SetupBody) MySkin::_PrefabPlayerBody = _SelectHero;
    if (_SetupLegs) MySkin::_PrefabPlayerLegs = _SelectHero;
    bh::Ref<SkinsShop> self(this);
    EventManager::TriggerEvent("changeMySkin");
    // Saving uses no member of the shop, so the choice is saved even if a listener removed the
    // panel; _Close does need the object, hence the check after it.
    LoadSaveClass::_SaveData();
    if (!self) return;
  }
  _Close();
}

void SkinsShop::_Close() {
  if (closed_) return;
  ClickSoundHere();
  // Set before the removal, so clicks, updates and renders that still reach the panel do nothing,
  // and a second _Close returns at once.
  closed_ = true;
  isPerformingScreenGrab = false;
  Unsubscribe();
  bh::Remove(gameObject());
  if (!StaticS::IsMobile() && CanvasControll::instance) CanvasControll::instance->_hideCursor();
}

// The panel can also go without _Close. The render callback holds a plain pointer to this shop, so
// it must be unsubscribed here; after _Close, listener_ is 0 and this does nothing more.
void SkinsShop::OnDestroy() {
  closed_ = true;
  Unsubscribe();
}

void SkinsShop::ClickSoundHere() { ClickSound::Play(*this); }
