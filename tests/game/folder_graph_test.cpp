// The shape of the sources: the folders of src/game include one another in one direction only, and no
// include climbs with "../". Both are read from the sources themselves, so a new folder or a new include
// is checked without a list to keep up to date.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/persist/persist_test_support.h"
#include "helpers/test_paths.h"

namespace mochuan::testing::folder_graph {
namespace fs = std::filesystem;

/// Where an include was written, to name it in a failure.
struct IncludeSite {
    std::string file;  // relative to the folder that was read
    int line = 0;
    std::string target;
};

/// folder → folder it includes → every include that makes the edge.
using FolderGraph = std::map<std::string, std::map<std::string, std::vector<IncludeSite>>>;

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".hpp" || ext == ".cc";
}

/// The target of an `#include "..."` or `#include <...>` line, or nothing for another line. A commented
/// out include is another line.
std::optional<std::string> IncludeTarget(std::string_view line) {
    auto skip_blanks = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    };
    skip_blanks();
    if (line.empty() || line.front() != '#') return std::nullopt;
    line.remove_prefix(1);
    skip_blanks();
    if (!line.starts_with("include")) return std::nullopt;
    line.remove_prefix(std::string_view("include").size());
    skip_blanks();
    if (line.empty() || (line.front() != '"' && line.front() != '<')) return std::nullopt;
    const char close = line.front() == '"' ? '"' : '>';
    line.remove_prefix(1);
    const size_t end = line.find(close);
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(line.substr(0, end));
}

/// Every include in the sources below `root`, with its file relative to `root`.
std::vector<IncludeSite> IncludesBelow(const fs::path& root) {
    std::vector<IncludeSite> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (auto target = IncludeTarget(line)) {
                out.push_back({fs::relative(entry.path(), root).generic_string(), number, *target});
            }
        }
    }
    // The directory walk has no order; a sorted list gives the same message on every machine.
    std::sort(out.begin(), out.end(), [](const IncludeSite& a, const IncludeSite& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    return out;
}

/// The graph of the folders right below `game_root`: an edge a → b for each `#include "b/..."` in a file
/// of a. Includes of anything that is not such a folder (the standard library, Qt, a file beside) are not
/// edges.
FolderGraph ReadFolderGraph(const fs::path& game_root) {
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(game_root)) {
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    }
    FolderGraph graph;
    for (const std::string& folder : folders) graph[folder];
    for (const IncludeSite& site : IncludesBelow(game_root)) {
        const std::string from = site.file.substr(0, site.file.find('/'));
        const size_t slash = site.target.find('/');
        if (slash == std::string::npos) continue;
        const std::string to = site.target.substr(0, slash);
        if (from == to || !folders.contains(to) || !folders.contains(from)) continue;
        graph[from][to].push_back(site);
    }
    return graph;
}

/// The strongly connected groups of two or more folders (Tarjan), each sorted, in the order of their
/// first folder's name.
std::vector<std::vector<std::string>> FolderCycles(const FolderGraph& graph) {
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> on_stack;
    std::vector<std::vector<std::string>> groups;
    int next = 0;
    auto visit = [&](auto& self, const std::string& v) -> void {
        index[v] = low[v] = next++;
        stack.push_back(v);
        on_stack.insert(v);
        for (const auto& [w, sites] : graph.at(v)) {
            if (!index.contains(w)) {
                self(self, w);
                low[v] = std::min(low[v], low[w]);
            } else if (on_stack.contains(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v]) return;
        std::vector<std::string> group;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            on_stack.erase(w);
            group.push_back(w);
        } while (w != v);
        if (group.size() > 1) {
            std::sort(group.begin(), group.end());
            groups.push_back(group);
        }
    };
    for (const auto& [folder, edges] : graph) {
        if (!index.contains(folder)) visit(visit, folder);
    }
    std::sort(groups.begin(), groups.end());
    return groups;
}

/// One shortest loop through the first folder of `group`, each step with the first include that makes it:
/// "a → b → a" and the lines "  a/x.cpp:3 includes b/y.h".
std::string DescribeCycle(const FolderGraph& graph, const std::vector<std::string>& group) {
    const std::set<std::string> members(group.begin(), group.end());
    const std::string& start = group.front();
    // Breadth first from the start inside the group, until a folder that includes the start again.
    std::map<std::string, std::string> came_from;
    std::vector<std::string> frontier = {start};
    std::string last;
    for (size_t i = 0; i < frontier.size() && last.empty(); ++i) {
        for (const auto& [to, sites] : graph.at(frontier[i])) {
            if (to == start) {
                last = frontier[i];
                break;
            }
            if (members.contains(to) && to != start && !came_from.contains(to)) {
                came_from[to] = frontier[i];
                frontier.push_back(to);
            }
        }
    }
    std::vector<std::string> loop = {start};
    for (std::string at = last; at != start; at = came_from.at(at)) loop.insert(loop.begin() + 1, at);
    loop.push_back(start);
    std::string text;
    for (size_t i = 0; i < loop.size(); ++i) text += (i == 0 ? "" : " → ") + loop[i];
    for (size_t i = 0; i + 1 < loop.size(); ++i) {
        const IncludeSite& site = graph.at(loop[i]).at(loop[i + 1]).front();
        text += "\n  " + site.file + ":" + std::to_string(site.line) + " includes " + site.target;
    }
    return text;
}

