#pragma once
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace bh {
class Collider;
}  // namespace bh

// A scripted conversation: the player held at a spot, a dialog camera on, timed
// speech bubbles on both sides, then control given back. Subclasses decide when
// it starts and which lines it shows.
class Dialogs : public bh::Component {
 public:
  bh::Ref<bh::GameObject> _CameraPosition;
  bh::Ref<bh::GameObject> _PlayerPosition;
  bh::Ref<bh::GameObject> _CameraDialog;
  int _StateDialog = 0;

  static constexpr const char* kCameraTemplate = "Dialogs/CameraDialog";
  static constexpr int kNotStarted = 0;
  static constexpr int kStarted = 1;

  // One line of a fixed script.
  struct Line {
    float start;
    float shown;
    bool left;
    int id;
  };

  void _StartDialog();
  void _ShowMessage(float _time, float _timeShow, bool _showLeft, int _idTranslate);
  bh::Coroutine _ShowMessageIEnumerator(float _time, float _timeShow, bool _showLeft, int _idTranslate);
  void _EndDialog(float _time);
  bh::Coroutine _EndDialogIEnumerator(float _time);

  // A dialog cut short (its object switched off or removed, the scene
  // changing) still gives the player back.
  void OnDisable() override;

 protected:
  // The trigger rule every dialog shares: the player, and not started yet.
  // Marks the dialog started and runs _StartDialog when it applies.
  bool _BeginOnPlayer(bh::Collider& other);
  // Requests every line and the end.
  void _RunScript(std::span<const Line> lines, float end);

 private:
  void _Release();

  bool running_ = false;
  bool loggedBadLine_ = false;
  std::vector<bh::Ref<bh::Component>> frozen_;
};
