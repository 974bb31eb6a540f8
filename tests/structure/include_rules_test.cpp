// How the folders of src/ may include one another. The screens sit on the
// engines, never the other way round: no file outside a forms/ folder
// includes a file inside one. Inside a program no include runs back up: no
// file of the program's folders includes a top-level file of the program
// (its state, its start, the declaration of its registration) whose header
// or source includes a file of its folders in turn, and no two of its units
// (a header with its source) include each other, directly or round a
// circle. The libraries under every program (platform/, shared/) include
// nothing of a program. Each rule reads the tree the build compiles; a
// breach names the file, the line and what it includes.

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace qmv::test {
namespace {

namespace fs = std::filesystem;

struct Include {
    int line = 0;
    std::string target;  // as written: relative to src/
};

// Every header and source of the tree by its path relative to src/, with
// its quoted includes (the suite names every one of its own from src/).
using Tree = std::map<std::string, std::vector<Include>>;

// The file a line includes in quotes; empty for any other line.
std::string quotedInclude(const std::string& line)
{
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#')
        return {};
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0)
        return {};
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || line[at] != '"')
        return {};
    const size_t end = line.find('"', at + 1);
    return end == std::string::npos ? std::string() : line.substr(at + 1, end - at - 1);
}

Tree readTree(const fs::path& root)
{
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        std::vector<Include>& includes = tree[fs::relative(entry.path(), root).generic_string()];
        std::ifstream in(entry.path());
        std::string text;
        for (int line = 1; std::getline(in, text); ++line)
            if (std::string target = quotedInclude(text); !target.empty())
                includes.push_back({line, std::move(target)});
    }
    return tree;
}

std::vector<std::string> parts(const std::string& path)
{
    std::vector<std::string> out;
    std::stringstream in(path);
    for (std::string part; std::getline(in, part, '/');)
        out.push_back(part);
    return out;
}

bool inFormsFolder(const std::string& path)
{
    const std::vector<std::string> p = parts(path);
    return std::find(p.begin(), p.end() - 1, "forms") != p.end() - 1;
}

std::string said(const std::string& file, const Include& inc)
{
    return "src/" + file + ":" + std::to_string(inc.line) + ": #include \"" + inc.target + "\"";
}

using Breaches = std::vector<std::string>;

Breaches screensIncludedOnlyByScreens(const Tree& tree)
{
    Breaches out;
    for (const auto& [file, includes] : tree)
        if (!inFormsFolder(file))
            for (const Include& inc : includes)
                if (inFormsFolder(inc.target))
                    out.push_back(said(file, inc));
    return out;
}

// The folders of src/ that are no program: the libraries every program
// builds on, whose top level is routines over their own folders.
const std::set<std::string> kLibraries = {"platform", "shared"};

// A header and its source are one unit: the path without its extension.
std::string unitOf(const std::string& path)
{
    return path.substr(0, path.rfind('.'));
}

// An include from one file to another, as the breach names it.
struct Edge {
    std::string file;
    Include inc;
};

// Includes of a folder file into a top-level file of its program that
// includes a file of the program's folders again; each one said goes into
// `reported` by its file and line.
Breaches topLevelRunsBackUp(const Tree& tree, std::set<std::pair<std::string, int>>& reported)
{
    Breaches out;
    for (const auto& [file, includes] : tree) {
        const std::vector<std::string> from = parts(file);
        if (from.size() < 3 || kLibraries.count(from[0]))
            continue;
        const std::string& program = from[0];
        for (const Include& inc : includes) {
            const std::vector<std::string> top = parts(inc.target);
            if (top.size() != 2 || top[0] != program)
                continue;
            // The first include back down says why; the others would say it again.
            const std::string stem = unitOf(inc.target);
            std::string why;
            for (const std::string& level : {stem + ".h", stem + ".cpp"}) {
                const auto found = tree.find(level);
                if (found == tree.end() || !why.empty())
                    continue;
                for (const Include& down : found->second) {
                    const std::vector<std::string> to = parts(down.target);
                    if (to.size() > 2 && to[0] == program) {
                        why = said(level, down);
                        break;
                    }
                }
            }
            if (!why.empty()) {
                out.push_back(said(file, inc) + ", and " + why);
                reported.insert({file, inc.line});
            }
        }
    }
    return out;
}

