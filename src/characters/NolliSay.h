#pragma once
#include <memory>
#include <string>
#include <vector>

#include "characters/Bots.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"

// A character that says its lines as world texts above its head, one every
// 4 s after a delay, its face flickering between variants as if speaking;
// then it stops talking and stays as it is.
class NolliSay : public Bots {
 public:
  bh::Ref<bh::SkinnedMeshRenderer> _SkinnedMeshRenderer;
  std::vector<int> _idTranslate;
  std::vector<std::shared_ptr<bh::Material>> _Material;
  std::string _animation;
  float _timerStart = 0;
  float _TimeSay = 0;
  float _ScriptStart = 0;

  static constexpr float kLineSeconds = 4;
  static constexpr float kTextHeight = 3.5f;
  static constexpr float kFaceMin = 0.2f;
  static constexpr float kFaceMax = 0.4f;
  static constexpr double kStartGuard = 0.1;
  static constexpr int kSlots = 3;

  void Start() override;
  void Update() override;
  // Shows one of the face variants, chosen at random, on all three slots.
  void _SayVoid(const std::vector<std::shared_ptr<bh::Material>>& materials);

 private:
  bh::Coroutine _Talk();
  bh::Coroutine _Say(float wait, int id);
  bh::Coroutine _StopTalking(float wait);

  bool loggedBadLine_ = false;
};
