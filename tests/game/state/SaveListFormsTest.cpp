// The saved text forms of the skin, inventory and task lists.
#include <gtest/gtest.h>

#include "state/SaveListForms.h"

namespace {

// A saved text and the path and unlock pairs it should load as, in order.
struct SkinCase {
  const char* stored;
  std::vector<std::pair<std::string, bool>> loaded;
};

// Pieces end with a semicolon and split at colons. A text without any semicolon loads nothing, a
// piece without a flag is skipped, and fields after the second are ignored. The flag may be in any
// case, and repeated skins are kept as they are.
TEST(SaveListForms, SkinTextsLoadAsListed) {
  const SkinCase cases[] = {
      {"Skins/Players/0:True;Skins/Players/2:False;", {{"Skins/Players/0", true}, {"Skins/Players/2", false}}},
      {"Skins/Players/2:True;", {{"Skins/Players/2", true}}},
      {"Skins/Players/0:false;", {{"Skins/Players/0", false}}},
      {"Skins/Players/1:TRUE:extra;", {{"Skins/Players/1", true}}},
      {"Skins/Players/1:True", {}},  // no separator: one piece, nothing loads
      {"lonely;Skins/Players/1:True;", {{"Skins/Players/1", true}}},
      {"", {}},
      {"Skins/Players/1:True;Skins/Players/1:True;", {{"Skins/Players/1", true}, {"Skins/Players/1", true}}},
  };
  for (const auto& c : cases) {
    auto list = SaveListForms::ReadSkins(c.stored);
    // Must stop the test on a mismatch, since the loop below indexes both lists with the same i.
    ASSERT_EQ(list.size(), c.loaded.size()) << c.stored;
    for (std::size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(list[i]._PrefabMaterialPath, c.loaded[i].first) << c.stored;
      EXPECT_EQ(list[i].stateUnlock, c.loaded[i].second) << c.stored;
    }
  }
}

// Every piece, the last one included, ends with a semicolon, because the reader needs it. A task
// is written as id, stars and completed, so 3, 2 and true become 3:2:True; and an empty list
// becomes an empty text.
TEST(SaveListForms, ListsWriteTheExactForms) {
  EXPECT_EQ(SaveListForms::WriteSkins({{"Skins/Players/0", true}, {"Skins/Players/2", false}}),
            "Skins/Players/0:True;Skins/Players/2:False;");
  EXPECT_EQ(SaveListForms::WriteBackPack({{"ammo_pistols", 12}, {"axe", 1}}), "ammo_pistols:12;axe:1;");
  Tasks t;
  t._IDtask = 3;
  t._Stars = 2;
  t._Completed = true;
  EXPECT_EQ(SaveListForms::WriteTasks({t}), "3:2:True;");
  EXPECT_EQ(SaveListForms::WriteSkins({}), "");
  EXPECT_EQ(SaveListForms::WriteBackPack({}), "");
  EXPECT_EQ(SaveListForms::WriteTasks({}), "");
}

// Zero, negative and largest counts come back unchanged.
TEST(SaveListForms, TextsRoundTrip) {
  for (const char* text : {"ammo_pistols:12;axe:1;", "axe:0;", "ammo_pistols:-3;axe:2147483647;", ""})
    EXPECT_EQ(SaveListForms::WriteBackPack(SaveListForms::ReadBackPack(text)), text);
  for (const char* text : {"Skins/Players/0:True;Skins/Players/2:False;", "Skins/Players/5:True;", ""})
    EXPECT_EQ(SaveListForms::WriteSkins(SaveListForms::ReadSkins(text)), text);
  std::vector<Tasks> tasks(2);
  tasks[0]._IDtask = 3;
  tasks[1]._IDtask = 7;
  // Pieces are matched to tasks by id, not by position. Writing follows the order of the vector,
  // so the text that began with 7 comes back with 3 first.
  SaveListForms::ReadTasks("7:1:False;3:2:True;", tasks);
  EXPECT_EQ(SaveListForms::WriteTasks(tasks), "3:2:True;7:1:False;");
}

// The task list must exist before its saved state is read: a piece with an unknown id is dropped,
// never added. A piece with too few fields or a bad number leaves the task untouched, and later
// pieces still apply.
TEST(SaveListForms, TaskPiecesOnlyUpdateExistingTasks) {
  std::vector<Tasks> none;
  SaveListForms::ReadTasks("3:2:True;", none);
  EXPECT_TRUE(none.empty());
  std::vector<Tasks> one(1);
  one[0]._IDtask = 5;
  SaveListForms::ReadTasks("5:3;", one);  // two fields: ignored
  EXPECT_EQ(one[0]._Stars, 0);
  SaveListForms::ReadTasks("5:x:True;5:4:True;", one);  // the bad piece is skipped
  EXPECT_EQ(one[0]._Stars, 4);
  EXPECT_TRUE(one[0]._Completed);
}

// The whole text must be one number, with blanks around it and one sign allowed. 2147483648 is one
// above the int32 range and gives no value, while -2147483648 just fits. Flags accept only true
// and false, in any case, so 1 and yes are refused.
TEST(SaveListForms, NumbersAndFlagsReadStrictly) {
  struct IntCase {
    const char* text;
    std::optional<int32_t> value;
  } ints[] = {{"12", 12},          {" 7 ", 7},           {"-4", -4},        {"+9", 9},     {"", std::nullopt},
              {"1.5", std::nullopt}, {"12a", std::nullopt}, {"2147483648", std::nullopt}, {"-2147483648", INT32_MIN},
              {"+-1", std::nullopt}};
  for (const auto& c : ints) EXPECT_EQ(SaveListForms::ParseInt(c.text), c.value) << c.text;
  struct FlagCase {
    const char* text;
    std::optional<bool> value;
  } flags[] = {{"True", true}, {"false", false}, {"tRuE", true}, {"1", std::nullopt}, {"", std::nullopt}, {"yes", std::nullopt}};
  for (const auto& c : flags) EXPECT_EQ(SaveListForms::ParseFlag(c.text), c.value) << c.text;
}

}  // namespace