// Units of one program that include one another round a circle, one breach
// a circle: its includes in turn from the first unit by name, the shortest
// way back to it. A unit's include of another is the first line of its
// files that includes one of the other's. Includes already said by the
// top-level check are left out, so a breach is said once.
Breaches unitsIncludedRoundACircle(const Tree& tree, const std::set<std::pair<std::string, int>>& alreadySaid)
{
    std::map<std::string, std::map<std::string, Edge>> edges; // unit -> unit it includes -> the include
    for (const auto& [file, includes] : tree) {
        const std::vector<std::string> from = parts(file);
        if (from.size() < 2 || kLibraries.count(from[0]))
            continue;
        for (const Include& inc : includes) {
            const std::vector<std::string> to = parts(inc.target);
            if (to.size() < 2 || to[0] != from[0] || unitOf(inc.target) == unitOf(file)
                || alreadySaid.count({file, inc.line}))
                continue;
            edges[unitOf(file)].emplace(unitOf(inc.target), Edge{file, inc});
        }
    }
    const auto includedBy = [&edges](const std::string& unit) -> const std::map<std::string, Edge>& {
        static const std::map<std::string, Edge> kNone;
        const auto found = edges.find(unit);
        return found == edges.end() ? kNone : found->second;
    };
    // The units each unit reaches.
    std::map<std::string, std::set<std::string>> reach;
    for (const auto& [unit, includes] : edges) {
        std::vector<std::string> todo;
        for (const auto& [to, edge] : includes)
            todo.push_back(to);
        std::set<std::string>& seen = reach[unit];
        while (!todo.empty()) {
            const std::string next = todo.back();
            todo.pop_back();
            if (seen.insert(next).second)
                for (const auto& [to, edge] : includedBy(next))
                    todo.push_back(to);
        }
    }
    const auto reaches = [&reach](const std::string& from, const std::string& to) {
        const auto found = reach.find(from);
        return found != reach.end() && found->second.count(to) > 0;
    };
    Breaches out;
    std::set<std::string> circled;
    for (const auto& [unit, reached] : reach) {
        if (!reached.count(unit) || circled.count(unit))
            continue;
        // The shortest way from the unit back to itself, through units of its circle.
        std::map<std::string, std::string> cameFrom;
        std::vector<std::string> level = {unit};
        while (!level.empty() && !cameFrom.count(unit)) {
            std::vector<std::string> nextLevel;
            for (const std::string& at : level)
                for (const auto& [to, edge] : includedBy(at))
                    if (!cameFrom.count(to) && reaches(to, unit)) {
                        cameFrom[to] = at;
                        nextLevel.push_back(to);
                    }
            level = std::move(nextLevel);
        }
        std::vector<std::string> circle = {unit}; // from the unit round to it again
        for (std::string at = cameFrom.at(unit); at != unit; at = cameFrom.at(at))
            circle.insert(circle.begin(), at);
        circle.insert(circle.begin(), unit);
        std::string breach;
        for (size_t i = 0; i + 1 < circle.size(); ++i) {
            const Edge& e = includedBy(circle[i]).at(circle[i + 1]);
            breach += (breach.empty() ? "" : ", and ") + said(e.file, e.inc);
        }
        out.push_back(breach);
        // The circle's other units are said with it.
        for (const std::string& other : reached)
            if (reaches(other, unit))
                circled.insert(other);
    }
    return out;
}

Breaches noIncludeRunsBackUp(const Tree& tree)
{
    std::set<std::pair<std::string, int>> reported;
    Breaches out = topLevelRunsBackUp(tree, reported);
    const Breaches circles = unitsIncludedRoundACircle(tree, reported);
    out.insert(out.end(), circles.begin(), circles.end());
    return out;
}

