#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "state/IDialogFreeze.h"

// The controls layer of a match and the desktop pointer policy.
class CanvasControll : public bh::Component, public IDialogFreeze {
 public:
  static inline bh::Ref<CanvasControll> instance;
  bh::Ref<bh::GameObject> _buttonJump;
  bool _stateJump = true;
  std::vector<bh::Ref<bh::Image>> _imagesMobile;  // touch-only images, off on desktop
  // While true a click does not capture the pointer (panels and menus set it).
  static inline bool _showCursorAlways = false;
  bh::Ref<bh::GameObject> _helpButtonClick;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void _Hide();
  // Hidden while a dialog runs.
  void _DialogFreeze(bool frozen) override { frozen ? _Hide() : _Show(); }
  void _Show();
  void _HideJump();
  void _ShowJump();
  void _showCursor();
  void _hideCursor();
  // Frees the pointer for a panel: through the controls layer when there is one.
  static void FreePointer(bh::Engine& engine);
  void LockCursor();
  void UnlockCursor();
  void _ShowButtonClick();
  void _HideButtonClick();

 private:
  static bool Desktop();
  void SetPointer(bool locked);
};
