/*
 * Asks for consent to tailored ads and keeps the answer as an integer in the player preferences.
 * Start reads it back: -1 means no answer yet, while another value moves on to the main menu. Both
 * answer buttons end in Answer, which stores the choice and loads that same scene.
 */
#include "flow/Policy.h"

#include "state/SceneChange.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/MethodBinding.h"
#include "platform/core/Engine.h"
#include "platform/web/AppInfo.h"
#include "platform/web/WebSystem.h"
#include "state/Personal.h"
#include "state/SPlayerPrefs.h"

BH_COMPONENT(Policy) {
  r.Field("_Title", &Policy::_Title)
      .Field("_Desc", &Policy::_Desc)
      .Field("_Link", &Policy::_Link)
      .Field("_PanelAndroid", &Policy::_PanelAndroid)
      .Field("_PanelWebGL", &Policy::_PanelWebGL);
}
BH_METHOD(Policy, _ClickYes);
BH_METHOD(Policy, _ClickNo);
BH_METHOD(Policy, _LinkToWeb);

void Policy::Start() {
  if (bh::GameObject* p = _PanelAndroid.Get()) p->SetActive(true);
  if (bh::GameObject* p = _PanelWebGL.Get()) p->SetActive(false);
  // The preferences are bound to this engine before the first read.
  SPlayerPrefs::Bind(engine());
  _Policy = SPlayerPrefs::GetInt(kKey, -1);
  if (_Policy != -1) _LoadScene("Main");
  FillTexts();
}

void Policy::FillTexts() {
  const std::string title = bh::AppInfo(engine().settings()).productName();
  if (bh::Text* t = _Title.Get()) t->text = "Data protection in the game \"" + title + "\"";
  if (bh::Text* t = _Desc.Get()) t->text = "Can we continue to use your data to tailor ads for you?";
  if (bh::Text* t = _Link.Get())
    t->text = "Link to detailed information about data collection and information storage in the game \"" + title +
              "\"";
}

void Policy::Answer(int32_t value) {
  _Policy = value;
  SPlayerPrefs::SetInt(kKey, value);
  _LoadScene("Main");
}

// Yes is stored as 0 and No as 1, so a check for consent has to compare with 0 instead of testing
// for non-zero.
void Policy::_ClickYes() { Answer(0); }

void Policy::_ClickNo() { Answer(1); }

void Policy::_LinkToWeb() {
  // Setup runs first because the policy link is read from Personal right after it.
  Personal::_Setup(engine().settings());
  bh::OpenUrl(engine(), Personal::_linkPolicy);
}

void Policy::_LoadScene(const std::string& name) { SceneChange::_LoadScene(*this, name); }
