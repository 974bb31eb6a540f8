// How the folders of src/ may include one another. The screens sit on the
// engines, never the other way round: no file outside a forms/ folder
// includes a file inside one. Inside a program no include runs back up: no
// file of the program's folders includes a top-level file of the program
// (its state, its start, the declaration of its registration) whose header
// or source includes a file of its folders in turn, and no two of its units
// (a header with its source) include each other, directly or round a
// circle. The libraries under every program (platform/, shared/) include
// nothing of a program. Beside these, each layer uses only what it may (the
// layer table of docs/ARCHITECTURE.md): the engines nothing of the screens'
// layers nor of Qt's widgets, the platform's areas only the areas under
// them, a program no other program (Dador aside, over zoriri), the schema,
// the creation tool and the tests of the libraries only their own ground;
// and no screen holds SQL. Each rule reads the tree the build compiles; a
// breach names the file, the line and what it includes.

#include <QLibraryInfo>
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
    // As written: a quoted one relative to src/ (the suite names every one
    // of its own from there), an angled one with its brackets, so that it
    // never names a file of the tree.
    std::string target;
};

bool angled(const Include& inc)
{
    return inc.target.front() == '<';
}

// A line of a file, by its number.
struct Line {
    int number = 0;
    std::string text;
};

struct SourceFile {
    std::vector<Include> includes;
    std::vector<Line> sql; // the lines where a string opens an SQL statement
};

// Every header and source of the tree by its path relative to its root (src/
// for the suite's own).
using Tree = std::map<std::string, SourceFile>;

// The file a line includes, in quotes or in brackets as Include keeps
// it; empty for any other line.
std::string includedBy(const std::string& line)
{
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#')
        return {};
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0)
        return {};
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || (line[at] != '"' && line[at] != '<'))
        return {};
    const bool quoted = line[at] == '"';
    const size_t end = line.find(quoted ? '"' : '>', at + 1);
    if (end == std::string::npos)
        return {};
    return quoted ? line.substr(at + 1, end - at - 1) : line.substr(at, end - at + 1);
}

// The words that open an SQL statement, or a clause handed to one.
const std::vector<std::string> kSqlOpeners = {"SELECT", "INSERT", "UPDATE", "DELETE", "REPLACE",  "CREATE",
                                              "DROP",   "ALTER",  "WITH",   "WHERE",  "PRAGMA",   "ATTACH",
                                              "DETACH", "VACUUM", "BEGIN",  "COMMIT", "ROLLBACK", "SAVEPOINT"};

// Whether a string of the line (a raw one too) opens with an SQL word and a
// blank: QStringLiteral("SELECT ..."), R"(UPDATE ...)"; a word alone, as a
// mode named "UPDATE", is no statement.
bool opensSql(const std::string& line)
{
    for (size_t quote = line.find('"'); quote != std::string::npos; quote = line.find('"', quote + 1)) {
        size_t at = quote + 1;
        if (at < line.size() && line[at] == '(')
            ++at;
        at = line.find_first_not_of(" ", at);
        if (at == std::string::npos)
            return false;
        for (const std::string& word : kSqlOpeners)
            if (line.compare(at, word.size(), word) == 0 && at + word.size() < line.size()
                && (line[at + word.size()] == ' ' || line[at + word.size()] == '\\'))
                return true;
    }
    return false;
}

Tree readTree(const fs::path& root)
{
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        SourceFile& file = tree[fs::relative(entry.path(), root).generic_string()];
        std::ifstream in(entry.path());
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            if (std::string target = includedBy(text); !target.empty())
                file.includes.push_back({line, std::move(target)});
            else if (opensSql(text))
                file.sql.push_back({line, text.substr(std::min(text.size(), text.find_first_not_of(" \t")))});
        }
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

// The include as a breach says it: the file under its root, the line, the include.
std::string said(const std::string& file, const Include& inc, const std::string& root = "src/")
{
    return root + file + ":" + std::to_string(inc.line) + ": #include "
           + (angled(inc) ? inc.target : "\"" + inc.target + "\"");
}

using Breaches = std::vector<std::string>;

