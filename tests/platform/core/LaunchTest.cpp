/*
 * Covers what surrounds a run of the game: command line and settings parsing, scripted input, the
 * input state, the log file and the random generator. Parsers are fed good and bad text and judged
 * by their result and error string. Scripts that parse are handed to an engine and stepped to see
 * their events take effect in time. The Launch tests go through the real entry point, so they
 * check exit codes and the log left in a save folder. Logging settings and the start hook are
 * global, so tests that change them put them back.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CoreTestSupport.h"
#include "platform/core/AppLauncher.h"
#include "platform/core/InputScript.h"
#include "platform/core/LaunchOptions.h"
#include "platform/core/Log.h"

namespace bh::test {
namespace {

TEST(CommandLine, ParsesEveryFlag) {
  std::string err;
  // Values are given both as a separate argument and, for --height=600, after an equals sign; both
  // forms must work.
  auto o = ParseCommandLine({"--scene", "Game", "--device", "mobile", "--language", "Russian", "--headless",
                             "--frames", "600", "--fixed-dt", "0.02", "--seed", "7", "--save-dir", "/tmp/x",
                             "--input-script", "s.txt", "--screenshot", "a.png", "--at-frame", "30", "--width",
                             "800", "--height=600", "--fullscreen", "--set", "ad_fill_rate=0"},
                            err);
  ASSERT_TRUE(o) << err;
  EXPECT_EQ(o->scene, "Game");
  EXPECT_EQ(o->device, "mobile");
  EXPECT_EQ(o->language, "Russian");
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(*o->frames, 600);
  EXPECT_DOUBLE_EQ(*o->fixedDt, 0.02);
  EXPECT_EQ(*o->seed, 7u);
  EXPECT_EQ(o->screenshotFrame, 30);
  EXPECT_EQ(o->height, 600);
  EXPECT_TRUE(o->fullscreen);
  EXPECT_EQ(o->settingOverrides, (std::vector<std::string>{"ad_fill_rate=0"}));
  // Words ahead of the options are collected in order as the command, and options after them are
  // still parsed.
  auto tool = ParseCommandLine({"save", "dump", "--save-dir", "d"}, err);
  ASSERT_TRUE(tool);
  EXPECT_EQ(tool->command, (std::vector<std::string>{"save", "dump"}));
}

TEST(CommandLine, BadInputGivesOneLineErrors) {
  struct Case { std::vector<std::string> args; const char* contains; };
  Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--frames"}, "needs a value"},
      {{"--frames", "ten"}, "bad value for --frames"},
      {{"--frames", "0"}, "bad value"},
      {{"--frames", "-3"}, "bad value"},
      {{"--seconds", "nan"}, "bad value"},
      {{"--fixed-dt", "0"}, "bad value"},
      // A step that is zero as a float would never reach --seconds.
      {{"--fixed-dt", "1e-300", "--seconds", "1"}, "bad value for --fixed-dt"},
      {{"--fixed-dt", "5e-7"}, "bad value"},
      {{"--fixed-dt", "1.5"}, "bad value"},
      {{"--device", "tablet"}, "bad value for --device"},
      {{"--width", "99999999999999999999"}, "bad value"},
      {{"--seed", "1x"}, "bad value"},
      {{"--set", "novalue"}, "bad value"},
      {{"--frames", "5", "--seconds", "2"}, "exclude"},
      {{"--frames", "1\n2"}, "bad value"},
      {{"--bo\ngus"}, "unknown option"},
      {{"--screenshot", "a.png", "--at-frame", "30", "--frames", "10"}, "after the last frame"},
  };
  for (auto& c : cases) {
    std::string err;
    EXPECT_FALSE(ParseCommandLine(c.args, err)) << c.args[0];
    EXPECT_NE(err.find(c.contains), std::string::npos) << err;
    // Some cases carry a newline inside the argument itself. The message must remain a single line
    // even when it quotes such input.
    EXPECT_EQ(err.find('\n'), std::string::npos);
  }
}

TEST(Settings, OverridesKeepTypes) {
  // The key a starts as an integer, so overriding it with 0.25 shows that the old type does not
  // truncate the new value. The url override is split at its first equals sign only, which keeps
  // the x=y at its end, and text that is neither a number nor a boolean stays a string.
  Settings s(nlohmann::json{{"a", 1}, {"name", "x"}});
  EXPECT_TRUE(s.Override("a=0.25"));
  EXPECT_TRUE(s.Override("flag=true"));
  EXPECT_TRUE(s.Override("url=http://127.0.0.1:8000/x=y"));
  EXPECT_DOUBLE_EQ(s.GetNumber("a"), 0.25);
  EXPECT_TRUE(s.GetBool("flag"));
  EXPECT_EQ(s.GetString("url"), "http://127.0.0.1:8000/x=y");
  EXPECT_EQ(s.GetString("missing", "d"), "d");
}

TEST(InputScriptParse, RejectsMalformedLinesWithTheLineNumber) {
  struct Case { const char* text; const char* error; };
  Case cases[] = {{"0 key down Nope", "line 1: unknown key"},
                  {"# c\n\nx key down W", "line 3: expected a delay"},
                  {"0 jump", "unknown event"},
                  {"0 touch down 1 2", "expected: touch"},
                  {"-1 quit", "expected a delay"},
                  {"0 mouse move by 1", "expected: mouse"},
                  // Numbers that would not fit the input state are refused here, not at run time.
                  {"nan quit", "expected a delay"},
                  {"0 mouse move to 1e99 0", "expected: mouse"},
                  {"0 mouse move by inf 0", "expected: mouse"},
                  {"0 mouse down 99999999999999", "expected: mouse"},
                  {"0 mouse down 1.5", "expected: mouse"},
                  {"0 touch down 99999999999 1 2", "expected: touch"},
                  {"0 touch down -2 1 2", "expected: touch"},
                  {"0 touch move 1 1e40 2", "expected: touch"},
                  // Fits a double, not a float: once an uncaught out_of_range at run time.
                  {"0 quit\n0 mouse move by 1e-40 0", "line 2: expected: mouse"},
                  {"0 mouse move to 5 -1e-39", "expected: mouse"},
                  {"0 touch down 1 1e-40 5", "expected: touch"},
                  {"0 touch up 1 5 1e-300", "expected: touch"},
                  {"1e-400 quit", "expected a delay"}};
  for (auto& c : cases) {
    std::string err;
    EXPECT_FALSE(InputScript::Parse(c.text, err)) << c.text;
    EXPECT_NE(err.find(c.error), std::string::npos) << err;
  }
}

TEST_F(EngineTest, InputScriptDrivesTheInputStateOverTime) {
  std::string err;
  // Each delay counts from the event before it, so W goes down at 0.1 s and up at 0.2 s. The
  // remaining events have no delay and follow at once, until wait-scene blocks on a scene that is
  // never loaded.
  auto s = InputScript::Parse(
      "0.1 key down W   # walk\n"
      "0.1 key up W\n"
      "0 mouse move by 10 -4\n"
      "0 touch down 2 100 50\n"
      "0 touch move 2 110 50\n"
      "0 touch up 2 110 50\n"
      "0 tap Nothing Here\n"
      "0 wait-scene Elsewhere\n"
      "0 quit\n",
      err);
  ASSERT_TRUE(s) << err;
  engine->SetInputScript(std::make_unique<InputScript>(std::move(*s)));
  LogCapture cap;
  std::vector<bool> held;
  for (int i = 0; i < 14; ++i) {
    engine->Step(0.02f);
    held.push_back(engine->input().GetKey(Key::W));
  }
  // held[i] is taken after (i + 1) x 0.02 s, so these three are 0.08 s, 0.12 s and 0.24 s. They
  // keep clear of 0.1 s and 0.2 s, where rounding could move the event by a frame.
  EXPECT_FALSE(held[3]);
  EXPECT_TRUE(held[5]);
  EXPECT_FALSE(held[11]);
  // A tap on an element that does not exist is logged and passed over; it does not stop the
  // script.
  EXPECT_TRUE(cap.Contains("no active element \"Nothing Here\""));
  EXPECT_FALSE(engine->quitting()) << "held at wait-scene";
}

TEST_F(EngineTest, InputScriptLoadSceneHoldsUntilTheSceneRuns) {
  std::string err;
  // The scene name runs to the end of the line, so it may contain spaces. The quit is reached only
  // if both loads have been settled, one by success and one by failure.
  auto s = InputScript::Parse("0 load-scene Empty\n0 load-scene No Such Scene\n0 quit\n", err);
  ASSERT_TRUE(s) << err;
  engine->SetInputScript(std::make_unique<InputScript>(std::move(*s)));
  LogCapture cap;
  // The limit of six frames keeps a script that never gets past a load from hanging the test; it
  // then fails on the quitting check below.
  for (int i = 0; i < 6 && !engine->quitting(); ++i) engine->Step(0.02f);
  EXPECT_EQ(engine->sceneName(), "Empty");
  EXPECT_TRUE(cap.Contains("scene \"No Such Scene\" did not load"));
  EXPECT_TRUE(engine->quitting()) << "a scene that cannot load does not hold the script";
}

TEST_F(EngineTest, InputScriptLoopStartsOverOnALaterFrame) {
  std::string err;
  auto s = InputScript::Parse("0 key down W\n0 key up W\n0 loop\n", err);
  ASSERT_TRUE(s) << err;
  engine->SetInputScript(std::make_unique<InputScript>(std::move(*s)));
  // The main check is that Step returns at all, since the script has no delay anywhere to break up
  // its loop.
  for (int i = 0; i < 5; ++i) engine->Step(0.02f);  // a zero-delay loop must not spin inside one frame
  EXPECT_FALSE(engine->quitting());
}

TEST(InputState, TouchPhasesAndMouseAsFinger) {
  Input in;
  in.SetMouseAsTouch(true);
  in.BeginFrame();
  in.MouseMoveTo(vec2(10, 10));
  in.MouseButton(0, true);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(in.taps().size(), 1u) << "one tap, not one for the mouse and one for the finger";
  // A new frame turns Began into Stationary, as the finger has not moved since. The move that
  // follows changes the phase within the same frame, with a delta of 30 - 10 = 20.
  in.BeginFrame();
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);
  in.MouseMoveTo(vec2(30, 10));
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(in.touches()[0].deltaPosition, vec2(20, 0));
  in.TouchDown(5, vec2(500, 100));
  EXPECT_EQ(in.touchCount(), 2) << "a second finger at the same time";
  in.BeginFrame();
  // The release comes after BeginFrame, so Ended stays visible for the rest of this frame. The
  // next BeginFrame drops that touch and leaves only finger 5.
  in.MouseButton(0, false);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
  in.BeginFrame();
  EXPECT_EQ(in.touchCount(), 1);
}

TEST(InputState, LookAxesCountOnlyMotionFedWhileThePointerIsCaptured) {
  Input in;
  in.BeginFrame();
  in.MouseMoveBy(vec2(10, 0));
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0) << "a free pointer aims, it does not look";
  EXPECT_EQ(in.mouseDelta(), vec2(10, 0));
  // A click on a window's close button captures the pointer in the same frame.
  in.SetCursorLocked(true);
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0) << "the travel to the button stays aiming";
  // Ten units of captured motion give an axis value of 1, and -20 gives -2. The 10 units fed
  // before the capture are left out, otherwise Mouse X would read 2.
  in.MouseMoveBy(vec2(10, -20));
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 1);
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse Y"), -2);
  in.MouseMoveTo(vec2(900, 500));
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 1) << "placing the pointer (a scripted click) does not look";
  in.BeginFrame();
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0) << "one frame's motion only";
}

TEST(LogFile, RotatesAtItsCap) {
  auto dir = FreshDir("logrotate");
  Log::SetEchoToStderr(false);
  Log::OpenFile(dir, 4096);
  // Each line is over 34 bytes, so the thousand come to more than 34,000 and the 4096-byte cap is
  // passed many times. Both the current and the rotated file must still fit it.
  for (int i = 0; i < 1000; ++i) Log::Info("a line that is logged every frame " + std::to_string(i));
  // Closed before the sizes are read, so that no buffered text is left out of the measurement.
  Log::CloseFile();
  Log::SetEchoToStderr(true);
  EXPECT_LE(std::filesystem::file_size(dir / "bluehunt.log"), 4096u);
  EXPECT_TRUE(std::filesystem::exists(dir / "bluehunt.log.1"));
  EXPECT_LE(std::filesystem::file_size(dir / "bluehunt.log.1"), 4096u);
}

TEST(InputScriptParse, TinyButNonzeroNumbersAreRefusedAndZeroKept) {
  std::string err;
  // Zero and negative zero are real zeros, not numbers lost to underflow, and 1.5e-30 is still
  // within the normal range of a float. The refused values in the table above, such as 1e-40, lie
  // below that range.
  auto s = InputScript::Parse("0 mouse move by 0 -0\n0 touch down 3 1.5e-30 2", err);
  EXPECT_TRUE(s) << err;
}

// The whole program on hostile command lines: an exit code and a line, never an abort.
class Launch : public ::testing::Test {
 protected:
  // Runs the launcher as a shell would, with the program name first, and returns its exit code.
  // Headless mode and the test's own save folder are added to the caller's arguments.
  int Main(std::vector<std::string> args) {
    args.insert(args.begin(), "bluehunt");
    for (const char* a : {"--headless", "--save-dir"}) args.push_back(a);
    // Has to follow the loop directly, because --save-dir takes the next argument as its value.
    args.push_back(save.string());
    std::vector<char*> argv;
    // The pointers refer into the strings of args, so args must not change between here and the
    // end of the call.
    for (auto& a : args) argv.push_back(a.data());
    int code = AppLauncher::Main(int(argv.size()), argv.data());
    // Releases the log file so that LogText can read all of it and the next test can open its own.
    Log::CloseFile();
    return code;
  }
  // Gives an empty string if the log was never created, so a test that searches for text in it
  // fails instead of crashing.
  std::string LogText() {
    std::ifstream in(save / "bluehunt.log");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // The hook is static and would otherwise still fire in later tests that call Main.
  void TearDown() override { AppLauncher::SetStartHook(nullptr); }
  std::filesystem::path save = FreshDir("launch_save");
};

TEST_F(Launch, AFolderAsInputScriptIsACommandLineError) {
  auto dir = FreshDir("script_dir");
  // The path exists but cannot be read as a script. This must be found while the command line is
  // handled, hence exit code 2 and not the 1 of a scene that fails to load.
  EXPECT_EQ(Main({"--input-script", dir.string(), "--frames", "1"}), 2);
}

TEST_F(Launch, ASceneNameCannotForgeLogLines) {
  EXPECT_EQ(Main({"--scene", "a\nb [error] x\r\x1b[2J", "--frames", "1"}), 1);
  const std::string log = LogText();
  // Looks for the raw newline followed by the fake entry, which would read as a separate log line.
  // The last check wants the same text with its control characters written out as visible escapes.
  EXPECT_EQ(log.find("\nb [error] x"), std::string::npos) << log;
  EXPECT_EQ(log.find('\x1b'), std::string::npos);
  EXPECT_NE(log.find("a\\nb [error] x\\r\\x1b[2J"), std::string::npos) << log;
}

TEST_F(Launch, AnErrorNothingCaughtEndsWithALineAndACode) {
  AppLauncher::SetStartHook([](Engine&) { throw std::runtime_error("broken start"); });
  LogCapture cap;
  // The hook throws out of the start phase. The exception has to end inside Main and become an
  // exit code, or it would leave the call and this check would never be made.
  EXPECT_EQ(Main({"--scene", "Empty", "--frames", "1"}), AppLauncher::kUncaughtExit);
  EXPECT_TRUE(cap.Contains("Uncaught error: broken start"));
}

TEST(LogFile, EscapesControlCharacters) {
  struct Case { std::string in, out; };
  // The string with a null byte is built with an explicit length, since the literal alone would
  // end at the null. The Cyrillic case shows that bytes of multi-byte text are left as they are,
  // while 0x7f is escaped although it lies above the printable range.
  const Case cases[] = {{"plain", "plain"}, {"a\nb", "a\\nb"}, {"t\tr\r", "t\\tr\\r"},
                        {std::string("n\0u", 3), "n\\x00u"}, {"\x7f\x1b", "\\x7f\\x1b"},
                        {"Привет", "Привет"}};
  for (const auto& c : cases) EXPECT_EQ(Log::Escape(c.in), c.out) << c.in;
}

TEST(LogFile, AFailedRotationKeepsTheOldLines) {
  auto dir = FreshDir("logrotate_fail");
  // A non-empty folder where the rotated file would go: the rename fails.
  std::filesystem::create_directories(dir / "bluehunt.log.1" / "x");
  Log::SetEchoToStderr(false);
  Log::OpenFile(dir, 4096);
  Log::Info("the first line");
  // These lines come to about 7,000 bytes, so a rotation falls due along the way. As it cannot be
  // done, the log must go on growing past its cap: both the first line and number 199 have to be
  // in it.
  for (int i = 0; i < 200; ++i) Log::Info("a line that is logged every frame " + std::to_string(i));
  Log::CloseFile();
  Log::SetEchoToStderr(true);
  std::ifstream in(dir / "bluehunt.log");
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_NE(ss.str().find("the first line"), std::string::npos);
  EXPECT_NE(ss.str().find("every frame 199"), std::string::npos);
}

TEST(LogFile, AFileThatCannotBeOpenedIsReportedOnce) {
  auto dir = FreshDir("log_unopenable");
  std::filesystem::create_directories(dir / "bluehunt.log");  // a folder in its place
  // Capturing starts before OpenFile so that the message is caught whether it comes from opening
  // or from the first write.
  testing::internal::CaptureStderr();
  Log::OpenFile(dir, 4096);
  for (int i = 0; i < 50; ++i) Log::Info("line " + std::to_string(i));
  Log::CloseFile();
  const std::string err = testing::internal::GetCapturedStderr();
  std::size_t n = 0;
  // Steps past each match by one character to count them all; the 50 lines logged afterwards must
  // not repeat the message.
  for (auto at = err.find("cannot open log file"); at != std::string::npos; at = err.find("cannot open log file", at + 1))
    ++n;
  EXPECT_EQ(n, 1u) << err;
}

TEST(RandomGen, SeedRepeatsAndRangesHold) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) {
    // Both generators are drawn from once per round, which keeps them in step. The integer range
    // leaves out its upper end, so the results are 0, 1 or 2.
    int x = a.Range(0, 3);
    EXPECT_EQ(x, b.Range(0, 3));
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 3);
  }
  // An empty range has no value to pick and gives back its lower bound.
  EXPECT_EQ(a.Range(5, 5), 5);
  float f = a.Range(-1.0f, 1.0f);
  EXPECT_GE(f, -1.0f);
  EXPECT_LE(f, 1.0f);
}

}  // namespace
}  // namespace bh::test
