// Writes the seed corpora of the fuzz targets from our own content, plus the
// generated regression inputs too large to keep in the tree:
//   fuzz_seeds RESOURCES_DIR SCRIPTS_DIR OUT_DIR   (OUT_DIR/<target>/...)
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/render/GltfText.h"
#include "platform/storage/SaveCipher.h"
#include "platform/storage/SaveRecord.h"
#include "state/SaveListForms.h"

namespace fs = std::filesystem;

namespace {

// Root of the output, set once by main before anything is written. Write and Regression both build
// their paths from it.
fs::path gOut;

// Creates the target's directory on demand and replaces a file of the same name. Binary mode keeps
// the bytes exact, which the encrypted and encoded seeds need.
void WriteIn(const fs::path& dir, const std::string& target, const std::string& name, const std::string& bytes) {
  fs::create_directories(dir / target);
  std::ofstream(dir / target / name, std::ios::binary) << bytes;
}

// Seeds to fuzz from (OUT/corpus) and inputs replayed as they are (OUT/regress).
void Write(const std::string& target, const std::string& name, const std::string& bytes) {
  WriteIn(gOut / "corpus", target, name, bytes);
}
void Regression(const std::string& target, const std::string& name, const std::string& bytes) {
  WriteIn(gOut / "regress", target, name, bytes);
}

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Every file under dir whose name ends with suffix, copied under a flat name.
void CopyAll(const fs::path& dir, const std::string& suffix, const std::string& target, std::size_t maxBytes,
             const std::function<void(const fs::path&)>& also = {}) {
  for (auto& e : fs::recursive_directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // The length test must come before the compare: for a name shorter than the suffix the
    // unsigned subtraction would wrap, and compare would throw for a position past the end.
    if (!e.is_regular_file() || name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix))
      continue;
    // Runs before the size limit, so texts are still collected from files too large to become
    // seeds themselves.
    if (also) also(e.path());
    if (e.file_size() > maxBytes) continue;
    // The path relative to dir goes into the name, so a/x.gltf becomes a_x.gltf and files of the
    // same name in different folders don't overwrite each other.
    std::string flat = fs::relative(e.path(), dir).string();
    for (char& c : flat) if (c == '/') c = '_';
    Write(target, flat, Read(e.path()));
  }
}

// Rich-text seeds: every "text" field of our UI content.
void CollectTexts(const nlohmann::json& j, int& n) {
  if (j.is_object()) {
    for (auto& [k, v] : j.items()) {
      if (k == "text" && v.is_string()) Write("rich_text", "ui_" + std::to_string(n++), v.get<std::string>());
      else CollectTexts(v, n);
    }
  } else if (j.is_array()) {
    for (auto& v : j) CollectTexts(v, n);
  }
}

// Builds one record with an int, a float, a string and two encoded lists, then writes it at each
// layer: the bare lists, the encoded record and the encrypted file. Each fuzz target thus starts
// from input that its own layer produced.
void SaveSeeds(const fs::path& resources) {
  bh::SaveRecord rec;
  rec.Set("_Money", bh::SaveValue(int32_t(120)));
  rec.Set("_Sensitivity", bh::SaveValue(1.5f));
  rec.Set("_PrefabPlayer", bh::SaveValue(std::string("Skins/Players/Blue")));
  std::vector<SkinClasses> skins;
  for (auto& e : fs::directory_iterator(resources / "Skins/Players")) {
    const std::string name = e.path().filename().string();
    // 12 is the length of ".prefab.json"; Blue.prefab.json yields the path Skins/Players/Blue.
    if (name.size() < 12 || name.compare(name.size() - 12, 12, ".prefab.json")) continue;
    SkinClasses s;
    s._PrefabMaterialPath = "Skins/Players/" + name.substr(0, name.size() - 12);
    // The list is still empty only for the first skin accepted, so exactly that one is unlocked
    // and the seed holds both states when there are two skins or more.
    s.stateUnlock = skins.empty();
    skins.push_back(s);
  }
  std::vector<BackPacks> packs(2);
  packs[0]._NameItem = "Key";
  packs[0]._Count = 1;
  packs[1]._NameItem = "Coin";
  packs[1]._Count = 30;
  rec.Set("_Skins", bh::SaveValue(SaveListForms::WriteSkins(skins)));
  rec.Set("_BackPack", bh::SaveValue(SaveListForms::WriteBackPack(packs)));
  Write("save_lists", "skins", SaveListForms::WriteSkins(skins));
  Write("save_lists", "backpack", SaveListForms::WriteBackPack(packs));
  Write("save_lists", "tasks", SaveListForms::WriteTasks(std::vector<Tasks>(2)));
  Write("save_record", "record", rec.Encode());
  Write("save_record", "empty", bh::SaveRecord().Encode());
  const bh::SaveCipher cipher(bh::fuzz::kSavePassword);
  if (auto bytes = cipher.Encrypt(rec.Encode())) Write("save_file", "record", *bytes);
  // A properly encrypted file under a different password, to start the fuzzer on the path where
  // the password doesn't match.
  if (auto bytes = bh::SaveCipher("another password").Encrypt(rec.Encode())) Write("save_file", "other_password", *bytes);
}

