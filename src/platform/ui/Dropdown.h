#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/MethodBinding.h"
#include "platform/ui/Selectable.h"

namespace bh {

class Text;

// A closed box showing the selected option; a tap opens the option list on
// top of its canvas, a tap on an option selects it, a tap elsewhere closes it.
class Dropdown : public Selectable {
 public:
  std::vector<std::string> options;
  int value = 0;
  Ref<Text> captionText;  // empty: the first Text below this object
  // Bindings without an argument receive the new index.
  std::vector<MethodBinding> onValueChanged;
  std::vector<std::function<void(int)>> listeners;
  vec4 listColor{0.09f, 0.11f, 0.15f, 0.94f};
  vec4 itemColor{0.17f, 0.20f, 0.26f, 1};
  vec4 selectedItemColor{0.23f, 0.42f, 0.75f, 1};

  void Start() override { RefreshShownValue(); }
  void OnDisable() override;
  void OnDestroy() override { Hide(); }

  void SetValue(int v);  // notifies when the index changes
  void SetValueWithoutNotify(int v);
  void RefreshShownValue();
  void Show();
  void Hide();
  bool expanded() const { return static_cast<bool>(list_); }
  GameObject* list() const { return list_.Get(); }

 protected:
  void OnTap(vec2) override;

 private:
  Text* caption() const;
  void Notify();
  GameObject* AddItem(Transform* parent, int index, float top, vec2 size, int fontSize);
  Ref<GameObject> list_;
};

}  // namespace bh
