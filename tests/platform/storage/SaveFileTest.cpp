/*
 * Tests SaveFile as an encrypted store of typed values on disk: round trips, error codes, backups,
 * damaged files and failed writes. Each test has its own directory, and File() opens a new
 * SaveFile on the same path, so one object reads what another wrote. Saving a single key keeps the
 * others; a damaged file is moved aside and replaced by a fresh record, while one that cannot be
 * read at all stops the save. Tests that need fewer rights or a full disk run in a child process
 * and return a code.
 */
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "SaveTestUtil.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/SaveKeyCache.h"

namespace bh {
namespace {

namespace fs = std::filesystem;
using test::kPassword;

class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::FreshDir(std::string("save_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    // Some tests take away rights on the directory; unless they are put back, remove_all can fail.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }
  SaveFile File(const std::string& password = kPassword) { return SaveFile(dir / "SaveFile.es3", password); }
  // A file with known content and a backup of it.
  SaveFile FileWithBackup() {
    SaveFile f = File();
    SaveRecord r;
    r.Set("_Money", SaveValue(int32_t(120)));
    r.Set("_Sens", SaveValue(1.5f));
    r.Set("_Skin", SaveValue("Skins/Blue"));
    EXPECT_TRUE(f.SaveAll(r));
    EXPECT_TRUE(f.CreateBackup());
    return f;
  }
  void ExpectKnownContent(const SaveFile& f) {
    EXPECT_EQ(f.LoadInt("_Money", 0).value, 120);
    EXPECT_EQ(f.LoadFloat("_Sens", 0).value, 1.5f);
    EXPECT_EQ(f.LoadText("_Skin").value, "Skins/Blue");
  }
  fs::path dir;
};

TEST_F(SaveFileTest, RoundTripsEveryType) {
  SaveFile f = File();
  const int32_t ints[] = {0, 1, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  const float floats[] = {0.0f, -0.0f, 0.1f, -123.456f, std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity()};
  // The length 10 keeps the text after the nul; without it the string would end there.
  const std::string texts[] = {"", "plain", "Не могу", "مرحبا 日本語", std::string("nul\0inside", 10),
                               std::string(100000, 'x')};
  for (int32_t v : ints) {
    ASSERT_TRUE(f.SaveInt("i", v));
    EXPECT_EQ(f.LoadInt("i", 7).value, v);
  }
  for (float v : floats) {
    ASSERT_TRUE(f.SaveFloat("f", v));
    auto got = f.LoadFloat("f", 7);
    ASSERT_TRUE(got);
    // -0.0f == 0.0f holds, so only the sign bit tells them apart.
    EXPECT_EQ(std::signbit(got.value), std::signbit(v));
    EXPECT_EQ(got.value, v);
  }
  for (const auto& v : texts) {
    ASSERT_TRUE(f.SaveText("t", v));
    EXPECT_EQ(f.LoadText("t").value, v);
  }
  // Other keys survive each write.
  EXPECT_EQ(f.LoadInt("i", 7).value, ints[4]);
  EXPECT_EQ(f.ReadAll().value.size(), 3u);
}

TEST_F(SaveFileTest, NaNRoundTrips) {
  SaveFile f = File();
  ASSERT_TRUE(f.SaveFloat("f", std::numeric_limits<float>::quiet_NaN()));
  // NaN equals nothing, not even itself, so EXPECT_EQ cannot check it.
  EXPECT_TRUE(std::isnan(f.LoadFloat("f", 0).value));
}

TEST_F(SaveFileTest, MissingFileOrKeyGivesDefaultsButTextFails) {
  SaveFile f = File();
  struct Case { const char* what; bool makeFile; SaveError textError; };
  // Order matters: the first case needs the directory still empty, the second then creates the
  // file with another key.
  const Case cases[] = {{"no file", false, SaveError::FileMissing}, {"no key", true, SaveError::KeyMissing}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.makeFile) {
      ASSERT_TRUE(f.SaveInt("other", 1));
    }
    auto i = f.LoadInt("absent", 42);
    auto fl = f.LoadFloat("absent", 2.5f);
    auto t = f.LoadText("absent");
    // An absent number counts as success with the caller's default; text has no default and
    // reports why it failed.
    EXPECT_TRUE(i);
    EXPECT_EQ(i.value, 42);
    EXPECT_TRUE(fl);
    EXPECT_EQ(fl.value, 2.5f);
    EXPECT_FALSE(t);
    EXPECT_EQ(t.error(), c.textError);
  }
}

TEST_F(SaveFileTest, AnotherTypeUnderTheKeyFails) {
  SaveFile f = File();
  ASSERT_TRUE(f.SaveInt("i", 1));
  ASSERT_TRUE(f.SaveFloat("f", 1));
  ASSERT_TRUE(f.SaveText("t", "1"));
  EXPECT_EQ(f.LoadInt("f", 0).error(), SaveError::WrongType);
  EXPECT_EQ(f.LoadInt("t", 0).error(), SaveError::WrongType);
  // Numbers are not converted: an int 1 is refused as a float.
  EXPECT_EQ(f.LoadFloat("i", 0).error(), SaveError::WrongType);
  EXPECT_EQ(f.LoadText("i").error(), SaveError::WrongType);
  // A save may change a key's type.
  ASSERT_TRUE(f.SaveText("i", "now text"));
  EXPECT_EQ(f.LoadText("i").value, "now text");
}

TEST_F(SaveFileTest, DamageMakesLoadsFailAndRestoreBringsTheBackup) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> damage;
    std::string password;
  };
  auto flipAt = [](long offset) {
    return [offset](const fs::path& p) {
      std::string b = test::ReadBytes(p);
      // A negative offset counts from the end: -1 in a 100-byte file is byte 99.
      std::size_t at = offset >= 0 ? std::size_t(offset) : b.size() - std::size_t(-offset);
      b[at] = char(b[at] ^ 0x01);
      test::WriteBytes(p, b);
    };
  };
  // Offset 8 falls in the salt that follows the 5 leading bytes, 60 lies past the 49 bytes before
  // the ciphertext (5 + 16 salt + 16 write salt + 12 nonce), and -1 is the last byte of the tag.
  const Case cases[] = {
      {"flipped header byte", flipAt(8), kPassword},
      {"flipped ciphertext byte", flipAt(60), kPassword},
      {"flipped tag byte", flipAt(-1), kPassword},
      {"truncated", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }, kPassword},
      {"emptied", [](const fs::path& p) { fs::resize_file(p, 0); }, kPassword},
      {"wrong password", [](const fs::path&) {}, "kelp42zz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Writes file and backup anew, so damage from one case does not reach the next.
    FileWithBackup();
    c.damage(dir / "SaveFile.es3");
    SaveFile f = File(c.password);
    EXPECT_EQ(f.LoadInt("_Money", 0).error(), SaveError::Damaged);
    EXPECT_EQ(f.LoadFloat("_Sens", 0).error(), SaveError::Damaged);
    EXPECT_EQ(f.LoadText("_Skin").error(), SaveError::Damaged);
    if (c.password != kPassword) continue;  // its backup is as unreadable as the file
    EXPECT_TRUE(f.RestoreBackup());
    ExpectKnownContent(f);
  }
}

TEST_F(SaveFileTest, RestoreWithoutBackupFailsAndKeepsTheFile) {
  SaveFile f = File();
  ASSERT_TRUE(f.SaveInt("_Money", 5));
  EXPECT_EQ(f.RestoreBackup().error, SaveError::FileMissing);
  EXPECT_EQ(f.LoadInt("_Money", 0).value, 5);
  fs::remove(f.path());
  EXPECT_FALSE(f.RestoreBackup());  // nothing anywhere: still no crash
  EXPECT_FALSE(f.exists());
}

TEST_F(SaveFileTest, DamagedFileIsNotBackedUpAndASaveStartsAfresh) {
  SaveFile f = FileWithBackup();
  test::WriteBytes(f.path(), "garbage");
  EXPECT_EQ(f.CreateBackup().error, SaveError::Damaged);
  EXPECT_TRUE(f.ReadBackup());  // the good backup stays
  ASSERT_TRUE(f.SaveInt("_Level", 3));
  auto all = f.ReadAll();
  ASSERT_TRUE(all);
  // Only _Level: the three old keys are not brought in from the backup.
  EXPECT_EQ(all.value.size(), 1u);
}

TEST_F(SaveFileTest, EveryWriteUsesFreshSaltAndNonce) {
  SaveFile f = File();
  ASSERT_TRUE(f.SaveInt("k", 1));
  std::string first = test::ReadBytes(f.path());
  ASSERT_TRUE(f.SaveInt("k", 1));
  std::string second = test::ReadBytes(f.path());
  ASSERT_EQ(first.size(), second.size());
  // Skips the 5 leading bytes and the 16-byte salt (5 + 16 = 21), then takes 16 bytes of write
  // salt and 12 of nonce.
  EXPECT_NE(first.substr(21, 28), second.substr(21, 28));  // write salt and nonce
  EXPECT_NE(first, second);
}

TEST_F(SaveFileTest, KeyIsDerivedOncePerPassword) {
  SaveFile f = File("derive-once");
  ASSERT_TRUE(f.SaveInt("k", 1));
  // Counted after the first save, which may have to derive; the saves, loads and backups that
  // follow must reuse that key.
  int after = SaveKeyCache::derivations();
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(f.SaveInt("k", i));
    ASSERT_TRUE(f.LoadInt("k", 0));
    ASSERT_TRUE(f.CreateBackup());
  }
  EXPECT_EQ(SaveKeyCache::derivations(), after);
}

