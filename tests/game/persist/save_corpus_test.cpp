#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "helpers/save_corpus.h"
#include "helpers/test_paths.h"
#include "persist/atomic_file.h"
#include "persist_test_support.h"

namespace mochuan {
namespace {

namespace fs = std::filesystem;

// The save folders of every released version, each with the state it must start as (scripts/
// make_save_corpus.sh makes them); a new version only adds a folder and its lines in MANIFEST.
fs::path CorpusRoot() {
    return fs::path(MOCHUAN_TEST_DATA) / "saves";
}

std::vector<fs::path> CorpusFolders(const fs::path& root) {
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(root)) {
        if (entry.is_directory()) folders.push_back(entry.path());
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

// Every file below `root` by its path relative to `root` ('/' between folders), with its SHA-256.
std::map<std::string, std::string> FileHashes(const fs::path& root) {
    std::map<std::string, std::string> hashes;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const FileBytes f = ReadWholeFile(entry.path());
        EXPECT_TRUE(f.ok) << entry.path() << ": " << f.error;
        hashes[fs::relative(entry.path(), root).generic_string()] = testing::Sha256Hex(f.bytes);
    }
    return hashes;
}

// What is wrong with the files below `root` against the manifest's text (sha256sum's lines: the hash, two
// blanks, the path): each listed file missing or changed, each file not listed. Empty when all is well.
std::vector<std::string> ManifestProblems(const fs::path& root, const std::string& manifest) {
    std::map<std::string, std::string> present = FileHashes(root);
    present.erase("MANIFEST");
    std::vector<std::string> problems;
    std::istringstream lines(manifest);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        if (line.size() < 67 || line.compare(64, 2, "  ") != 0) {
            problems.push_back("not a manifest line: " + line);
            continue;
        }
        const std::string hash = line.substr(0, 64), path = line.substr(66);
        const auto it = present.find(path);
        if (it == present.end()) {
            problems.push_back(path + " is listed but missing");
            continue;
        }
        if (it->second != hash) problems.push_back(path + " has changed: a released file is never changed");
        present.erase(it);
    }
    for (const auto& [path, hash] : present) problems.push_back(path + " is not listed in MANIFEST");
    return problems;
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SaveCorpus, EveryReleasedFolderStartsAsItsExpectedState) {
    const std::vector<fs::path> folders = CorpusFolders(CorpusRoot());
    // v0 (the side files) and v1 (the side record) at least.
    ASSERT_GE(folders.size(), 2u);
    for (const fs::path& folder : folders) {
        SCOPED_TRACE(folder.filename().string());
        const nlohmann::json expected =
            nlohmann::json::parse(ReadText(folder / "expected.json"), nullptr, false);
        ASSERT_TRUE(expected.is_object() && expected.contains("wall_clock") && expected.contains("loaded"))
            << folder / "expected.json"
            << " is not a corpus expectation";
        const std::map<std::string, std::string> before = FileHashes(folder);

        // The start runs on a copy: a load may write (a flag file, a record), never into the corpus.
        const testing::ScratchDir scratch;
        fs::copy(folder / "save", scratch.path() / "save", fs::copy_options::recursive);
        const nlohmann::json actual =
            testing::StartedSaveJson(scratch.path(), expected.at("wall_clock").get<int64_t>());

        const std::string difference = testing::FirstDifference(expected.at("loaded"), actual);
        EXPECT_EQ(difference, "") << folder.filename().string()
                                  << " starts otherwise than it did: " << difference;
        EXPECT_EQ(FileHashes(folder), before) << "the start wrote into the corpus folder " << folder;
    }
}

TEST(SaveCorpus, ManifestHoldsEveryReleasedFileAsItWas) {
    const std::vector<std::string> problems =
        ManifestProblems(CorpusRoot(), ReadText(CorpusRoot() / "MANIFEST"));
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

// The check itself, on a scratch corpus: a changed, a missing and an unlisted file are each named.
TEST(SaveCorpus, ManifestCheckNamesEveryChangedMissingOrNewFile) {
    const testing::ScratchDir scratch;
    testing::WriteBytes(scratch.path() / "v9-a" / "save" / "save.sv", {1, 2, 3});
    testing::WriteBytes(scratch.path() / "v9-a" / "expected.json", {'{', '}'});
    std::string manifest;
    for (const auto& [path, hash] : FileHashes(scratch.path())) manifest += hash + "  " + path + "\n";
    EXPECT_TRUE(ManifestProblems(scratch.path(), manifest).empty());
    // sha256sum's own hash of the three bytes 1 2 3.
    EXPECT_NE(
        manifest.find("039058c6f2c0cb492c533b0a4d14ef77cc0f78abccced5287d84a1a2011cfb81  v9-a/save/save.sv"),
        std::string::npos)
        << manifest;

    testing::WriteBytes(scratch.path() / "v9-a" / "save" / "save.sv", {1, 2, 4});
    fs::remove(scratch.path() / "v9-a" / "expected.json");
    testing::WriteBytes(scratch.path() / "v9-b" / "save" / "save.ini", {'#'});
    EXPECT_EQ(ManifestProblems(scratch.path(), manifest),
              (std::vector<std::string>{"v9-a/expected.json is listed but missing",
                                        "v9-a/save/save.sv has changed: a released file is never changed",
                                        "v9-b/save/save.ini is not listed in MANIFEST"}));
}

// A failure names the first key that differs, and a key only the newer print has is no difference.
TEST(SaveCorpus, FirstDifferenceNamesTheKeyPath) {
    const auto expected = nlohmann::json::parse(R"({"state":{"jinbi":5,"beibao":[{"mingzi":"a"},null]}})");
    const auto same_and_more =
        nlohmann::json::parse(R"({"state":{"jinbi":5.0,"beibao":[{"mingzi":"a","x":1},null],"new":2}})");
    EXPECT_EQ(testing::FirstDifference(expected, same_and_more), "");
    const auto changed = nlohmann::json::parse(R"({"state":{"jinbi":5,"beibao":[{"mingzi":"b"},null]}})");
    EXPECT_EQ(testing::FirstDifference(expected, changed),
              R"(state.beibao[0].mingzi: expected "a", got "b")");
    const auto missing = nlohmann::json::parse(R"({"state":{"beibao":[{"mingzi":"a"},null]}})");
    EXPECT_EQ(testing::FirstDifference(expected, missing), "state.jinbi: missing");
}

}  // namespace
}  // namespace mochuan