// The folders of src/ that are a program's: every top folder but the libraries.
std::set<std::string> programsOf(const Tree& tree)
{
    std::set<std::string> out;
    for (const auto& [file, includes] : tree)
        if (const std::vector<std::string> p = parts(file); p.size() > 1 && !kLibraries.count(p[0]))
            out.insert(p[0]);
    return out;
}

// The libraries every program builds on include nothing of a program: what
// two programs share lives in them, so the build of one never waits on, nor
// reaches into, another's.
Breaches librariesIncludeNoProgram(const Tree& tree)
{
    const std::set<std::string> programs = programsOf(tree);
    Breaches out;
    for (const auto& [file, includes] : tree)
        if (kLibraries.count(parts(file).front()))
            for (const Include& inc : includes)
                if (const std::vector<std::string> to = parts(inc.target); to.size() > 1 && programs.count(to[0]))
                    out.push_back(said(file, inc));
    return out;
}

// The files of one folder include nothing of another.
std::function<Breaches(const Tree&)> keptApart(const std::string& folder, const std::string& other)
{
    return [folder, other](const Tree& tree) {
        Breaches out;
        for (const auto& [file, includes] : tree)
            if (parts(file).front() == folder)
                for (const Include& inc : includes)
                    if (parts(inc.target).front() == other)
                        out.push_back(said(file, inc));
        return out;
    };
}

struct Rule {
    std::string name;
    std::function<Breaches(const Tree&)> breaches;
};

const std::vector<Rule>& rules()
{
    static const std::vector<Rule> table = {
        {"ScreensAreIncludedOnlyByScreens", screensIncludedOnlyByScreens},
        {"NoIncludeRunsBackUpInsideAProgram", noIncludeRunsBackUp},
        // pellun needs nothing of the main program: the entry it opens lives
        // with the shared screens.
        {"PellunIncludesNothingOfZoriri", keptApart("pellun", "zoriri")},
        {"LibrariesIncludeNothingOfAProgram", librariesIncludeNoProgram},
    };
    return table;
}

std::string listed(const Breaches& breaches)
{
    std::string out;
    for (const std::string& b : breaches)
        out += "\n  " + b;
    return out;
}

void PrintTo(const Rule& r, std::ostream* os)
{
    *os << r.name;
}

class IncludeRules : public ::testing::TestWithParam<Rule> {};

TEST_P(IncludeRules, HoldOverTheSourceTree)
{
    static const Tree tree = fs::is_directory(QMV_SOURCE_DIR) ? readTree(QMV_SOURCE_DIR) : Tree();
    // The tree is there to check: the programs' files, with their includes.
    ASSERT_TRUE(tree.count("zoriri/main.cpp") && !tree.at("zoriri/main.cpp").empty()) << QMV_SOURCE_DIR;
    const Breaches breaches = GetParam().breaches(tree);
    EXPECT_TRUE(breaches.empty()) << breaches.size() << " include(s) break the rule:" << listed(breaches);
}

INSTANTIATE_TEST_SUITE_P(Src, IncludeRules, ::testing::ValuesIn(rules()),
                         [](const ::testing::TestParamInfo<Rule>& info) { return info.param.name; });

// Each rule over a small tree of its own: what it takes as a breach, and
// what it lets pass.
struct TreeCase {
    const char* what;
    std::function<Breaches(const Tree&)> rule;
    std::vector<std::pair<const char*, const char*>> files;  // path below src/, text
    Breaches breaches;
};

