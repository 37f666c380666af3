#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/SkinData.h"

class PanelSkinItem;

// The skins shop panel: lists the skins of a folder with pictures filmed one
// at a time by its preview camera, buys them for coins and puts them on.
class SkinsShop : public bh::Component {
 public:
  static constexpr const char* kItemPath = "Skins/UI/PanelSkinItem";
  static constexpr const char* kItemNullPath = "Skins/UI/PanelSkinItemNull";
  static constexpr const char* kGiftPath = "UI/ImageGift";
  static constexpr int kPreviewSize = 256;
  static constexpr int kFillerEntries = 3;
  static constexpr double kSelectFirstDelay = 0.3;
  static constexpr int kTextNotEnoughCoins = 16;
  static constexpr float kMessageSeconds = 3;

  std::string _path = "Skins/Players/";
  bool _SetupBody = false;
  bool _SetupLegs = false;
  bool _SetupFull = false;
  bh::Ref<bh::Camera> _CameraSkin;
  bh::Ref<bh::Renderer> _MeshRendererBody, _MeshRendererLegs, _MeshRendererFull;
  bh::Ref<bh::GameObject> _content;
  bh::Ref<bh::GameObject> _ButtonBuy, _ButtonUse;
  bh::Ref<bh::Image> _ImageHeroSelect;
  bh::Ref<bh::Text> _DescriptionText;
  // The player's coins, kept current while the shop is open.
  bh::Ref<bh::Text> _MoneyText;
  std::string _SelectHero;
  std::shared_ptr<bh::RenderTexture> _RenderTexture;
  bool isPerformingScreenGrab = false;
  std::shared_ptr<bh::Sprite> _returnSprite;
  bh::Ref<PanelSkinItem> _itemFirstSelect;
  bh::Ref<bh::GameObject> _gameObjectFirstSelect;
  bool _AllSkinsRendered = false;
  std::vector<bh::Ref<PanelSkinItem>> _SkinItems;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void _BuySkin();
  void _UseSelectSkin();
  void _Close();
  std::shared_ptr<SkinData> _GetSkinData(const std::string& _pathTmp);
  std::shared_ptr<bh::Material> _loadMaterial(const std::string& _path);
  void OnPostRenderCallback(bh::Camera& cam);
  bh::Coroutine _SelectFirst();

  // The rich-text description of a skin as this shop sells it.
  std::string Description(const PanelSkinItem& values, bool owned) const;
  // Shows the skin of `values` as selected: picture, buy or use button, description.
  void Select(const PanelSkinItem& values, bool owned);
  // True after _Close or destruction: nothing is captured or changed any more.
  bool closed() const { return closed_; }

 private:
  void FreePointer();
  void ShowPreviews();
  void MakeRenderTarget();
  void Subscribe();
  void Unsubscribe();
  void FillEntries();
  PanelSkinItem* AddEntry(const std::string& materialName);
  void AddFillers();
  void CaptureStep();
  void DressPreviews(const std::shared_ptr<bh::Material>& m);
  PanelSkinItem* Selected() const;
  void MarkOwned(const std::string& path);
  void MarkWorn();
  void ShowButton(bool owned);
  void ClickSoundHere();

  int listener_ = 0;
  bool closed_ = false;
};
