/*
 * Feeds JSON scenes and templates from a scratch folder to the engine and checks the objects,
 * fields and references that come out, or the log line when content is refused. ContentProbe is
 * the component the content names: its registered fields cover the value kinds under test, and its
 * methods are targets for bindings. The Content fixture writes the files first and then opens an
 * engine on that folder, and tests add further files as they need them. A bad file or value must
 * cost no more than itself, so many tests also check what still loads.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/MethodBinding.h"
#include "platform/core/Prefab.h"

namespace bh {

// Content-visible test types live outside the anonymous namespace so the
// registration macros can name them.
struct ContentProbe : Component {
  // The defaults matter: a field whose content value is refused keeps them, and the bad-field test
  // expects count to be 0 afterwards.
  int count = 0;
  float speed = 1;
  std::string label;
  vec3 offset{0};
  vec4 colour{1};
  bool flag = false;
  std::vector<int> list;
  // These references differ in what they end up holding: an object, a component, or the Transform
  // of an object that is named by the object's own id.
  Ref<GameObject> target;
  Ref<ContentProbe> peer;
  Ref<Transform> anchor;
  std::vector<MethodBinding> onClick;
  int clicks = 0;
  int lastArg = 0;
  void Click() { ++clicks; }
  void ClickWith(int v) { lastArg = v; }
  // Shared by all probes and never reset by the fixture, so a test has to set it to 0 before it
  // counts.
  static inline int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};

BH_COMPONENT(ContentProbe) {
  // The strings are the keys content uses; a key that is not registered here is reported as an
  // unknown field.
  r.Field("count", &ContentProbe::count)
      .Field("speed", &ContentProbe::speed)
      .Field("label", &ContentProbe::label)
      .Field("offset", &ContentProbe::offset)
      .Field("colour", &ContentProbe::colour)
      .Field("flag", &ContentProbe::flag)
      .Field("list", &ContentProbe::list)
      .Field("target", &ContentProbe::target)
      .Field("peer", &ContentProbe::peer)
      .Field("anchor", &ContentProbe::anchor)
      .Field("onClick", &ContentProbe::onClick);
}
// Makes the method available to bindings in content under the name "ContentProbe.Click".
BH_METHOD(ContentProbe, Click);
BH_METHOD(ContentProbe, ClickWith);

namespace test {
namespace {

// The probe on the crate refers to "lid" and "lidObj", which come later in the text, so references
// can be resolved only once the whole tree is built.
const char* kTemplate = R"({
  "name": "Crate", "tag": "Item", "position": [1, 2, 3],
  "components": [{"type": "ContentProbe", "id": "p", "fields": {"count": 3, "label": "crate",
      "peer": {"ref": "lid"}, "anchor": {"ref": "lidObj"}}}],
  "children": [{"id": "lidObj", "name": "Lid", "components": [{"type": "ContentProbe", "id": "lid"}]}]
})";

// Object A points forward to B in the same way. The third object takes its content from the
// template and overrides the name and the position.
const char* kScene = R"({
  "settings": {"fog": {"start": 5}},
  "objects": [
    {"id": "a", "name": "A", "layer": "Ignore Raycast", "rotation": [0, 90, 0],
     "components": [{"type": "ContentProbe", "id": "pa", "fields": {
        "speed": 2.5, "offset": [1, 2, 3], "colour": "#ff000080", "flag": true, "list": [1, 2],
        "target": {"ref": "b"},
        "onClick": [{"target": {"ref": "b"}, "method": "ContentProbe.Click"},
                    {"target": {"ref": "b"}, "method": "ContentProbe.ClickWith", "arg": 7}]}}]},
    {"id": "b", "name": "B", "active": true, "components": [{"type": "ContentProbe"}],
     "children": [{"name": "Hidden", "active": false}]},
    {"name": "FromTemplate", "prefab": "Items/Crate", "position": [0, 0, 9]}
  ]})";

class Content : public ::testing::Test {
 protected:
  void SetUp() override {
    res.Write("Items/Crate.prefab.json", kTemplate);
    res.Write("scenes/Test.scene.json", kScene);
    res.Write("scenes/Other.scene.json", R"({"objects": [{"name": "Lonely"}]})");
    // Cut off in the middle of an object, so the parser must reject it.
    res.Write("scenes/Broken.scene.json", R"({"objects": [ {"name": "x", )");
    res.Write("scenes/BadFields.scene.json", R"({"objects": [
      {"name": "x", "components": [{"type": "NoSuchType"},
        {"type": "ContentProbe", "fields": {"count": "three", "nope": 1, "speed": 4}}]}]})");
    // b is written before a, and c has another extension, so the listing test sees both sorting
    // and filtering at work.
    res.Write("notes/b.txt", "b");
    res.Write("notes/a.txt", "a");
    res.Write("notes/c.md", "c");
    engine = MakeEngineAt(res.dir(), "content");
  }
  // Declared before the engine: members are destroyed in reverse order, so the engine goes while
  // its folder still exists.
  ScratchResources res{"content"};
  std::unique_ptr<Engine> engine;
};

TEST_F(Content, SceneBuildsObjectsFieldsAndReferences) {
  ASSERT_TRUE(engine->LoadSceneNow("Test"));
  GameObject* a = engine->Find("A");
  GameObject* b = engine->Find("B");
  ASSERT_TRUE(a && b);
  auto* p = a->GetComponent<ContentProbe>();
  EXPECT_EQ(a->layer(), Layers::IgnoreRaycast);
  EXPECT_NEAR(a->transform()->eulerAngles().y, 90, 1e-3);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->offset, vec3(1, 2, 3));
  // The last two hex digits are the alpha value: 0x80 is 128 of 255.
  EXPECT_NEAR(p->colour.a, 128 / 255.0f, 1e-6);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->list, (std::vector<int>{1, 2}));
  EXPECT_EQ(p->target.Get(), b);
  ASSERT_EQ(p->onClick.size(), 2u);
  // The bindings run in their listed order; the first takes no argument and the second passes the
  // 7 from the content.
  for (auto& binding : p->onClick) binding.Invoke();
  EXPECT_EQ(b->GetComponent<ContentProbe>()->clicks, 1);
  EXPECT_EQ(b->GetComponent<ContentProbe>()->lastArg, 7);
  // Hidden was built but is inactive, and Find() does not return inactive objects.
  EXPECT_EQ(engine->Find("Hidden"), nullptr);
  EXPECT_EQ(engine->sceneSettings()["fog"]["start"], 5);
}

TEST_F(Content, NestedTemplateKeepsItsOwnIdsAndTakesOverrides) {
  ASSERT_TRUE(engine->LoadSceneNow("Test"));
  GameObject* t = engine->Find("FromTemplate");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->tag(), "Item");
  // The scene's position replaces the template's (1, 2, 3), while the tag, which the scene does
  // not mention, comes from the template.
  EXPECT_EQ(t->transform()->position(), vec3(0, 0, 9));
  auto* p = t->GetComponent<ContentProbe>();
  ASSERT_TRUE(p->peer);
  EXPECT_EQ(p->peer->gameObject()->name(), "Lid");
  EXPECT_EQ(p->anchor.Get(), p->peer->transform());
}

TEST_F(Content, TemplateInstantiatedTwiceGivesIndependentObjects) {
  GameObject* x = engine->Instantiate("Items/Crate", vec3(5, 0, 0));
  GameObject* y = engine->Instantiate("Items/Crate", vec3(-5, 0, 0), EulerDeg(0, 45, 0));
  ASSERT_TRUE(x && y);
  EXPECT_NE(x, y);
  auto* px = x->GetComponent<ContentProbe>();
  auto* py = y->GetComponent<ContentProbe>();
  // A change in one copy must not reach the other; 3 is the value from the template.
  px->count = 99;
  EXPECT_EQ(py->count, 3);
  // Each copy's reference leads to its own lid, not to the lid of the copy built first.
  EXPECT_EQ(px->peer->gameObject()->transform()->parent(), x->transform());
  EXPECT_EQ(py->peer->gameObject()->transform()->parent(), y->transform());
  EXPECT_EQ(x->transform()->position(), vec3(5, 0, 0));
  EXPECT_NEAR(y->transform()->eulerAngles().y, 45, 1e-3);
  GameObject* parent = engine->CreateGameObject("parent");
  parent->transform()->SetPosition(vec3(0, 10, 0));
  // Without a position or rotation the template's own pose applies, relative to the parent: (1, 2,
  // 3) under a parent at (0, 10, 0) gives (1, 12, 3).
  GameObject* z = engine->Instantiate("Items/Crate", std::nullopt, std::nullopt, parent->transform());
  EXPECT_EQ(z->transform()->position(), vec3(1, 12, 3)) << "the template's pose is local to the parent";
}

TEST_F(Content, SceneChangeDropsEveryObjectAndRunsOnDestroy) {
  ASSERT_TRUE(engine->LoadSceneNow("Test"));
  engine->Step(0.02f);
  // A Ref turns false once its object is gone, so it can be tested after the change where a raw
  // pointer could not.
  Ref<GameObject> a(engine->Find("A"));
  ContentProbe::destroyed = 0;
  // LoadScene only records the request, unlike LoadSceneNow, which switches within the call.
  engine->LoadScene("Other");
  EXPECT_EQ(engine->sceneName(), "Test") << "takes effect at the end of the frame";
  engine->Step(0.02f);
  EXPECT_EQ(engine->sceneName(), "Other");
  EXPECT_FALSE(a);
  EXPECT_EQ(ContentProbe::destroyed, 4);  // A, B, the crate and its lid
  EXPECT_EQ(engine->objects().size(), 1u);
  EXPECT_NE(engine->Find("Lonely"), nullptr);
}

TEST_F(Content, MalformedSceneIsLoggedAndTheCurrentSceneStays) {
  ASSERT_TRUE(engine->LoadSceneNow("Other"));
  LogCapture cap;
  EXPECT_FALSE(engine->LoadSceneNow("Broken"));
  EXPECT_TRUE(cap.Contains("malformed JSON"));
  EXPECT_TRUE(cap.Contains("Scene \"Broken\" cannot be loaded"));
  EXPECT_EQ(engine->sceneName(), "Other");
  // The old objects survive, so the new file has to be parsed before the current scene is taken
  // down.
  EXPECT_NE(engine->Find("Lonely"), nullptr);
}

TEST_F(Content, BadComponentsAndFieldsAreSkippedWithALine) {
  LogCapture cap;
  ASSERT_TRUE(engine->LoadSceneNow("BadFields"));
  EXPECT_TRUE(cap.Contains("unknown component type \"NoSuchType\""));
  EXPECT_TRUE(cap.Contains("field \"count\" of ContentProbe"));
  EXPECT_TRUE(cap.Contains("unknown field \"nope\""));
  // The unknown type is skipped alone: the probe after it on the same object is still built.
  auto* p = engine->Find("x")->GetComponent<ContentProbe>();
  EXPECT_EQ(p->count, 0);
  EXPECT_FLOAT_EQ(p->speed, 4) << "the good fields still load";
}

TEST_F(Content, PathChecksRefuseAnythingOutsideResources) {
  // The file really exists beside the resource folder, so a null result below comes from the
  // refusal and not from an absent file.
  res.Write("../outside.prefab.json", kTemplate);
  struct Case { const char* path; bool ok; };
  Case cases[] = {{"Items/Crate", true},       {"../outside", false},      {"Items/../../outside", false},
                  {"/etc/passwd", false},      {"Items\\Crate", false},    {"", false},
                  {"~/x", false},              {"C:/x", false},            {"Items/./Crate", true}};
  for (auto& c : cases) EXPECT_EQ(Resources::IsSafePath(c.path), c.ok) << c.path;
  // The length is given so that the string keeps its embedded zero byte: 8 + 1 + 3 = 12
  // characters. Without it the path would end at "Items/Cr" and look harmless.
  EXPECT_FALSE(Resources::IsSafePath(std::string("Items/Cr\0ate", 12)));
  LogCapture cap;
  EXPECT_EQ(engine->resources().Load<Prefab>("../outside"), nullptr);
  // Asked for twice on purpose, since the log may carry only one line for the same path.
  EXPECT_EQ(engine->resources().Load<Prefab>("../outside"), nullptr);
  EXPECT_EQ(cap.Count("Missing resource \"../outside\""), 1) << "logged once";
  // The text of this path contains nothing suspicious, so IsSafePath cannot catch it; Resolve()
  // has to look at where the link leads.
  std::filesystem::create_symlink("/etc", res.dir() / "etc_link");
  EXPECT_FALSE(engine->resources().Resolve("etc_link/passwd").has_value()) << "links out are refused too";
  // 400 characters exceed the file name limit of common file systems. The error from the lookup
  // must become a plain "not there", not an exception.
  const std::string tooLong(400, 'a');
  EXPECT_EQ(engine->resources().Load<Prefab>(tooLong), nullptr) << "a name the file system refuses is missing";
  EXPECT_FALSE(engine->resources().Exists(tooLong + "/x"));
}

TEST_F(Content, AsyncLoadCompletesOnALaterFrame) {
  auto req = engine->resources().LoadAsync<Prefab>("Items/Crate");
  bool called = false;
  req->OnDone([&](std::shared_ptr<Prefab> p) { called = p != nullptr; });
  EXPECT_FALSE(req->isDone);
  engine->Step(0.02f);
  EXPECT_TRUE(req->isDone);
  EXPECT_TRUE(called);
  auto missing = engine->resources().LoadAsync<Prefab>("Items/None");
  engine->Step(0.02f);
  // A failed load still completes, with a null asset, so code waiting on isDone does not wait
  // forever.
  EXPECT_TRUE(missing->isDone);
  EXPECT_EQ(missing->asset, nullptr);
}

TEST_F(Content, AsyncLoadAskedForDuringAFrameCompletesOnTheNext) {
  struct Asker : Component {
    std::shared_ptr<AsyncLoad<Prefab>> req;
    bool doneInItsFrame = false;
    void Update() override {
      if (req) return;
      req = gameObject()->engine().resources().LoadAsync<Prefab>("Items/Crate");
    }
    // Runs after Update in the same frame, so it would catch a request completed within the frame
    // that made it. In the second frame it sets the flag legitimately, which is why the test reads
    // the flag after the first step only.
    void LateUpdate() override {
      if (req && !doneInItsFrame && req->isDone) doneInItsFrame = true;
    }
  };
  auto* a = engine->CreateGameObject("asker")->AddComponent<Asker>();
  engine->Step(0.02f);
  ASSERT_TRUE(a->req);
  EXPECT_FALSE(a->req->isDone);
  EXPECT_FALSE(a->doneInItsFrame);
  engine->Step(0.02f);
  EXPECT_TRUE(a->req->isDone);
  EXPECT_NE(a->req->asset, nullptr);
}

TEST_F(Content, ThrowingAsyncCallbackIsLoggedAndOthersStillRun) {
  LogCapture cap;
  auto first = engine->resources().LoadAsync<Prefab>("Items/Crate");
  // Throws from the first request, which is completed before the second. The exception has to be
  // caught per callback, or the second would never be called.
  first->OnDone([](std::shared_ptr<Prefab>) { throw std::runtime_error("callback broke"); });
  auto second = engine->resources().LoadAsync<Prefab>("Items/Crate");
  bool called = false;
  second->OnDone([&](std::shared_ptr<Prefab>) { called = true; });
  engine->Step(0.02f);
  EXPECT_TRUE(cap.Contains("callback broke"));
  EXPECT_TRUE(called);
}

TEST_F(Content, SceneWithoutObjectsLoadsEmpty) {
  res.Write("scenes/Bare.scene.json", R"({"settings": {}})");
  ASSERT_TRUE(engine->LoadSceneNow("Bare"));
  EXPECT_TRUE(engine->objects().empty());
}

TEST_F(Content, TemplateThatContainsItselfIsRefusedWithALine) {
  struct Case { const char* file; const char* text; const char* start; };
  // Self contains itself twice, so without a refusal the number of objects would double at each
  // level. Ping and Pong contain each other, which a check of the direct parent alone would miss.
  const Case cases[] = {
      {"Loop/Self.prefab.json", R"({"name": "Self", "children": [{"prefab": "Loop/Self"}, {"prefab": "Loop/Self"}]})",
       "Loop/Self"},
      {"Loop/Ping.prefab.json", R"({"name": "Ping", "children": [{"prefab": "Loop/Pong"}]})", "Loop/Ping"},
  };
  res.Write("Loop/Pong.prefab.json", R"({"name": "Pong", "children": [{"prefab": "Loop/Ping"}]})");
  for (const Case& c : cases) {
    res.Write(c.file, c.text);
    LogCapture cap;
    GameObject* root = engine->Instantiate(c.start);
    ASSERT_NE(root, nullptr) << c.start;
    EXPECT_TRUE(cap.Contains("contains itself")) << c.start;
    // Objects of the earlier case are still in the engine, so the bound covers both cases
    // together.
    EXPECT_LT(engine->objects().size(), 10u) << c.start;
  }
}

TEST_F(Content, FolderListingIsSortedByName) {
  // Names come back without their extension, ready to be passed to a load call.
  EXPECT_EQ(engine->resources().ListFiles("notes", ".txt"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(engine->resources().List<Prefab>("Items"), (std::vector<std::string>{"Crate"}));
  // A folder outside the resources gives an empty list, not an error.
  EXPECT_TRUE(engine->resources().ListFiles("../", ".txt").empty());
}

TEST_F(Content, MissingTemplateGivesNoObject) {
  LogCapture cap;
  EXPECT_EQ(engine->Instantiate("Items/Nothing"), nullptr);
  EXPECT_TRUE(cap.Contains("Items/Nothing"));
}

// Hostile scene files: each is a clear load error naming the file and the place
// inside it; the rest of the scene still loads and nothing throws.
TEST_F(Content, WrongTypesAreLoadErrorsWithTheirPlace) {
  // doc is a std::string because the last case computes its text. error is only a part of the
  // expected line, such as the path to the faulty value.
  struct Case { const char* name; std::string doc; const char* error; };
  const Case cases[] = {
      {"NameNumber", R"({"objects":[{"name":5}]})", "objects[0].name: expected a text"},
      {"TagList", R"({"objects":[{"tag":[]}]})", "objects[0].tag: expected a text"},
      {"TypeNumber", R"({"objects":[{"components":[{"type":7}]}]})", "objects[0].components[0].type: expected a text"},
      {"TypeObject", R"({"objects":[{"components":[{"type":{}}]}]})", "components[0].type: expected a text"},
      {"ComponentId", R"({"objects":[{"components":[{"type":"ContentProbe","id":3}]}]})", "components[0].id"},
      {"Fields", R"({"objects":[{"components":[{"type":"ContentProbe","fields":[]}]}]})", "fields: expected an object"},
      {"Enabled", R"({"objects":[{"components":[{"type":"ContentProbe","enabled":"no"}]}]})", "enabled: expected"},
      {"Active", R"({"objects":[{"active":"yes"}]})", "objects[0].active: expected true or false"},
      {"Children", R"({"objects":[{"children":{"name":"x"}}]})", "objects[0].children: expected a list"},
      {"DeepChild", R"({"objects":[{"children":[{"children":[{"name":1}]}]}]})", "objects[0].children[0].children[0].name"},
      {"Prefab", R"({"objects":[{"prefab":12}]})", "objects[0].prefab: template 12 not found"},
      {"LayerHuge", R"({"objects":[{"layer":1e30}]})", "objects[0].layer: unknown layer"},
      {"LayerNegative", R"({"objects":[{"layer":-1}]})", "unknown layer"},
      {"LayerFraction", R"({"objects":[{"layer":2.5}]})", "unknown layer"},
      {"Position", R"({"objects":[{"position":[1,"a",3]}]})", "objects[0].position: expected numbers"},
      {"PositionHuge", R"({"objects":[{"position":[1e300,0,0]}]})", "out of range"},
      {"IntFieldHuge", R"({"objects":[{"components":[{"type":"ContentProbe","fields":{"count":1e30}}]}]})",
       "field \"count\" of ContentProbe on GameObject: expected an integer"},
      {"IntFieldBig", R"({"objects":[{"components":[{"type":"ContentProbe","fields":{"count":99999999999}}]}]})",
       "integer 99999999999 out of range"},
      {"FloatFieldHuge", R"({"objects":[{"components":[{"type":"ContentProbe","fields":{"speed":1e300}}]}]})",
       "out of range"},
      {"IntListHuge", R"({"objects":[{"components":[{"type":"ContentProbe","fields":{"list":[1,-1e30]}}]}]})",
       "expected an integer"},
      {"DeepChildren", "{\"objects\":[" + [] {
         // Each level opens an object and a list, so 100 nested objects make 200 levels of JSON.
         std::string s;
         // Within the JSON depth bound, beyond the object depth bound.
         for (int i = 0; i < 100; ++i) s += "{\"children\":[";
         for (int i = 0; i < 100; ++i) s += "]}";
         return s;
       }() + "]}", "objects nested deeper than"},
  };
  for (const auto& c : cases) {
    res.Write(std::string("scenes/") + c.name + ".scene.json", c.doc);
    LogCapture cap;
    // Only the absence of an exception is checked here, since a scene with one bad part may still
    // load.
    EXPECT_NO_THROW(engine->LoadSceneNow(c.name)) << c.name;
    EXPECT_TRUE(cap.Contains(std::string("scenes/") + c.name + ": ")) << c.name;
    EXPECT_TRUE(cap.Contains(c.error)) << c.name << " logged: " << (cap.lines().empty() ? "" : cap.lines()[0]);
  }
}

TEST_F(Content, DeeplyNestedJsonIsRefusedWhenRead) {
  // 200,000 nested lists would exhaust the stack of a parser that recurses without a limit, so the
  // depth has to be checked while the text is being read, before any object is built.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  res.Write("scenes/DeepArrays.scene.json", "{\"objects\":[" + deep + "]}");
  res.Write("Items/Deep.prefab.json", "{\"name\":" + deep + "}");
  std::string children;
  // 20,000 objects with a list in each are 40,000 levels of JSON: the same refusal must apply to
  // text that has the shape of a real scene.
  for (int i = 0; i < 20000; ++i) children += "{\"children\":[";
  for (int i = 0; i < 20000; ++i) children += "]}";
  res.Write("scenes/DeepChildren.scene.json", "{\"objects\":[" + children + "]}");
  LogCapture cap;
  EXPECT_FALSE(engine->LoadSceneNow("DeepArrays"));
  EXPECT_EQ(engine->Instantiate("Items/Deep"), nullptr);
  EXPECT_FALSE(engine->LoadSceneNow("DeepChildren"));
  // One line for each of the three files.
  EXPECT_EQ(cap.Count("nested deeper than"), 3);
}

}  // namespace
}  // namespace test
}  // namespace bh
