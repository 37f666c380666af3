/*
 * Shows how many thieves are caught and loads the win scene when all are. Start subscribes
 * SetObject to the change event, but counting_ holds it back until FirstCount sees no bots
 * pending. From then on each event recounts the whole list, so no running total can drift.
 */
#include "flow/CountOfBots.h"

#include "flow/ImMonsterBotsC.h"
#include "flow/LoadZarvoImMonster.h"
#include "flow/MonsterPanel.h"
#include "platform/core/ComponentRegistry.h"
#include "state/EventManager.h"
#include "state/SceneChange.h"
#include "text/Translate.h"

BH_COMPONENT(CountOfBots) {
  r.Field("_textTitle", &CountOfBots::_textTitle).Field("_textCount", &CountOfBots::_textCount);
}

void CountOfBots::Start() {
  MonsterPanel::AttachToCanvas(*this);
  if (bh::Text* title = _textTitle.Get()) {
    const std::string* caught = Translate::_Find(kTextCaught);
    title->text = (caught ? *caught : std::string()) + ":";
  }
  EventManager::StartListening(ImMonsterBotsC::kChangeEvent, this, &CountOfBots::SetObject);
  StartCoroutine(FirstCount());
}

// The thieves register a second after they appear, as the panel does; the
// first count waits for all of them so that a full level is never won at 0 of 0.
bh::Coroutine CountOfBots::FirstCount() {
  co_await bh::WaitUntil([] { return ImMonsterBotsC::_Pending <= 0; });
  counting_ = true;
  SetObject();
}

void CountOfBots::SetObject(const std::any&) {
  if (!counting_) return;
  int caught = 0;
  for (const bh::Ref<bh::GameObject>& bot : LoadZarvoImMonster::_Bots) {
    const bh::GameObject* b = bot.Get();
    // A bot whose object is gone counts as caught, like one switched off: of 5 entries, one gone
    // and two inactive give "3/5".
    if (!b || !b->activeSelf()) ++caught;
  }
  int total = static_cast<int>(LoadZarvoImMonster::_Bots.size());
  if (bh::Text* count = _textCount.Get()) count->text = std::to_string(caught) + "/" + std::to_string(total);
  // Further events may find the count still full; _State lets only the first one load the scene.
  if (caught == total && _State == kCounting) {
    _State = kWinning;
    _LoadScene(kWinScene);
  }
}

void CountOfBots::_LoadScene(const std::string& name) {
  SceneChange::_LoadScene(*this, name, SceneChange::EmptyBackpackFirst());
}