Breaches screensIncludedOnlyByScreens(const Tree& tree)
{
    Breaches out;
    for (const auto& [file, source] : tree)
        if (!inFormsFolder(file))
            for (const Include& inc : source.includes)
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
    for (const auto& [file, source] : tree) {
        const std::vector<std::string> from = parts(file);
        if (from.size() < 3 || kLibraries.count(from[0]))
            continue;
        const std::string& program = from[0];
        for (const Include& inc : source.includes) {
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
                for (const Include& down : found->second.includes) {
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
    for (const auto& [file, source] : tree) {
        const std::vector<std::string> from = parts(file);
        if (from.size() < 2 || kLibraries.count(from[0]))
            continue;
        for (const Include& inc : source.includes) {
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
    for (const auto& [file, source] : tree)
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
    for (const auto& [file, source] : tree)
        if (kLibraries.count(parts(file).front()))
            for (const Include& inc : source.includes)
                if (const std::vector<std::string> to = parts(inc.target); to.size() > 1 && programs.count(to[0]))
                    out.push_back(said(file, inc));
    return out;
}

// The files of one folder include nothing of another.
std::function<Breaches(const Tree&)> keptApart(const std::string& folder, const std::string& other)
{
    return [folder, other](const Tree& tree) {
        Breaches out;
        for (const auto& [file, source] : tree)
            if (parts(file).front() == folder)
                for (const Include& inc : source.includes)
                    if (parts(inc.target).front() == other)
                        out.push_back(said(file, inc));
        return out;
    };
}

// The folders of shared/ include one another one way, so the library has a
// bottom and a top; what two of them both need (the lists' locks and the
// run lock, which the entry's openings and the backup's restores take) lives
// at the top level under both. Two pairs stand both ways of old and only
// they: the tallies and the line model (a tally reads lines, a line's
// lookups run a floor tally), the tallies and the reports (a report prints a
// tally, the production tables lay out by the report kit). Where two other
// folders include each other, each include of the pair is said.
Breaches sharedFoldersOneWay(const Tree& tree)
{
    const std::set<std::pair<std::string, std::string>> bothWaysOfOld = {{"list", "tally"}, {"reports", "tally"}};
    const auto folderOf = [](const std::string& path) {
        const std::vector<std::string> p = parts(path);
        return p.size() > 2 && p[0] == "shared" ? p[1] : std::string();
    };
    std::map<std::pair<std::string, std::string>, Breaches> includes;
    for (const auto& [file, source] : tree)
        if (const std::string from = folderOf(file); !from.empty())
            for (const Include& inc : source.includes)
                if (const std::string to = folderOf(inc.target); !to.empty() && to != from && !angled(inc))
                    includes[{from, to}].push_back(said(file, inc));
    Breaches out;
    for (const auto& [pair, said] : includes) {
        const auto& [from, to] = pair;
        if (!includes.count({to, from}) || bothWaysOfOld.count(std::minmax(from, to)))
            continue;
        out.insert(out.end(), said.begin(), said.end());
    }
    return out;
}

// The engines: the shared routines and their reports, tags and schema, the
// programs' engine/ folders, and the platform's areas they are built over.
// They show nothing: no widget, no screen.
const std::set<std::string> kEngineAreas = {"core", "db", "process", "gridtypes"};

bool engineFile(const std::string& path)
{
    const std::vector<std::string> p = parts(path);
    if (p.size() < 2 || inFormsFolder(path))
        return false;
    if (p[0] == "shared")
        return true;
    if (p[0] == "platform")
        return kEngineAreas.count(p[1]) > 0;
    return p.size() > 2 && p[1] == "engine";
}

// The engines include nothing of the layers the screens are made of: a
// header of theirs may compile in an engine, which then links only in a
// program that shows screens.
Breaches enginesIncludeNoScreenLayer(const Tree& tree)
{
    Breaches out;
    for (const auto& [file, source] : tree)
        if (engineFile(file))
            for (const Include& inc : source.includes)
                if (const std::vector<std::string> to = parts(inc.target);
                    to.size() > 2 && to[0] == "platform" && (to[1] == "ui" || to[1] == "grid"))
                    out.push_back(said(file, inc));
    return out;
}

// The headers of a Qt module as an include may name them without its folder
// (<QWidget>, <qwidget.h>), read from Qt's include folder; those the
// engines' own modules have as well (Qt Widgets' forwards to Qt Gui, as
// qaction.h) are theirs.
const std::set<std::string>& qtHeadersOf(const std::string& module)
{
    static std::map<std::string, std::set<std::string>> modules;
    if (const auto found = modules.find(module); found != modules.end())
        return found->second;
    const fs::path root = QLibraryInfo::path(QLibraryInfo::HeadersPath).toStdString();
    const auto names = [&root](const std::string& m) {
        std::set<std::string> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(root / m, ec))
            if (e.is_regular_file())
                out.insert(e.path().filename().string());
        return out;
    };
    std::set<std::string> headers = names(module);
    for (const char* own : {"QtCore", "QtGui", "QtSql"})
        for (const std::string& n : names(own))
            headers.erase(n);
    return modules[module] = std::move(headers);
}

// Whether an include names a header of the Qt module in any spelling:
// <QtWidgets/QWidget>, <QtWidgets>, <QWidget>, <qwidget.h>, "QWidget".
bool ofQtModule(const Include& inc, const std::string& module)
{
    const std::string name = angled(inc) ? inc.target.substr(1, inc.target.size() - 2) : inc.target;
    const size_t slash = name.find('/');
    if (slash != std::string::npos)
        return name.compare(0, slash, module) == 0 && slash == module.size();
    return name == module || qtHeadersOf(module).count(name) > 0;
}

// The engines include no header of Qt's widgets nor of its print support
// (which links the widgets): Qt's include folder comes with Qt Core, so one
// of them compiles in an engine as well.
Breaches enginesIncludeNoWidgets(const Tree& tree)
{
    Breaches out;
    for (const auto& [file, source] : tree)
        if (engineFile(file))
            for (const Include& inc : source.includes)
                if (ofQtModule(inc, "QtWidgets") || ofQtModule(inc, "QtPrintSupport"))
                    out.push_back(said(file, inc));
    return out;
}

// Qt's print support lives inside the print layer's sources: its headers
// show none of it, so what draws a print needs no widgets.
Breaches printSupportOnlyInsideThePrintLayer(const Tree& tree)
{
    Breaches out;
    for (const auto& [file, source] : tree)
        if (file.rfind("platform/print/", 0) != 0 || !file.ends_with(".cpp"))
            for (const Include& inc : source.includes)
                if (ofQtModule(inc, "QtPrintSupport"))
                    out.push_back(said(file, inc));
    return out;
}

// A program builds on the libraries alone; Dador, which shows the main
// program's screens over the state it holds, also on zoriri.
const std::set<std::pair<std::string, std::string>> kProgramsOverPrograms = {{"dador", "zoriri"}};

Breaches programsIncludeNoOtherProgram(const Tree& tree)
{
    const std::set<std::string> programs = programsOf(tree);
    Breaches out;
    for (const auto& [file, source] : tree) {
        const std::string from = parts(file).front();
        if (!programs.count(from))
            continue;
        for (const Include& inc : source.includes)
            if (const std::vector<std::string> to = parts(inc.target);
                to.size() > 1 && programs.count(to[0]) && to[0] != from && !kProgramsOverPrograms.count({from, to[0]}))
                out.push_back(said(file, inc));
    }
    return out;
}

// What the files of a folder (or one file) may include of the suite: the
// folders its library is built over, one path prefix each.
struct Ground {
    std::string files;
    std::vector<std::string> mayUse;
};

// Each file under `root` goes by the first ground whose `files` it starts
// with; a quoted include that names a folder must start with one of its
// prefixes. One without a folder (a file beside the includer, a form's
// generated ui_ header) and one by a relative path stay inside the folder.
std::function<Breaches(const Tree&)> overItsGround(std::string root, std::vector<Ground> grounds)
{
    return [root, grounds](const Tree& tree) {
        Breaches out;
        for (const auto& [file, source] : tree) {
            const auto ground = std::find_if(grounds.begin(), grounds.end(),
                                             [&file](const Ground& g) { return file.rfind(g.files, 0) == 0; });
            if (ground == grounds.end())
                continue;
            for (const Include& inc : source.includes) {
                const std::string& t = inc.target;
                if (angled(inc) || t.find('/') == std::string::npos || t.front() == '.')
                    continue;
                if (std::none_of(ground->mayUse.begin(), ground->mayUse.end(),
                                 [&t](const std::string& prefix) { return t.rfind(prefix, 0) == 0; }))
                    out.push_back(said(file, inc, root));
            }
        }
        return out;
    };
}

// The platform's areas, one library each, include only the areas their
// library is built over, and nothing of shared/ or of a program.
const std::vector<Ground> kPlatformAreas = {
    {"platform/core/", {"platform/core/"}},
    {"platform/db/", {"platform/db/", "platform/core/"}},
    {"platform/process/", {"platform/process/", "platform/core/"}},
    {"platform/print/", {"platform/print/", "platform/core/"}},
    {"platform/gridtypes/", {"platform/gridtypes/"}},
    {"platform/ui/", {"platform/ui/", "platform/core/"}},
    {"platform/grid/", {"platform/grid/", "platform/core/", "platform/db/", "platform/ui/", "platform/gridtypes/"}},
    // An area the table does not name yet is over none.
    {"platform/", {}},
};

// The screens hold no SQL: a form reads its controls and calls an engine or
// a repository, which holds the statement.
Breaches screensHoldNoSql(const Tree& tree)
{
    Breaches out;
    for (const auto& [file, source] : tree)
        if (inFormsFolder(file))
            for (const Line& line : source.sql)
                out.push_back("src/" + file + ":" + std::to_string(line.number) + ": " + line.text);
    return out;
}

// The trees the rules read: the suite's sources, the creation tool's, the
// tests'.
enum class Root { Src, Tools, Tests };

struct Rule {
    std::string name;
    std::function<Breaches(const Tree&)> breaches;
    Root root = Root::Src;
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
        {"ProgramsIncludeNoOtherProgramButDadorZoriri", programsIncludeNoOtherProgram},
        {"SharedFoldersIncludeOneAnotherOneWay", sharedFoldersOneWay},
        {"PlatformAreasIncludeOnlyTheAreasUnderThem", overItsGround("src/", kPlatformAreas)},
        {"EnginesIncludeNothingOfTheScreensLayers", enginesIncludeNoScreenLayer},
        {"EnginesIncludeNoQtWidgetsNorPrintSupport", enginesIncludeNoWidgets},
        {"QtPrintSupportOnlyInsideThePrintLayer", printSupportOnlyInsideThePrintLayer},
        {"SchemaOverThePlatformsDataLayerOnly",
         overItsGround("src/", {{"shared/schema/", {"shared/schema/", "platform/core/", "platform/db/"}}})},
        {"ScreensHoldNoSql", screensHoldNoSql},
        // The creation tool builds while the programs change: its library is
        // over the schema and the platform's core (with the data layer under
        // the schema); its main says its last words in a box.
        {"CreationToolOverTheSchemaAndThePlatform",
         overItsGround("tools/",
                       {{"qb/main.cpp", {"qb/", "shared/schema/", "platform/core/", "platform/db/", "platform/ui/"}},
                        {"qb/CreateTool.", {"qb/", "shared/schema/", "platform/core/", "platform/db/", "platform/ui/"}},
                        {"qb/", {"qb/", "shared/schema/", "platform/core/", "platform/db/"}}}),
         Root::Tools},
        // The tests of the libraries link nothing of a program; those of the
        // platform nothing of shared/ either.
        {"LibraryTestsIncludeNothingOfAProgram",
         overItsGround("tests/", {{"platform/", {"platform/", "support/"}},
                                  {"shared/", {"shared/", "platform/", "support/", "qb/"}},
                                  {"support/", {"support/", "platform/", "shared/"}}}),
         Root::Tests},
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

// A root's folder and a file of it that has includes.
std::pair<fs::path, std::string> folderOf(Root root)
{
    switch (root) {
    case Root::Tools: return {fs::path(QMV_SOURCE_DIR).parent_path() / "tools", "qb/main.cpp"};
    case Root::Tests: return {QMV_TESTS_DIR, "support/test_main.cpp"};
    case Root::Src: break;
    }
    return {QMV_SOURCE_DIR, "zoriri/main.cpp"};
}

TEST_P(IncludeRules, HoldOverTheSourceTree)
{
    static std::map<Root, Tree> trees;
    const auto [folder, sample] = folderOf(GetParam().root);
    if (!trees.count(GetParam().root))
        trees[GetParam().root] = fs::is_directory(folder) ? readTree(folder) : Tree();
    const Tree& tree = trees.at(GetParam().root);
    // The tree is there to check: the files, with their includes.
    ASSERT_TRUE(tree.count(sample) && !tree.at(sample).includes.empty()) << folder;
    const Breaches breaches = GetParam().breaches(tree);
    EXPECT_TRUE(breaches.empty()) << breaches.size() << " line(s) break the rule:" << listed(breaches);
}

// Qt's own include folder is there to tell its modules' headers by: the
// widgets rules read it.
TEST(IncludeRulesGround, QtIncludeFolderNamesTheWidgetsAndPrintSupportHeaders)
{
    EXPECT_TRUE(qtHeadersOf("QtWidgets").count("QMessageBox"))
        << QLibraryInfo::path(QLibraryInfo::HeadersPath).toStdString();
    EXPECT_TRUE(qtHeadersOf("QtPrintSupport").count("QPrinter"));
    EXPECT_FALSE(qtHeadersOf("QtWidgets").count("qaction.h")); // Qt Gui's, forwarded
}

INSTANTIATE_TEST_SUITE_P(Src, IncludeRules, ::testing::ValuesIn(rules()),
                         [](const ::testing::TestParamInfo<Rule>& info) { return info.param.name; });

// Each rule over a small tree of its own: what it takes as a breach, and
// what it lets pass.
struct TreeCase {
    const char* what;
    std::function<Breaches(const Tree&)> rule;
    std::vector<std::pair<const char*, const char*>> files; // path below the rule's root, text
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
    {"programs including other programs; Dador over zoriri", programsIncludeNoOtherProgram,
     {{"pellun/forms/A.cpp", "#include \"pellun/engine/X.h\"\n#include \"dador/engine/Copy.h\"\n"},
      {"dorvan/engine/B.cpp", "#include \"shared/tally/Tally.h\"\n\n#include \"zoriri/engine/Start.h\"\n"},
      {"zoriri/forms/C.cpp", "#include \"dador/DadorApp.h\"\n"},
      {"backuptools/ruvant.cpp", "#include \"shared/backup/Floppy.h\"\n#include \"vosterk1/Vosterk1App.h\"\n"},
      {"dador/forms/MAINMENU.cpp", "#include \"zoriri/forms/OPTMENU.h\"\n#include \"zoriri/ZoririApp.h\"\n"},
      {"dador/engine/Copy.h", ""}, {"dador/DadorApp.h", "#include \"zoriri/ZoririApp.h\"\n"}, {"pellun/engine/X.h", ""},
      {"zoriri/engine/Start.h", ""}, {"zoriri/forms/OPTMENU.h", ""}, {"zoriri/ZoririApp.h", ""},
      {"vosterk1/Vosterk1App.h", "#include \"shared/Session.h\"\n"}, {"shared/Session.h", ""}},
     {"src/backuptools/ruvant.cpp:2: #include \"vosterk1/Vosterk1App.h\"",
      "src/dorvan/engine/B.cpp:3: #include \"zoriri/engine/Start.h\"",
      "src/pellun/forms/A.cpp:2: #include \"dador/engine/Copy.h\"", "src/zoriri/forms/C.cpp:1: #include \"dador/DadorApp.h\""}},
    {"shared folders including one another both ways; the two pairs of old", sharedFoldersOneWay,
     {{"shared/entry/EntryLoad.cpp", "#include \"shared/entry/EntryLoad.h\"\n#include \"shared/backup/RestoreUnit.h\"\n"},
      {"shared/backup/SlotBackup.cpp", "#include \"shared/OpeningLocks.h\"\n#include \"shared/entry/OpeningLocks.h\"\n"},
      {"shared/backup/FloppyArchive.cpp", "#include \"shared/backup/RestoreUnit.h\"\n#include \"shared/RunLock.h\"\n"},
      {"shared/OpeningLocks.cpp", "#include \"shared/backup/BackupMedia.h\"\n#include \"shared/entry/BegunLines.h\"\n"},
      {"shared/tally/Tally.h", "#include \"shared/list/ListRepository.h\"\n"},
      {"shared/list/ListLookups.cpp", "#include \"shared/tally/FloorTally.h\"\n"},
      {"shared/reports/WeightTables.h", "#include \"shared/tally/TallyResult.h\"\n"},
      {"shared/tally/ProductionTables.cpp", "#include \"shared/reports/ReportKit.h\"\n"},
      {"shared/tags/TagRows.cpp", "#include \"shared/list/ListLine.h\"\n#include \"shared/tally/RowRange.h\"\n"}},
     {"src/shared/backup/SlotBackup.cpp:2: #include \"shared/entry/OpeningLocks.h\"",
      "src/shared/entry/EntryLoad.cpp:2: #include \"shared/backup/RestoreUnit.h\""}},
    {"the platform's areas over areas not under them, and over shared", overItsGround("src/", kPlatformAreas),
     {{"platform/core/Ini.cpp", "#include \"platform/core/Ini.h\"\n#include \"platform/db/Database.h\"\n"},
      {"platform/db/Compaction.cpp", "#include \"platform/db/Compaction.h\"\n#include \"shared/ProjectDatabaseName.h\"\n"},
      {"platform/gridtypes/GridTypes.h", "#include \"platform/core/Vb.h\"\n"},
      {"platform/print/Pdf.cpp", "#include \"platform/core/Vb.h\"\n#include \"platform/gridtypes/GridTypes.h\"\n"},
      {"platform/newarea/A.cpp", "#include \"platform/core/Vb.h\"\n"},
      {"platform/ui/Form.cpp", "#include \"platform/ui/Form.h\"\n#include \"platform/core/Vb.h\"\n#include \"ui_Form.h\"\n"},
      {"platform/grid/DataGrid.cpp",
       "#include \"platform/grid/DataGrid.h\"\n#include \"platform/db/Database.h\"\n#include \"platform/ui/Form.h\"\n"
       "#include \"platform/gridtypes/GridTypes.h\"\n#include \"platform/core/Vb.h\"\n#include <QWidget>\n"},
      {"platform/db/RowScan.cpp", "#include \"platform/core/Vb.h\"\n#include \"sqlite3.h\"\n"},
      {"shared/Dates.cpp", "#include \"platform/db/Database.h\"\n#include \"platform/ui/Form.h\"\n"}},
     {"src/platform/core/Ini.cpp:2: #include \"platform/db/Database.h\"",
      "src/platform/db/Compaction.cpp:2: #include \"shared/ProjectDatabaseName.h\"",
      "src/platform/gridtypes/GridTypes.h:1: #include \"platform/core/Vb.h\"",
      "src/platform/newarea/A.cpp:1: #include \"platform/core/Vb.h\"",
      "src/platform/print/Pdf.cpp:2: #include \"platform/gridtypes/GridTypes.h\""}},
    {"engines including the screens' layers", enginesIncludeNoScreenLayer,
     {{"shared/tally/Transfer.cpp",
       "#include \"shared/tally/Transfer.h\"\n#include \"platform/gridtypes/GridTypes.h\"\n#include \"platform/ui/ScreenFit.h\"\n"},
      {"shared/reports/Kit.h", "#include \"platform/print/PrintContext.h\"\n#include \"platform/grid/GridColumn.h\"\n"},
      {"p/engine/Run.cpp", "#include \"platform/db/Database.h\"\n#include \"platform/ui/DataControl.h\"\n"},
      {"platform/db/Database.cpp", "#include \"platform/ui/ImeMode.h\"\n"},
      {"shared/forms/A.cpp", "#include \"platform/ui/Form.h\"\n#include \"platform/grid/DataGrid.h\"\n"},
      {"p/forms/B.cpp", "#include \"platform/ui/ScreenMessages.h\"\n"}, {"p/App.cpp", "#include \"platform/ui/Form.h\"\n"},
      {"backuptools/mirvel.cpp", "#include \"platform/ui/ScreenMessages.h\"\n"}},
     {"src/p/engine/Run.cpp:2: #include \"platform/ui/DataControl.h\"",
      "src/platform/db/Database.cpp:1: #include \"platform/ui/ImeMode.h\"",
      "src/shared/reports/Kit.h:2: #include \"platform/grid/GridColumn.h\"",
      "src/shared/tally/Transfer.cpp:3: #include \"platform/ui/ScreenFit.h\""}},
    {"engines including Qt's widgets in any spelling", enginesIncludeNoWidgets,
     {{"shared/tally/Transfer.cpp",
       "#include <QString>\n#include <QtWidgets/QMessageBox>\n#include <QMessageBox>\n#include <QtWidgets>\n"
       "#include \"QWidget\"\n#include <qwidget.h>\n#include <QPainter>\n#include <QtGui/QImage>\n#include <qaction.h>\n"},
      {"platform/core/Log.cpp", "#include <QPrinter>\n#include <QtPrintSupport/QPrintDialog>\n#include <QDateTime>\n"},
      {"p/engine/Run.h", "#include <QApplication>\n#include <QtCore/QObject>\n"},
      {"shared/schema/Tables.cpp", "#  include <QtWidgets/qlabel.h>\n"},
      {"shared/forms/A.cpp", "#include <QWidget>\n#include <QMessageBox>\n"},
      {"platform/ui/Form.h", "#include <QtWidgets/QWidget>\n"}, {"platform/print/Pdf.cpp", "#include <QPrinter>\n"},
      {"platform/grid/DataGrid.h", "#include <QAbstractScrollArea>\n"}, {"p/forms/F.cpp", "#include <QLineEdit>\n"},
      {"p/App.cpp", "#include <QApplication>\n"}},
     {"src/p/engine/Run.h:1: #include <QApplication>", "src/platform/core/Log.cpp:1: #include <QPrinter>",
      "src/platform/core/Log.cpp:2: #include <QtPrintSupport/QPrintDialog>",
      "src/shared/schema/Tables.cpp:1: #include <QtWidgets/qlabel.h>",
      "src/shared/tally/Transfer.cpp:2: #include <QtWidgets/QMessageBox>",
      "src/shared/tally/Transfer.cpp:3: #include <QMessageBox>", "src/shared/tally/Transfer.cpp:4: #include <QtWidgets>",
      "src/shared/tally/Transfer.cpp:5: #include \"QWidget\"", "src/shared/tally/Transfer.cpp:6: #include <qwidget.h>"}},
    {"Qt's print support outside the print layer's sources", printSupportOnlyInsideThePrintLayer,
     {{"platform/print/PrintContext.h", "#include <QPageLayout>\n#include <QPrinter>\n"},
      {"platform/print/PainterBackend.cpp", "#include <QPrinter>\n#include <QPrinterInfo>\n"},
      {"platform/ui/Dialogs.cpp", "#include <QtPrintSupport/QPrintDialog>\n"},
      {"shared/forms/PRT.cpp", "#include \"platform/print/PrintContext.h\"\n#include <QPrintPreviewDialog>\n"}},
     {"src/platform/print/PrintContext.h:2: #include <QPrinter>",
      "src/platform/ui/Dialogs.cpp:1: #include <QtPrintSupport/QPrintDialog>",
      "src/shared/forms/PRT.cpp:2: #include <QPrintPreviewDialog>"}},
    {"the schema over more than the platform's data layer",
     overItsGround("src/", {{"shared/schema/", {"shared/schema/", "platform/core/", "platform/db/"}}}),
     {{"shared/schema/Tables.cpp", "#include \"shared/schema/Schema.h\"\n#include \"platform/db/Database.h\"\n"
                                   "#include \"shared/list/ListLine.h\"\n#include \"platform/ui/Form.h\"\n"},
      {"shared/list/ListLine.h", "#include \"shared/schema/Schema.h\"\n"}},
     {"src/shared/schema/Tables.cpp:3: #include \"shared/list/ListLine.h\"",
      "src/shared/schema/Tables.cpp:4: #include \"platform/ui/Form.h\""}},
    {"screens holding SQL", screensHoldNoSql,
     {{"shared/forms/ZAIMEI.cpp",
       "void f()\n{\n    db.rows(QStringLiteral(\"SELECT 支給形態 FROM 工事テーブル WHERE データパス = ?\"), {p});\n}\n"},
      {"p/forms/List.cpp",
       "    m_db->exec(QStringLiteral(\"UPDATE \\\"登録名\\\" SET \\\"表示番号\\\" = 0 \"\n    \"WHERE x\"));\n"
       "    q(R\"(DELETE FROM t)\");\n    const QString mode = QStringLiteral(\"UPDATE\");\n"
       "    setText(QStringLiteral(\"SELECTED\"));\n"},
      {"p/engine/Names.cpp", "    db.exec(QStringLiteral(\"UPDATE 登録名 SET 表示番号 = ?\"), {0});\n"}},
     {"src/p/forms/List.cpp:1: m_db->exec(QStringLiteral(\"UPDATE \\\"登録名\\\" SET \\\"表示番号\\\" = 0 \"",
      "src/p/forms/List.cpp:2: \"WHERE x\"));", "src/p/forms/List.cpp:3: q(R\"(DELETE FROM t)\");",
      "src/shared/forms/ZAIMEI.cpp:3: db.rows(QStringLiteral(\"SELECT 支給形態 FROM 工事テーブル WHERE データパス = ?\"), {p});"}},
    {"the creation tool over the programs, or its library over the screens",
     overItsGround("tools/", {{"qb/main.cpp", {"qb/", "platform/core/", "platform/ui/"}},
                              {"qb/", {"qb/", "shared/schema/", "platform/core/", "platform/db/"}}}),
     {{"qb/CreateDataFolder.cpp", "#include \"CreateDataFolder.h\"\n#include \"shared/schema/Schema.h\"\n"
                                  "#include \"platform/db/Database.h\"\n#include \"platform/ui/ScreenFit.h\"\n"},
      {"qb/main.cpp", "#include \"qb/CreateTool.h\"\n#include \"platform/ui/ScreenMessages.h\"\n"
                      "#include \"zoriri/engine/Start.h\"\n"}},
     {"tools/qb/CreateDataFolder.cpp:4: #include \"platform/ui/ScreenFit.h\"",
      "tools/qb/main.cpp:3: #include \"zoriri/engine/Start.h\""}},
    {"the libraries' tests over a program", overItsGround("tests/", {{"platform/", {"platform/", "support/"}},
                                                                    {"shared/", {"shared/", "platform/", "support/", "qb/"}},
                                                                    {"support/", {"support/", "platform/", "shared/"}}}),
     {{"platform/db/db_test.cpp", "#include \"platform/db/Database.h\"\n#include \"support/TestEnv.h\"\n"
                                  "#include \"shared/schema/Schema.h\"\n"},
      {"shared/tally/tally_test.cpp", "#include \"../SharedFixture.h\"\n#include \"qb/CreateDataFolder.h\"\n"
                                      "#include \"zoriri/ZoririApp.h\"\n"},
      {"support/ListLines.h", "#include \"shared/list/ListLine.h\"\n#include \"pellun/PellunApp.h\"\n"},
      {"zoriri/zoriri_test.cpp", "#include \"zoriri/ZoririApp.h\"\n#include \"dador/DadorApp.h\"\n"}},
     {"tests/platform/db/db_test.cpp:3: #include \"shared/schema/Schema.h\"",
      "tests/shared/tally/tally_test.cpp:3: #include \"zoriri/ZoririApp.h\"",
      "tests/support/ListLines.h:2: #include \"pellun/PellunApp.h\""}},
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