/// The includes below `root` whose path climbs with "..".
std::vector<std::string> ClimbingIncludes(const fs::path& root) {
    std::vector<std::string> out;
    for (const IncludeSite& site : IncludesBelow(root)) {
        const std::string& t = site.target;
        if (t == ".." || t.starts_with("../") || t.find("/../") != std::string::npos || t.ends_with("/..")) {
            out.push_back(site.file + ":" + std::to_string(site.line) + " includes " + t);
        }
    }
    return out;
}

/// The checkout the tests were built from: tests/data is two levels below it.
fs::path SourceRoot() {
    return fs::path(MOCHUAN_TEST_DATA).parent_path().parent_path();
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

TEST(FolderGraph, GameFoldersIncludeOneAnotherOneWay) {
    const fs::path game = SourceRoot() / "src" / "game";
    ASSERT_TRUE(fs::is_directory(game / "core")) << game;
    const FolderGraph graph = ReadFolderGraph(game);
    // The reader sees the sources: the engine builds on the state in core.
    ASSERT_TRUE(graph.at("engine").contains("core"));
    std::string message;
    for (const auto& group : FolderCycles(graph)) {
        std::string names;
        for (const std::string& folder : group) names += (names.empty() ? "" : ", ") + folder;
        message += "the folders " + names +
                   " of src/game include one another: " + DescribeCycle(graph, group) + "\n";
    }
    EXPECT_EQ(message, "");
}

TEST(FolderGraph, NoIncludeClimbsOutOfItsFolder) {
    const fs::path root = SourceRoot();
    for (const char* part : {"src", "tests", "bench", "fuzz"}) {
        ASSERT_TRUE(fs::is_directory(root / part)) << root / part;
        EXPECT_EQ(Joined(ClimbingIncludes(root / part)), "") << "in " << part << "/";
    }
}

// The checker itself, on small trees written for it: the loops it must name and the lines it must skip.
TEST(FolderGraph, NamesTheLoopsOfATreeItIsGiven) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;  // path below the tree, text
        std::vector<std::vector<std::string>> cycles;
        std::vector<std::string> described;  // what DescribeCycle says of each cycle
        std::vector<std::string> climbing;
    };
    const Case cases[] = {
        {"layers",
         {{"core/a.h", "#pragma once\n#include <vector>\n"},
          {"rules/b.h", "#include \"core/a.h\"\n#include \"b_detail.h\"\n"},
          {"rules/b.cpp", "#include \"rules/b.h\"\n// #include \"top/c.h\" (a comment)\n"},
          {"top/c.cpp", "  #  include \"rules/b.h\"\n#include \"core/a.h\"\n#include \"gtest/gtest.h\"\n"}},
         {},
         {},
         {}},
        {"two folders",
         {{"a/x.cpp", "#include \"a/x.h\"\n#include \"b/y.h\"\n"}, {"b/y.cpp", "\n\n#include \"a/x.h\"\n"}},
         {{"a", "b"}},
         {"a → b → a\n  a/x.cpp:2 includes b/y.h\n  b/y.cpp:3 includes a/x.h"},
         {}},
        {"three folders and one outside",
         {{"c/z.h", "#include \"a/x.h\"\n"},
          {"a/x.h", "#include \"b/y.h\"\n"},
          {"b/y.h", "#include \"c/z.h\"\n"},
          {"d/w.h", "#include \"a/x.h\"\n#include \"../d/v.h\"\n"},
          {"e/v.h", "#include \"e/../d/w.h\"\n"}},
         {{"a", "b", "c"}},
         {"a → b → c → a\n  a/x.h:1 includes b/y.h\n  b/y.h:1 includes c/z.h\n  c/z.h:1 includes a/x.h"},
         {"d/w.h:2 includes ../d/v.h", "e/v.h:1 includes e/../d/w.h"}},
        {"two loops, the shortest way named",
         {{"a/x.h", "#include \"b/y.h\"\n#include \"c/z.h\"\n"},
          {"b/y.h", "#include \"c/z.h\"\n"},
          {"c/z.h", "#include \"a/x.h\"\n"},
          {"m/p.h", "#include \"n/q.h\"\n"},
          {"n/q.h", "#include \"m/p.h\"\n"}},
         {{"a", "b", "c"}, {"m", "n"}},
         {"a → c → a\n  a/x.h:2 includes c/z.h\n  c/z.h:1 includes a/x.h",
          "m → n → m\n  m/p.h:1 includes n/q.h\n  n/q.h:1 includes m/p.h"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchDir dir;
        for (const auto& [path, text] : c.files) {
            fs::create_directories((dir.path() / path).parent_path());
            std::ofstream(dir.path() / path) << text;
        }
        const FolderGraph graph = ReadFolderGraph(dir.path());
        const auto cycles = FolderCycles(graph);
        EXPECT_EQ(cycles, c.cycles);
        std::vector<std::string> described;
        for (const auto& group : cycles) described.push_back(DescribeCycle(graph, group));
        EXPECT_EQ(described, c.described);
        EXPECT_EQ(ClimbingIncludes(dir.path()), c.climbing);
    }
}

}  // namespace mochuan::testing::folder_graph
