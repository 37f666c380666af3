#pragma once
#include <any>
#include <vector>

#include "items/ItemsPoyasClass.h"
#include "platform/core/Component.h"

// The belt: the held items with their counts, redrawn on "updateBackPack";
// opens the backpack window (B on desktop, its button on touch screens).
class Poyas : public bh::Component {
 public:
  bh::Ref<bh::GameObject> _Content;
  std::vector<ItemsPoyasClass> _ItemsPoyas;
  bh::Ref<bh::GameObject> _BackPack;

  static constexpr size_t kMaxShown = 8;

  void Start() override;
  void Update() override;
  void _UpdatePoyas(const std::any& data);
  void _ShowBackPack();

 private:
  void AddEntry(const std::string& key, int32_t count);
  void DropEntry(size_t i);
  // The belt's band as long as its entries, none while it is empty: an empty
  // dark bar across the view reads as something missing.
  void FitToEntries();
  void Hide(bool hide);
  bool hidden_ = false;  // while the player is caught
};
