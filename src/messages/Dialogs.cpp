/*
 * Runs a dialog from trigger to release. _BeginOnPlayer lets it start once and calls _StartDialog,
 * which places the camera and freezes the IDialogFreeze parts; lines and end then run as separate
 * coroutines. The timed end and OnDisable both lead to _Release, and running_ makes sure that one
 * start is undone once.
 */
#include "messages/Dialogs.h"

#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "state/EventManager.h"
#include "state/IDialogFreeze.h"
#include "state/StaticS.h"
#include "text/Translate.h"

BH_COMPONENT(Dialogs) {
  r.Field("_CameraPosition", &Dialogs::_CameraPosition)
      .Field("_PlayerPosition", &Dialogs::_PlayerPosition)
      .Field("_StateDialog", &Dialogs::_StateDialog);
}

bool Dialogs::_BeginOnPlayer(bh::Collider& other) {
  // Nothing here sets _StateDialog back, so walking in again does not replay the dialog.
  if (_StateDialog != kNotStarted || !other.gameObject()->CompareTag("Player")) return false;
  _StateDialog = kStarted;
  _StartDialog();
  return true;
}

void Dialogs::_RunScript(std::span<const Line> lines, float end) {
  // The waits are requested together and count from the same moment, so start is measured from the
  // beginning of the script and not from the line before.
  for (const Line& l : lines) _ShowMessage(l.start, l.shown, l.left, l.id);
  _EndDialog(end);
}

void Dialogs::_StartDialog() {
  running_ = true;
  if (bh::GameObject* at = _CameraPosition.Get())
    _CameraDialog = engine().Instantiate(kCameraTemplate, at->transform()->position(), at->transform()->rotation());
  else bh::Log::Error("Dialog \"" + gameObject()->name() + "\": no camera position");
  bh::GameObject* place = _PlayerPosition.Get();
  frozen_.clear();
  for (IDialogFreeze* part : engine().FindObjectsOfType<IDialogFreeze>()) {
    // The interface pointer alone cannot tell later whether its part still exists; a Ref to the
    // component can, so that is what frozen_ keeps.
    auto* c = dynamic_cast<bh::Component*>(part);
    if (!c) continue;
    frozen_.emplace_back(c);
    part->_DialogFreeze(true);
    // Without a _PlayerPosition the parts are still frozen, but stay where they stand.
    if (place) part->_DialogPlace(place->transform()->position(), place->transform()->rotation());
  }
  EventManager::TriggerEvent("skinShowHead");
}

void Dialogs::_ShowMessage(float _time, float _timeShow, bool _showLeft, int _idTranslate) {
  StartCoroutine(_ShowMessageIEnumerator(_time, _timeShow, _showLeft, _idTranslate));
}

bh::Coroutine Dialogs::_ShowMessageIEnumerator(float _time, float _timeShow, bool _showLeft, int _idTranslate) {
  co_await bh::Wait(_time);
  const std::string* text = Translate::_Find(_idTranslate);
  if (!text) {
    // Content naming a line the table lacks shows nothing rather than ending the dialog.
    if (!loggedBadLine_)
      bh::Log::Error("Dialog \"" + gameObject()->name() + "\": line id " + std::to_string(_idTranslate) +
                     " is outside the text table");
    // One log entry per dialog is enough; further bad ids are skipped silently, and co_return ends
    // just this line's coroutine.
    loggedBadLine_ = true;
    co_return;
  }
  if (_showLeft) StaticS::_MessageDialogLeft(*text, _timeShow);
  else StaticS::_MessageDialogRight(*text, _timeShow);
}

void Dialogs::_EndDialog(float _time) { StartCoroutine(_EndDialogIEnumerator(_time)); }

bh::Coroutine Dialogs::_EndDialogIEnumerator(float _time) {
  co_await bh::Wait(_time);
  // Releasing comes before switching off; if that brings OnDisable, its call to _Release finds
  // running_ false and returns.
  _Release();
  gameObject()->SetActive(false);
}

void Dialogs::OnDisable() { _Release(); }

void Dialogs::_Release() {
  if (!running_) return;
  // Cleared before any outside call, so a release reached again from inside this one does nothing.
  running_ = false;
  if (bh::GameObject* cam = _CameraDialog.Get(); cam && !cam->IsDestroying()) bh::Remove(cam);
  bool released = false;
  for (const bh::Ref<bh::Component>& ref : frozen_) {
    bh::Component* c = ref.Get();
    // Parts going with their scene need nothing back.
    if (!c || c->IsDestroying() || c->gameObject()->IsDestroying()) continue;
    if (auto* part = dynamic_cast<IDialogFreeze*>(c)) part->_DialogFreeze(false);
    released = true;
  }
  frozen_.clear();
  // Sent when at least one part got control back, and after the loop, so listeners find the parts
  // unfrozen.
  if (released) EventManager::TriggerEvent("changeMySkin");
}