// Inputs that once crashed or hung, too large or too binary to keep as files in the tree.
void GeneratedRegressions() {
  Regression("scene", "deep_arrays", "{\"objects\":[" + std::string(200000, '[') + std::string(200000, ']') + "]}");
  std::string children;
  // Each round opens an object and an array, and the second loop closes them in reverse order. The
  // text is therefore balanced JSON, about 40000 levels deep.
  for (int i = 0; i < 20000; ++i) children += "{\"children\":[";
  for (int i = 0; i < 20000; ++i) children += "]}";
  Regression("scene", "deep_children", "{\"objects\":[" + children + "]}");
  Regression("rich_text", "many_lt", std::string(200000, '<'));
  std::string aligns = "x";
  for (int i = 0; i < 20000; ++i) aligns += "<align=left>";
  Regression("rich_text", "many_align", aligns);
  using bh::test::TriangleGltf;
  using nlohmann::json;
  Write("gltf", "triangle", TriangleGltf());
  // With a stride of 16 the count of 2^60 + 1 needs 2^64 + 16 bytes, which wraps to 16 in 64-bit
  // arithmetic. A bounds check done on the wrapped product would accept it.
  Regression("gltf", "count_overflow", TriangleGltf([](json& d) {
    d["bufferViews"][0]["byteStride"] = 16;
    d["accessors"][0]["count"] = (uint64_t(1) << 60) + 1;
  }));
  // The largest 32-bit index: adding one to it in 32 bits gives 0.
  Regression("gltf", "index_ffffffff", TriangleGltf({}, {0xFFFFFFFFu, 0, 0}));
  auto joints = [](json& d) { d["meshes"][0]["primitives"][0]["attributes"]["JOINTS_0"] = 3; };
  Regression("gltf", "joint_negative", TriangleGltf(joints, {2, 0, -3.0f}));
  Regression("gltf", "node_cycle", TriangleGltf([](json& d) { d["nodes"][1]["children"] = {0}; }));
  // A header whose salt is ours to pick, with no valid tag.
  Regression("save_file", "forged_salt", std::string("BHSV\x01", 5) + std::string(16, 'A') + std::string(44, '\0'));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: fuzz_seeds RESOURCES_DIR SCRIPTS_DIR OUT_DIR\n";
    return 2;
  }
  bh::fuzz::QuietLog();
  const fs::path resources = argv[1];
  // Must be set before the removal below and before the first write, since both use it.
  gOut = argv[3];
  // Seeds are rewritten in place; what fuzzing added to the corpus stays.
  fs::remove_all(gOut / "regress");
  int texts = 0;
  auto collect = [&](const fs::path& p) {
    // Parsing with exceptions off returns a discarded value for malformed JSON, so such a file
    // adds no texts but doesn't stop the run.
    auto j = nlohmann::json::parse(Read(p), nullptr, false);
    if (!j.is_discarded()) CollectTexts(j, texts);
  };
  // The limits are in bytes: 64 << 10 is 65536. Small seeds keep each fuzzing run quick.
  CopyAll(resources / "scenes", ".scene.json", "scene", 64 << 10, collect);
  CopyAll(resources, ".prefab.json", "scene", 64 << 10, collect);
  CopyAll(resources, ".gltf", "gltf", 256 << 10);
  CopyAll(resources, ".wav", "wav", 8 << 10);
  CopyAll(argv[2], ".txt", "input_script", 64 << 10);
  SaveSeeds(resources);
  GeneratedRegressions();
  std::cout << "seeds written to " << gOut.string() << "\n";
  return 0;
}
