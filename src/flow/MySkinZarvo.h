#pragma once
#include <any>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// The monster's mouth on the player's head while skin 2 is worn.
class MySkinZarvo : public bh::Component {
 public:
  bh::Ref<bh::GameObject> _Rot;

  static constexpr const char* kSkin = "Skins/Players/2";
  static constexpr const char* kRotPath = "_ImMonsterZarvoFriends/Rot";
  static constexpr const char* kHeadPath =
      "Model/mixamorig_Hips/mixamorig_Spine/mixamorig_Spine1/mixamorig_Spine2/mixamorig_Neck/mixamorig_Head";

  void Start() override;
  void ChangeMySkin(const std::any& data = {});
};