// A case a few lines, its files side by side.
// clang-format off
const std::vector<TreeCase> kTreeCases = {
    {"an engine including a screen", screensIncludedOnlyByScreens,
     {{"p/engine/Run.cpp", "#include \"p/engine/Run.h\"\n\n#include \"p/forms/SCREEN.h\"\n"},
      {"p/engine/Run.h", ""}, {"p/forms/SCREEN.h", ""}},
     {"src/p/engine/Run.cpp:3: #include \"p/forms/SCREEN.h\""}},
    {"a program's top level including a shared screen", screensIncludedOnlyByScreens,
     {{"p/Guard.h", "#pragma once\n#include \"shared/forms/Guard.h\"\n"}, {"shared/forms/Guard.h", ""}},
     {"src/p/Guard.h:2: #include \"shared/forms/Guard.h\""}},
    {"screens including engines, screens and the top level", screensIncludedOnlyByScreens,
     {{"p/forms/A.cpp", "#include \"p/forms/A.h\"\n#include \"p/engine/Run.h\"\n#include \"shared/forms/B.h\"\n"},
      {"p/forms/A.h", "#include \"p/App.h\"\n#include <QString>\n"}, {"p/App.h", ""},
      {"p/engine/Run.h", ""}, {"shared/forms/B.h", "// #include \"p/forms/A.h\"\n"}},
     {}},
    {"a screen over a top-level file whose source includes a screen", noIncludeRunsBackUp,
     {{"p/forms/A.h", "#include \"p/Base.h\"\n"}, {"p/Base.h", "#include \"p/App.h\"\n"},
      {"p/Base.cpp", "#include \"p/Base.h\"\n#include \"p/forms/A.h\"\n"}, {"p/App.h", ""}},
     {"src/p/forms/A.h:1: #include \"p/Base.h\", and src/p/Base.cpp:2: #include \"p/forms/A.h\""}},
    {"an engine over a top-level header that includes an engine", noIncludeRunsBackUp,
     {{"p/engine/deep/Run.cpp", "\n#include \"p/Top.h\"\n"}, {"p/Top.h", "#include \"p/engine/Other.h\"\n"},
      {"p/engine/Other.h", ""}},
     {"src/p/engine/deep/Run.cpp:2: #include \"p/Top.h\", and src/p/Top.h:1: #include \"p/engine/Other.h\""}},
    {"the top level over other programs and the libraries only", noIncludeRunsBackUp,
     {{"p/forms/A.h", "#include \"p/App.h\"\n#include \"q/App.h\"\n"},
      {"p/App.h", "#include \"shared/Session.h\"\n#include \"q/forms/B.h\"\n"},
      {"q/App.h", "#include \"q/engine/Run.h\"\n"}, {"q/engine/Run.h", ""}, {"q/forms/B.h", ""},
      {"shared/Session.h", ""}},
     {}},
    {"a library's own levels", noIncludeRunsBackUp,
     {{"shared/forms/A.h", "#include \"shared/Dates.h\"\n"}, {"shared/Dates.cpp", "#include \"shared/reports/Kit.h\"\n"},
      {"shared/Dates.h", ""}, {"shared/reports/Kit.h", ""}},
     {}},
    {"a base whose source includes the screen built on it", noIncludeRunsBackUp,
     {{"p/forms/MenuForm.h", "#pragma once\n#include \"shared/forms/MenuBase.h\"\n"},
      {"p/forms/MenuForm.cpp",
       "#include \"p/forms/MenuForm.h\"\n\n#include \"p/engine/Clock.h\"\n#include \"p/forms/OPTMENU.h\"\n"},
      {"p/forms/OPTMENU.h", "#pragma once\n\n#include \"p/forms/MenuForm.h\"\n"},
      {"p/forms/OPTMENU.cpp", "#include \"p/forms/OPTMENU.h\"\n"}, {"p/engine/Clock.h", ""},
      {"shared/forms/MenuBase.h", ""}},
     {"src/p/forms/MenuForm.cpp:4: #include \"p/forms/OPTMENU.h\", and src/p/forms/OPTMENU.h:3: #include "
      "\"p/forms/MenuForm.h\""}},
    {"units round a circle across folders, once for the circle", noIncludeRunsBackUp,
     {{"p/forms/A.cpp", "#include \"p/forms/A.h\"\n#include \"p/engine/B.h\"\n"}, {"p/forms/A.h", ""},
      {"p/engine/B.h", "#include <QString>\n"}, {"p/engine/B.cpp", "#include \"p/engine/B.h\"\n#include \"p/engine/C.h\"\n"},
      {"p/engine/C.h", "\n\n#include \"p/forms/A.h\"\n"}},
     {"src/p/engine/B.cpp:2: #include \"p/engine/C.h\", and src/p/engine/C.h:3: #include \"p/forms/A.h\", and "
      "src/p/forms/A.cpp:2: #include \"p/engine/B.h\""}},
    {"two top-level files including each other", noIncludeRunsBackUp,
     {{"p/App.cpp", "#include \"p/App.h\"\n#include \"p/Main.h\"\n"}, {"p/App.h", ""},
      {"p/Main.cpp", "#include \"p/Main.h\"\n#include \"p/App.h\"\n"}, {"p/Main.h", ""}},
     {"src/p/App.cpp:2: #include \"p/Main.h\", and src/p/Main.cpp:2: #include \"p/App.h\""}},
    {"units of a program including one another one way; a library's both ways", noIncludeRunsBackUp,
     {{"p/forms/A.cpp", "#include \"p/forms/A.h\"\n#include \"p/forms/B.h\"\n#include \"p/engine/C.h\"\n"},
      {"p/forms/A.h", "#include \"p/forms/B.h\"\n"}, {"p/forms/B.h", "#include \"p/engine/C.h\"\n"},
      {"p/forms/B.cpp", "#include \"p/forms/B.h\"\n#include \"q/forms/A.h\"\n"}, {"p/engine/C.h", ""},
      {"q/forms/A.h", "#include \"p/forms/B.h\"\n"},
      {"shared/grid/Grid.cpp", "#include \"shared/grid/Grid.h\"\n#include \"shared/grid/Inner.h\"\n"},
      {"shared/grid/Grid.h", ""}, {"shared/grid/Inner.h", "#include \"shared/grid/Grid.h\"\n"}},
     {}},
    {"the libraries including a program's files", librariesIncludeNoProgram,
     {{"shared/entry/Load.cpp",
       "#include \"shared/entry/Load.h\"\n#include \"platform/core/Ini.h\"\n#include \"p/engine/HandOff.h\"\n"},
      {"shared/entry/Load.h", ""}, {"platform/core/Ini.h", "#include \"q/App.h\"\n"},
      {"p/engine/HandOff.h", "#include \"shared/HandOff.h\"\n"}, {"q/App.h", ""}, {"shared/HandOff.h", ""}},
     {"src/platform/core/Ini.h:1: #include \"q/App.h\"", "src/shared/entry/Load.cpp:3: #include \"p/engine/HandOff.h\""}},
    {"the libraries over each other, programs over the libraries", librariesIncludeNoProgram,
     {{"shared/forms/A.cpp", "#include \"shared/forms/A.h\"\n#include \"platform/ui/Form.h\"\n#include \"ui_A.h\"\n"},
      {"shared/forms/A.h", "#include \"shared/Session.h\"\n"}, {"shared/Session.h", ""}, {"platform/ui/Form.h", ""},
      {"p/forms/B.h", "#include \"shared/forms/A.h\"\n"}, {"p/App.h", "#include \"platform/ui/Form.h\"\n"}},
     {}},
    {"a program including another's folder", keptApart("pellun", "zoriri"),
     {{"pellun/forms/Entry.cpp", "#include \"shared/forms/A.h\"\n#include \"zoriri/forms/DADOR.h\"\n"},
      {"zoriri/forms/DADOR.h", ""}, {"shared/forms/A.h", ""}},
     {"src/pellun/forms/Entry.cpp:2: #include \"zoriri/forms/DADOR.h\""}},
};
// clang-format on

void PrintTo(const TreeCase& c, std::ostream* os)
{
    *os << c.what;
}

class IncludeRuleCases : public ::testing::TestWithParam<TreeCase> {};

TEST_P(IncludeRuleCases, TellBreachesFromWhatPasses)
{
    const TreeCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path root(dir.path().toStdString());
    for (const auto& [path, text] : c.files) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    EXPECT_EQ(c.rule(readTree(root)), c.breaches) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Trees, IncludeRuleCases, ::testing::ValuesIn(kTreeCases));

} // namespace
} // namespace qmv::test
