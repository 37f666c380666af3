/*
 * Runs a timed speech on coroutines. After the start delay, _Talk launches one _Say for each line
 * id, spaced by kLineSeconds, and a _StopTalking that destroys this component when the last line's
 * time is over. Update changes the face on its own random timer, independent of the lines.
 */
#include "characters/NolliSay.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "state/StaticS.h"
#include "text/Translate.h"

BH_COMPONENT(NolliSay) {
  r.Inherit<Bots>()
      .Field("_SkinnedMeshRenderer", &NolliSay::_SkinnedMeshRenderer)
      .Field("_idTranslate", &NolliSay::_idTranslate)
      .Field("_Material", &NolliSay::_Material)
      .Field("_animation", &NolliSay::_animation)
      .Field("_timerStart", &NolliSay::_timerStart)
      .Field("_ScriptStart", &NolliSay::_ScriptStart);
}

void NolliSay::Start() {
  Bots::Start();
  StartCoroutine(_Talk());
}

bh::Coroutine NolliSay::_Talk() {
  co_await bh::Wait(_timerStart);
  // The waits all begin together, so each line needs its own offset: three ids show at 0, 4 and 8
  // s after the delay, and the talking ends at 12 s.
  for (std::size_t i = 0; i < _idTranslate.size(); ++i) StartCoroutine(_Say(kLineSeconds * i, _idTranslate[i]));
  SetAnimate(_animation);
  _SayVoid(_Material);
  StartCoroutine(_StopTalking(kLineSeconds * _idTranslate.size()));
}

bh::Coroutine NolliSay::_Say(float wait, int id) {
  co_await bh::Wait(wait);
  const std::string* text = Translate::_Find(id);
  if (!text) {
    // The first bad id is logged and later ones are skipped silently; the other lines keep their
    // times.
    if (!loggedBadLine_)
      bh::Log::Error("NolliSay \"" + gameObject()->name() + "\": line id " + std::to_string(id) +
                     " is outside the text table");
    loggedBadLine_ = true;
    co_return;
  }
  bh::Camera* cam = engine().FindObjectOfType<bh::Camera>();
  StaticS::_Message3D(cam ? cam->gameObject() : nullptr, transform(), bh::vec3(0, kTextHeight, 0), *text,
                      kLineSeconds);
}

bh::Coroutine NolliSay::_StopTalking(float wait) {
  co_await bh::Wait(wait);
  // Only the talking ends: the character and its model stay.
  engine().Destroy(this);
}

void NolliSay::Update() {
  if (engine().time().time - _ScriptStart < kStartGuard) return;
  _TimeSay -= engine().time().deltaTime;
  if (_TimeSay >= 0) return;
  _TimeSay = engine().random().Range(kFaceMin, kFaceMax);
  _SayVoid(_Material);
}

void NolliSay::_SayVoid(const std::vector<std::shared_ptr<bh::Material>>& materials) {
  bh::SkinnedMeshRenderer* smr = _SkinnedMeshRenderer.Get();
  if (!smr || materials.empty()) return;
  // The index is valid only if the integer Range leaves out its upper bound: with 3 materials it
  // must be 0, 1 or 2.
  const auto& face = materials[engine().random().Range(0, static_cast<int>(materials.size()))];
  smr->SetMaterials(std::vector<std::shared_ptr<bh::Material>>(kSlots, face));
}
