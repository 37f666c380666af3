/*
 * Gathers the children that take part, lets the subclass place them in the padded content box,
 * then aligns the block as a whole and writes the result into each child.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/ui/RectTransform.h"

namespace bh {

void LayoutGroup::Arrange() {
  auto* self = GetComponent<RectTransform>();
  if (!self) return;
  std::vector<RectTransform*> children;
  for (Transform* c : transform()->children()) {
    GameObject* g = c->gameObject();
    // Inactive or dying children are left out, so they leave no gap.
    if (!g->activeSelf() || g->IsDestroying()) continue;
    if (auto* rt = g->GetComponent<RectTransform>()) children.push_back(rt);
  }
  vec2 content = self->rect().size() - vec2(padding.x + padding.y, padding.z + padding.w);
  std::vector<vec2> offsets(children.size()), sizes(children.size());
  vec2 block = Place(children, content, offsets, sizes);
  // The whole block moves inside the content box by the child alignment.
  vec2 free = glm::max(content - block, vec2(0));
  // A block larger than the content has no free space, so it stays at the top left and overflows.
  vec2 shift(free.x * float(static_cast<int>(HorizontalOf(childAlignment))) * 0.5f, free.y * VerticalOf(childAlignment));
  for (std::size_t i = 0; i < children.size(); ++i) {
    vec2 o = offsets[i] + shift + vec2(padding.x, padding.z);
    // Offsets run downwards but anchored positions run up, hence the negated y.
    children[i]->SetAnchoredBox(vec2(0, 1), vec2(0, 1), vec2(o.x, -o.y), sizes[i]);
  }
}

}  // namespace bh
