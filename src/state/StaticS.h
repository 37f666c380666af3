#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"
#include "platform/core/Settings.h"
#include "state/BackPacks.h"
#include "state/SkinClasses.h"
#include "state/Tasks.h"

class FPSController;

// Everything that outlives a scene. The component itself only makes sure its
// object carries the text tables and the loader, and the first one in the
// process loads the progress record.
class StaticS : public bh::Component {
 public:
  static inline bool initialization = false;
  static inline bh::Ref<bh::GameObject> _Canvas;
  static inline int32_t _GameMode = 1;
  static inline bh::Ref<FPSController> _FPSController;
  static inline std::vector<Tasks> _Tasks;
  static inline std::vector<BackPacks> _BackPack;
  static inline std::vector<SkinClasses> _SkinDictionary;
  static inline int32_t _TaskCurrentID = 0;
  static inline int32_t _LevelPlayer = 0;
  static inline int32_t _Money = 0;
  static inline int32_t _Lifes = 0;
  static inline std::string _StatePlayer = "normal";
  static inline int32_t _Setup_FPS_view = 0;
  static inline float _Setup_Sensitivity = 1.0f;
  static inline std::string _Language = "";
  static inline std::string _Device = "mobile";

  // Values of _StatePlayer.
  static constexpr const char* kStateNormal = "normal";
  static constexpr const char* kStateDead = "dead";
  static bool IsDead() { return _StatePlayer == kStateDead; }
  // The touch scheme (on-screen sticks and buttons) rather than keyboard and mouse.
  static bool IsMobile() { return _Device == "mobile"; }

  // Coins never wrap past the int32 limits.
  static void _AddMoney(int32_t n);

  // Timed popups (the templates' own components run and remove them).
  static bh::GameObject* _Message(const std::string& _textTmp, float _timeTmp, const std::string& _path = "");
  static void _MessageDialogLeft(const std::string& _textTmp, float _timeTmp);
  static void _MessageDialogRight(const std::string& _textTmp, float _timeTmp);
  static bh::GameObject* _Message3D(bh::GameObject* _rotateGameObject, bh::Transform* _transformParent,
                                    bh::vec3 _position, const std::string& _text, float _TimerDestroy);

  // The black "Loading..." overlay of scene changes.
  static void _CreateLoading();
  static bh::GameObject* _CreateLoadingGameObject();

  // The player's transform (null when there is none); for code below the player's layer.
  static bh::Transform* _PlayerTransform();

  // Developer setting (--set dev_start_coins=N): the coins a fresh save starts
  // with, so test runs can buy without playing first. Absent in settings.json.
  static constexpr const char* kDevStartCoins = "dev_start_coins";
  static constexpr int64_t kDevStartCoinsMax = 1000000;
  static void GiveDeveloperCoins(const bh::Settings& settings);

  void Start() override;
  // Focus and pause are ignored on purpose: nothing is saved on either.

 private:
  void EquipObject();
  void Equip(const char* type);
};