TEST_F(SaveFileTest, PasswordNeverInFilesOrLog) {
  const std::string password = "kelp42zq";
  LogCapture log;
  SaveFile f = File(password);
  // The password is in the text too, so content stored unencrypted would show up in the search
  // below.
  ASSERT_TRUE(f.SaveText("_Name", password + " is not the password here"));
  ASSERT_TRUE(f.CreateBackup());
  test::WriteBytes(f.path(), "damaged");
  EXPECT_FALSE(f.LoadInt("x", 0));
  EXPECT_TRUE(f.RestoreBackup());
  File("wrong").LoadInt("x", 0);
  // With no lines at all the loop below would pass without checking anything.
  EXPECT_FALSE(log.lines().empty());
  for (const auto& line : log.lines()) EXPECT_EQ(line.find(password), std::string::npos) << line;
  for (const auto& p : {f.path(), f.backupPath()})
    EXPECT_EQ(test::ReadBytes(p).find(password), std::string::npos) << p;
}

// Runs fn in a child that cannot bypass file permissions (tests often run as root).
int Unprivileged(const std::function<bool()>& fn) {
  return test::InChild([&] {
    // The group goes first, since a process that has given up root can no longer change it. Code 3
    // means the rights could not be dropped, 1 that fn returned false.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 3;
    return fn() ? 0 : 1;
  });
}

