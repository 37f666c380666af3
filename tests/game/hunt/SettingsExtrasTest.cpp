/*
 * Drives the settings panel through its button handlers and checks that each change reaches the
 * static PlayerSettings, the labels, the audio system and the camera. Values live only in those
 * statics until the panel's close handler writes them under their own keys, and a load puts them
 * back after a range check. Tests read the save through a fresh SaveFile, so they see what was
 * really written. The language tests cover the order of choice: the player's pick first, the
 * device's language when there is none or the name is unknown.
 */
#include "HuntFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/InputScript.h"
#include "platform/render/Camera.h"
#include "platform/storage/SaveFile.h"
#include "platform/ui/Text.h"
#include "state/LoadSaveClass.h"
#include "state/PlayerSettings.h"
#include "state/SPlayerPrefs.h"
#include "text/TextTables.h"
#include "text/TranslateTex.h"

namespace bh::test {
namespace {

class SettingsExtrasTest : public HuntTest {
 protected:
  CanvasSetup* Open() {
    // The Ref goes empty if the panel is destroyed during its first frame, so Open returns null
    // then instead of a dangling pointer.
    Ref<GameObject> g = engine->Instantiate("UI/CanvasSetup");
    Frames(1);
    return g ? g.Get()->GetComponent<CanvasSetup>() : nullptr;
  }
  SaveFile File() const { return SaveFile::FromSettings(engine->settings(), engine->saveDir()); }
  const std::string& Shown(const std::string& name) { return engine->Find(name)->GetComponent<Text>()->text; }
};

TEST_F(SettingsExtrasTest, VolumeStepsReachTheAudioSystemAndStopAtTheEnds) {
  CanvasSetup* s = Open();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Shown("MusicValue"), "100%");
  s->_MusicPlus();
  EXPECT_EQ(PlayerSettings::_MusicVolume, 1.0f) << "no more than full";
  // Each step is a tenth: three down from 1.0 give 0.7. Ten would already silence the effects, so
  // the last two of the twelve presses test the lower stop.
  for (int i = 0; i < 3; ++i) s->_MusicMinus();
  for (int i = 0; i < 12; ++i) s->_EffectsMinus();
  auto* audio = engine->GetSystem<AudioSystem>();
  EXPECT_FLOAT_EQ(audio->VolumeOf(true), 0.7f);
  EXPECT_FLOAT_EQ(audio->VolumeOf(false), 0.0f) << "no less than silent";
  EXPECT_EQ(Shown("MusicValue"), "70%");
  EXPECT_EQ(Shown("EffectsValue"), "0%");
}

TEST_F(SettingsExtrasTest, InvertedLookTurnsTheMouseUpIntoLookingDown) {
  StaticS::_Device = "desktop";
  World();
  engine->Instantiate("Engine/LoadWorld/CanvasControll");
  FPSController* p = Player(vec3(0));
  ASSERT_TRUE(engine->input().cursorLocked());
  // Both settings change after the player and controls exist, so this also proves that they are
  // read while the game runs and not just at start.
  PlayerSettings::_InvertLook = 1;
  PlayerSettings::_FieldOfView = 80;
  std::string err;
  auto script = InputScript::Parse("0 mouse move by 0 10\n", err);
  engine->SetInputScript(std::make_unique<InputScript>(std::move(*script)));
  Frames(1);
  // Ten units of upward mouse movement turn the view by 3; the minus sign is the inversion.
  EXPECT_FLOAT_EQ(p->camRotationY, -3.0f);
  EXPECT_FLOAT_EQ(p->_cameraR.Get()->fieldOfView, 80.0f);
}

TEST_F(SettingsExtrasTest, FieldOfViewStaysWithinItsRange) {
  CanvasSetup* s = Open();
  for (int i = 0; i < 20; ++i) s->_FovPlus();
  EXPECT_EQ(PlayerSettings::_FieldOfView, PlayerSettings::kFovMax);
  // More presses than on the way up, because this run starts at the maximum and has to cross the
  // whole range down to 45.
  for (int i = 0; i < 30; ++i) s->_FovMinus();
  EXPECT_EQ(PlayerSettings::_FieldOfView, PlayerSettings::kFovMin);
  EXPECT_EQ(Shown("FovValue"), "45");
}

TEST_F(SettingsExtrasTest, SavedUnderTheirOwnKeysOnCloseAndReadBackChecked) {
  CanvasSetup* s = Open();
  s->_MusicMinus();
  s->_ChangeInvert();
  EXPECT_FALSE(File().exists()) << "changing a value saves nothing yet";
  s->_Close();
  EXPECT_FLOAT_EQ(File().LoadFloat("_Setup_Music", 0).value, 0.9f);
  EXPECT_EQ(File().LoadInt("_Setup_InvertLook", 0).value, 1);
  // Sensitivity was not touched here, yet closing writes it. The fallback of 0 tells a saved 1.0
  // from a missing key.
  EXPECT_FLOAT_EQ(File().LoadFloat("_Setup_Sensitivity", 0).value, 1.0f) << "the written record is saved too";

  File().SaveFloat("_Setup_FieldOfView", 500.0f);  // out of range in the file
  File().SaveFloat("_Setup_Effects", 0.3f);
  // Cleared in memory so that the 1 expected below can come only from the file.
  PlayerSettings::_InvertLook = 0;
  LoadSaveClass::_LoadData();
  EXPECT_EQ(PlayerSettings::_FieldOfView, 60.0f);
  EXPECT_FLOAT_EQ(PlayerSettings::_EffectsVolume, 0.3f);
  EXPECT_EQ(PlayerSettings::_InvertLook, 1);
  EXPECT_FLOAT_EQ(engine->GetSystem<AudioSystem>()->VolumeOf(false), 0.3f) << "applied on load";
}

TEST_F(SettingsExtrasTest, LabelsComeInTheResolvedLanguage) {
  StaticS::_Language = "Russian";
  Open();
  EXPECT_EQ(Shown("MusicLabel"), "Музыка");
  EXPECT_EQ(Shown("InvertLabel"), "Инверсия обзора");
}

}  // namespace
}  // namespace bh::test

namespace bh::test {
namespace {

TEST_F(SettingsExtrasTest, ChosenLanguageOverridesTheDeviceAndIsSavedApart) {
  StaticS::_Language = "Russian";  // the device's
  TranslateTex::InitializationRun();
  CanvasSetup* s = Open();
  EXPECT_EQ(Shown("LanguageValue"), "Как в системе");
  s->_ChangeLanguage();  // English
  s->_ChangeLanguage();  // German
  EXPECT_EQ(TextTables::ResolveLanguage(), "German");
  EXPECT_EQ(Shown("MusicLabel"), "Musik") << "the open panel follows at once";
  EXPECT_EQ(Shown("SetupTitle"), "Einstellungen");
  s->_Close();
  EXPECT_EQ(File().LoadText("_Setup_Language").value, "German");
  PlayerSettings::_Language = "Klingon";  // a name no table holds follows the device
  EXPECT_EQ(TextTables::ResolveLanguage(), "Russian");
  // The first press leaves the unknown name for the device's choice, the second gives English, the
  // third German, and the eleventh lands on Arabic.
  for (int i = 0; i < 11; ++i) s->_ChangeLanguage();
  EXPECT_EQ(PlayerSettings::_Language, "Arabic") << "an unknown name steps to the first choice, the device's";
}

}  // namespace
}  // namespace bh::test
