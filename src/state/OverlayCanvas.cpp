#include "state/OverlayCanvas.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

bh::GameObject* OverlayCanvas::Create(const std::string& name, const std::string& text) {
  bh::Engine* engine = bh::Engine::Current();
  if (!engine) {
    bh::Log::Error("No engine for the overlay " + name);
    return nullptr;
  }
  bh::GameObject* root = engine->CreateGameObject(name);
  root->SetLayer(bh::Layers::UI);
  // The canvas brings its own scaler settings and raycaster; the black image
  // is a raycast target over the whole screen, so it takes every tap.
  root->AddComponent<bh::Canvas>()->sortingOrder = kSortingOrder;
  root->AddComponent<bh::Image>()->color = bh::vec4(0, 0, 0, 1);

  bh::GameObject* child = engine->CreateGameObject("Text", root->transform());
  child->SetLayer(bh::Layers::UI);
  child->AddComponent<bh::RectTransform>()->Stretch();
  auto* label = child->AddComponent<bh::Text>();
  label->text = text;
  label->font = kFont;
  label->fontSize = kFontSize;
  label->alignment = bh::TextAnchor::MiddleCenter;
  label->wrap = false;
  label->raycastTarget = false;
  return root;
}