TEST_F(SaveFileTest, ReadOnlyDirectoryFailsCleanlyAndKeepsTheOldFile) {
  SaveFile f = FileWithBackup();
  fs::permissions(f.path(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  fs::permissions(dir, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  // The directory is what has to allow new files and renames, so the save must fail even where the
  // file itself is writable. The owner loses the right too, for runs that are not root.
  fs::permissions(dir, fs::perms::owner_write | fs::perms::others_write, fs::perm_options::remove);
  int code = Unprivileged([&] {
    LogCapture log;
    SaveStatus s = f.SaveInt("_Money", 999);
    return s.error == SaveError::WriteFailed && log.Count("Save file") == 1 && f.LoadInt("_Money", 0).value == 120;
  });
  EXPECT_EQ(code, 0);
  fs::permissions(dir, fs::perms::owner_all);
  ExpectKnownContent(f);
  EXPECT_FALSE(fs::exists(AtomicFile::TempPathOf(f.path())));
}

TEST_F(SaveFileTest, FullDiskFailsCleanlyAndKeepsTheOldFile) {
  SaveFile f = FileWithBackup();
  // A file-size limit makes write() fail the way a full disk does.
  int code = test::InChild([&] {
    // Past the limit the default action of SIGXFSZ ends the process; when it is ignored, write()
    // returns an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    // The 100000-byte text is far over 4096. The limit stays with the process, hence the child.
    rlimit lim{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &lim);
    SaveStatus s = f.SaveText("_Big", std::string(100000, 'b'));
    return s.error == SaveError::WriteFailed ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
  ExpectKnownContent(f);
  EXPECT_FALSE(fs::exists(AtomicFile::TempPathOf(f.path())));
}

TEST_F(SaveFileTest, UnreadableFileIsNotOverwritten) {
  SaveFile f = FileWithBackup();
  fs::permissions(f.path(), fs::perms::none);
  int code = Unprivileged([&] {
    SaveStatus s = f.SaveInt("_Money", 1);
    // ReadFailed is not Damaged: the content may be good, so the save stops instead of starting a
    // fresh record.
    return s.error == SaveError::ReadFailed && f.LoadInt("_Money", 0).error() == SaveError::ReadFailed;
  });
  EXPECT_EQ(code, 0);
  fs::permissions(f.path(), fs::perms::owner_read | fs::perms::owner_write);
  ExpectKnownContent(f);
}

TEST_F(SaveFileTest, FromSettingsUsesFileNameAndPassword) {
  Settings s(nlohmann::json{{"save_file", "Other.es3"}, {"save_password", kPassword}});
  SaveFile f = SaveFile::FromSettings(s, dir);
  EXPECT_EQ(f.path(), dir / "Other.es3");
  ASSERT_TRUE(f.SaveInt("k", 9));
  EXPECT_EQ(SaveFile(dir / "Other.es3", kPassword).LoadInt("k", 0).value, 9);
}

// An unreadable file may only need the old password back: a write never destroys it.
TEST_F(SaveFileTest, AnUnreadableFileIsMovedAsideBeforeAFreshRecord) {
  struct Case { const char* name; std::function<std::string()> bytes; };
  const Case cases[] = {
      {"garbage", [] { return std::string("garbage"); }},
      {"another password", [] { return *SaveCipher("the old password").Encrypt(SaveRecord().Encode()); }},
  };
  for (const auto& c : cases) {
    // Clears the file set aside by the previous case, so number 1 belongs to this one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    SaveFile f = File();
    const std::string old = c.bytes();
    test::WriteBytes(f.path(), old);
    test::WriteBytes(f.backupPath(), "damaged backup");
    LogCapture log;
    ASSERT_TRUE(f.SaveInt("_Level", 3)) << c.name;
    EXPECT_EQ(test::ReadBytes(f.UnreadablePath(1)), old) << c.name;
    EXPECT_TRUE(log.Contains("kept as " + f.UnreadablePath(1).string())) << c.name;
    EXPECT_EQ(f.LoadInt("_Level", 0).value, 3) << c.name;
  }
}

TEST_F(SaveFileTest, OnlyTheNewestUnreadableFilesAreKept) {
  SaveFile f = File();
  for (int i = 0; i < SaveFile::kUnreadableKept + 2; ++i) {
    test::WriteBytes(f.path(), "broken " + std::to_string(i));
    ASSERT_TRUE(f.SaveInt("k", i));
  }
  // If 3 were kept, the rounds would run 0 to 4: number 1 holds "broken 4", number 3 holds "broken
  // 2", and 0 and 1 are gone.
  const int last = SaveFile::kUnreadableKept + 1;
  for (int n = 1; n <= SaveFile::kUnreadableKept; ++n)
    EXPECT_EQ(test::ReadBytes(f.UnreadablePath(n)), "broken " + std::to_string(last - n + 1));
  EXPECT_FALSE(fs::exists(f.UnreadablePath(SaveFile::kUnreadableKept + 1)));
}

TEST_F(SaveFileTest, AForgedHeaderDoesNotChooseTheSaltWeWriteWith) {
  const std::string password = "salt-adoption-check";
  SaveFile f = File(password);
  const std::string forgedSalt(16, 'A');
  // Laid out like a real file with nothing encrypted: 5 leading bytes, the 16-byte salt, then
  // zeros for write salt (16), nonce (12) and tag (16).
  test::WriteBytes(f.path(), std::string("BHSV\x01", 5) + forgedSalt + std::string(16 + 12 + 16, '\0'));
  EXPECT_EQ(f.LoadInt("k", 0).error(), SaveError::Damaged);
  ASSERT_TRUE(f.SaveInt("k", 1));
  // Bytes 5 to 20 of the new file must hold another salt: one from a file that failed to decrypt
  // is not reused.
  EXPECT_NE(test::ReadBytes(f.path()).substr(5, 16), forgedSalt);
}

}  // namespace
}  // namespace bh
