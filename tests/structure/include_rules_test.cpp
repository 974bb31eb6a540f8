// How the folders of src/ may include one another. The screens sit on the
// engines, never the other way round: no file outside a forms/ folder
// includes a file inside one. Inside a program no include runs back up: no
// file of the program's folders includes a top-level file of the program
// (its state, its start, the declaration of its registration) whose header
// or source includes a file of its folders in turn, and no two of its units
// (a header with its source) include each other, directly or round a
// circle. The libraries under every program (platform/, shared/) include
// nothing of a program, and no new circle of units nor of shared/'s
// folders. Beside these, each layer uses only what it may (the layer table
// of docs/ARCHITECTURE.md): the engines nothing of the screens' layers nor
// of Qt's widgets, the platform's areas only the areas and the Qt modules
// under them, a program no other program (Dador aside, over zoriri), the
// schema, the creation tool and the tests of the libraries only their own
// ground; and no screen holds SQL.
//
// Each rule reads the tree as the compiler does: lines joined where a
// backslash ends them, comments and string literals read as such, #if 0
// left out, and every include taken to the file it opens, through the
// includer's folder, the include folders the build gives and Qt's and the
// system's, whatever its spelling. A rule that keeps a layer off something
// also judges what a file reaches through the tree's own headers. A breach
// names the file, the line and what it includes, and the way on to what it
// reaches.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace qmv::test {
namespace {

namespace fs = std::filesystem;

enum class Spelling { Quoted, Angled, Macro };

struct Include {
    int line = 0;
    std::string directive = "include"; // or include_next, import
    Spelling spelling = Spelling::Quoted;
    // As written: a quoted one without its quotes, an angled one with its
    // brackets, a macro by its name.
    std::string target;
    // The file it opens: the tree's own by its path from the tree's root
    // (src/…, tools/…, tests/…), any other by its absolute path. Where no
    // file is there (the build makes it), the files it would be by each
    // reading the build gives it.
    std::vector<std::string> opens;
    bool found = false;
};

bool angled(const Include& inc)
{
    return inc.spelling == Spelling::Angled;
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

// Every header and source of the suite (src/), the creation tool (tools/)
// and the tests (tests/), by its path from the folder that holds all three.
using Tree = std::map<std::string, SourceFile>;

std::vector<std::string> parts(const std::string& path)
{
    std::vector<std::string> out;
    std::stringstream in(path);
    for (std::string part; std::getline(in, part, '/');)
        out.push_back(part);
    return out;
}

bool startsWith(const std::string& s, const std::string& prefix)
{
    return s.rfind(prefix, 0) == 0;
}

// The path below a folder of the tree ("src/"), or empty for one elsewhere.
std::string below(const std::string& path, const std::string& folder)
{
    return startsWith(path, folder) ? path.substr(folder.size()) : std::string();
}

// --- Reading a file as the compiler does ---------------------------------

// The words that open an SQL statement, or a clause handed to one.
const std::vector<std::string> kSqlOpeners = {"SELECT", "INSERT", "UPDATE", "DELETE", "REPLACE",  "CREATE",
                                              "DROP",   "ALTER",  "WITH",   "WHERE",  "PRAGMA",   "ATTACH",
                                              "DETACH", "VACUUM", "BEGIN",  "COMMIT", "ROLLBACK", "SAVEPOINT"};

// Whether a string's text (a raw one's between its delimiters) opens with an
// SQL word in any case and a blank or what a statement goes on with (`*`,
// `(`, `;`), after blanks and escaped line breaks: "SELECT ...",
// "\n select ...", R"sql(UPDATE ...)sql", "SELECT*FROM t"; a word alone, as
// a mode named "UPDATE", is no statement.
bool opensSql(const std::string& text)
{
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r' || text[at] == '(')
            ++at;
        else if (text[at] == '\\' && at + 1 < text.size() && std::string("ntrvf").find(text[at + 1]) != std::string::npos)
            at += 2;
        else
            break;
    }
    const auto sameWord = [&](const std::string& word) {
        if (text.size() < at + word.size() + 1)
            return false;
        for (size_t i = 0; i < word.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(text[at + i])) != word[i])
                return false;
        const char next = text[at + word.size()];
        return next == ' ' || next == '\t' || next == '\n' || next == '\r' || next == '\\' || next == '*' || next == '('
               || next == ';';
    };
    return std::any_of(kSqlOpeners.begin(), kSqlOpeners.end(), sameWord);
}

bool identChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// A file's text with each line joined to the next where a backslash ends
// it, and each character's line in the file.
struct Spliced {
    std::string text;
    std::vector<int> lineOf;
};

Spliced spliced(const std::string& raw)
{
    // By pointers: the tree is read once a rule, every character of it.
    Spliced s;
    s.text.resize(raw.size());
    s.lineOf.resize(raw.size() + 1);
    const char* in = raw.data();
    char* out = s.text.data();
    int* lines = s.lineOf.data();
    const size_t n = raw.size();
    size_t k = 0;
    int line = 1;
    for (size_t i = 0; i < n; ++i) {
        const char c = in[i];
        if (c == '\\') {
            size_t j = i + 1;
            if (j < n && in[j] == '\r')
                ++j;
            if (j < n && in[j] == '\n') {
                ++line;
                i = j;
                continue;
            }
        }
        if (c == '\r' && i + 1 < n && in[i + 1] == '\n')
            continue;
        out[k] = c;
        lines[k] = line;
        ++k;
        if (c == '\n')
            ++line;
    }
    s.text.resize(k);
    lines[k] = line; // the end
    s.lineOf.resize(k + 1);
    return s;
}

// The directives and string literals of a file, as the preprocessor sees
// them: nothing inside a comment or a string, nothing of a group under
// #if 0, a byte-order mark before the first line skipped. A string is read
// also as the compiler joins it with the strings right before it
// ("SEL" "ECT …" is one), and a macro's strings are read where it is
// defined.
class Lexer {
public:
    explicit Lexer(const std::string& raw)
        : m_s(spliced(raw))
    {
    }

    std::vector<Include> includes;
    std::vector<std::pair<int, std::string>> strings; // line, text

    void run()
    {
        const std::string& t = m_s.text;
        const char* d = t.data();
        if (t.compare(0, 3, "\xEF\xBB\xBF") == 0)
            m_at = 3;
        bool lineStart = true;
        while (m_at < t.size()) {
            const char c = d[m_at];
            if (c == '\n') {
                lineStart = true;
                ++m_at;
            } else if (c == ' ' || c == '\t' || c == '\v' || c == '\f') {
                ++m_at;
            } else if (c == '/' && skipComment()) {
            } else if (lineStart && (c == '#' || (c == '%' && t.compare(m_at, 2, "%:") == 0))) {
                directive();
                lineStart = false;
            } else {
                lineStart = false;
                if (c == '"' || c == '\'')
                    token();
                else
                    ++m_at;
            }
        }
    }

private:
    Spliced m_s;
    size_t m_at = 0;
    int m_skipDepth = 0; // inside a group under #if 0: how many #if deep
    // The strings the compiler joins into one so far: where the last ended,
    // the line of the first, their text.
    size_t m_joinedEnd = std::string::npos;
    int m_joinedLine = 0;
    std::string m_joined;

    // Whether only blanks and comments stand between two places of the text.
    bool blankBetween(size_t from, size_t to) const
    {
        const std::string& t = m_s.text;
        for (size_t at = from; at < to;) {
            const char c = t[at];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f')
                ++at;
            else if (t.compare(at, 2, "/*") == 0) {
                const size_t end = t.find("*/", at + 2);
                if (end == std::string::npos || end + 2 > to)
                    return false;
                at = end + 2;
            } else if (t.compare(at, 2, "//") == 0) {
                const size_t end = t.find('\n', at);
                if (end == std::string::npos || end > to)
                    return false;
                at = end;
            } else
                return false;
        }
        return true;
    }

    // A string read from `from` (its prefix) to m_at: kept as it stands, and
    // joined with those right before it.
    void keepString(size_t from, int line, std::string text)
    {
        if (m_skipDepth > 0)
            return;
        if (m_joinedEnd != std::string::npos && m_joinedEnd <= from && blankBetween(m_joinedEnd, from)) {
            m_joined += text;
            strings.push_back({m_joinedLine, m_joined});
        } else {
            m_joined = text;
            m_joinedLine = line;
        }
        m_joinedEnd = m_at;
        strings.push_back({line, std::move(text)});
    }

    bool skipComment()
    {
        const std::string& t = m_s.text;
        if (t.compare(m_at, 2, "/*") == 0) {
            const size_t end = t.find("*/", m_at + 2);
            m_at = end == std::string::npos ? t.size() : end + 2;
            return true;
        }
        if (t.compare(m_at, 2, "//") == 0) {
            const size_t end = t.find('\n', m_at);
            m_at = end == std::string::npos ? t.size() : end;
            return true;
        }
        return false;
    }

    // Blanks and comments inside a directive's line.
    void skipBlanks()
    {
        const std::string& t = m_s.text;
        while (m_at < t.size()) {
            if (t[m_at] == ' ' || t[m_at] == '\t' || t[m_at] == '\v' || t[m_at] == '\f')
                ++m_at;
            else if (!skipComment())
                return;
        }
    }

    std::string word()
    {
        const std::string& t = m_s.text;
        const size_t from = m_at;
        while (m_at < t.size() && identChar(t[m_at]))
            ++m_at;
        return t.substr(from, m_at - from);
    }

    // A quoted literal up to its closing quote, or the end of its line.
    std::string quoted(char quote)
    {
        const std::string& t = m_s.text;
        const size_t from = ++m_at;
        while (m_at < t.size() && t[m_at] != quote && t[m_at] != '\n')
            m_at += t[m_at] == '\\' && m_at + 1 < t.size() ? 2 : 1;
        const std::string text = t.substr(from, std::min(m_at, t.size()) - from);
        if (m_at < t.size() && t[m_at] == quote)
            ++m_at;
        return text;
    }

    void restOfLine()
    {
        const std::string& t = m_s.text;
        while (m_at < t.size() && t[m_at] != '\n') {
            if (skipComment())
                continue;
            if (t[m_at] == '"' || t[m_at] == '\'')
                quoted(t[m_at]);
            else
                ++m_at;
        }
    }

    void directive()
    {
        const std::string& t = m_s.text;
        const int line = m_s.lineOf[m_at];
        m_at += t[m_at] == '#' ? 1 : 2;
        skipBlanks();
        const std::string name = word();
        if (m_skipDepth > 0) {
            if (name == "if" || name == "ifdef" || name == "ifndef")
                ++m_skipDepth;
            else if (name == "endif")
                --m_skipDepth;
            else if (m_skipDepth == 1 && (name == "else" || startsWith(name, "elif")))
                m_skipDepth = 0;
        } else if (name == "if") {
            skipBlanks();
            if (word() == "0") {
                skipBlanks();
                if (m_at >= t.size() || t[m_at] == '\n')
                    m_skipDepth = 1;
            }
        } else if (name == "define") {
            while (m_at < t.size() && t[m_at] != '\n') {
                if (skipComment())
                    continue;
                if (t[m_at] == '"' || t[m_at] == '\'')
                    token();
                else
                    ++m_at;
            }
            return;
        } else if (name == "include" || name == "include_next" || name == "import") {
            skipBlanks();
            Include inc;
            inc.line = line;
            inc.directive = name;
            if (m_at < t.size() && (t[m_at] == '"' || t[m_at] == '<')) {
                const char close = t[m_at] == '"' ? '"' : '>';
                const size_t end = t.find(close, m_at + 1);
                if (end != std::string::npos && t.find('\n', m_at) > end) {
                    inc.spelling = close == '"' ? Spelling::Quoted : Spelling::Angled;
                    inc.target = close == '"' ? t.substr(m_at + 1, end - m_at - 1) : t.substr(m_at, end - m_at + 1);
                    m_at = end + 1;
                    includes.push_back(std::move(inc));
                }
            } else {
                // Neither "…" nor <…>: a macro names the file.
                const size_t from = m_at;
                while (m_at < t.size() && t[m_at] != '\n' && t.compare(m_at, 2, "//") != 0
                       && t.compare(m_at, 2, "/*") != 0)
                    ++m_at;
                std::string text = t.substr(from, m_at - from);
                text.erase(text.find_last_not_of(" \t") + 1);
                if (!text.empty()) {
                    inc.spelling = Spelling::Macro;
                    inc.target = text;
                    includes.push_back(std::move(inc));
                }
            }
        }
        restOfLine();
    }

    // A token outside a directive: a string (a raw one too), a character,
    // anything else a character at a time.
    void token()
    {
        const std::string& t = m_s.text;
        const char c = t[m_at];
        if (c == '"') {
            size_t from = m_at;
            while (from > 0 && identChar(t[from - 1]))
                --from;
            const std::string prefix = t.substr(from, m_at - from);
            const int line = m_s.lineOf[m_at];
            if (prefix == "R" || prefix == "u8R" || prefix == "uR" || prefix == "UR" || prefix == "LR") {
                const size_t open = t.find('(', m_at + 1);
                if (open == std::string::npos) {
                    m_at = t.size();
                    return;
                }
                const std::string close = ")" + t.substr(m_at + 1, open - m_at - 1) + "\"";
                const size_t end = t.find(close, open + 1);
                const std::string text = t.substr(open + 1, (end == std::string::npos ? t.size() : end) - open - 1);
                m_at = end == std::string::npos ? t.size() : end + close.size();
                keepString(from, line, text);
                return;
            }
            std::string text = quoted('"');
            keepString(from, line, std::move(text));
            return;
        }
        if (c == '\'') {
            // A digit separator inside a number (1'000) opens no character.
            size_t from = m_at;
            while (from > 0 && identChar(t[from - 1]))
                --from;
            if (from < m_at && std::isdigit(static_cast<unsigned char>(t[from]))) {
                ++m_at;
                return;
            }
            quoted('\'');
            return;
        }
        ++m_at;
    }
};

SourceFile lexed(const std::string& raw)
{
    Lexer lexer(raw);
    lexer.run();
    SourceFile file;
    file.includes = std::move(lexer.includes);
    std::vector<std::string> lines;
    std::stringstream in(raw);
    for (std::string text; std::getline(in, text);)
        lines.push_back(text);
    std::set<int> said;
    for (const auto& [line, text] : lexer.strings)
        if (opensSql(text) && said.insert(line).second && line <= static_cast<int>(lines.size())) {
            const std::string& l = lines[line - 1];
            file.sql.push_back({line, l.substr(std::min(l.size(), l.find_first_not_of(" \t")))});
        }
    return file;
}

// --- Where an include leads ----------------------------------------------

// The include folders the build gives a file of the tree, by its top folder
// (CMake's -I flags: src/ for every target, the creation tool's targets
// also tools/, the tests' tests/, src/ and tools/).
std::vector<std::string> includeFoldersOf(const std::string& file)
{
    const std::string top = parts(file).front();
    if (top == "tools")
        return {"src", "tools"};
    if (top == "tests")
        return {"tests", "src", "tools"};
    return {"src"};
}

const fs::path& qtHeaders()
{
    static const fs::path root =
        fs::path(QLibraryInfo::path(QLibraryInfo::HeadersPath).toStdString()).lexically_normal();
    return root;
}

// The folders outside the tree an include is looked for in, in the
// compiler's order: Qt's include folder, its modules' folders (those the
// engines link first), the system's.
const std::vector<fs::path>& outsideFolders()
{
    static const std::vector<fs::path> folders = [] {
        std::vector<fs::path> out = {qtHeaders()};
        const std::vector<std::string> first = {"QtCore", "QtGui", "QtSql"};
        for (const std::string& m : first)
            out.push_back(qtHeaders() / m);
        std::set<std::string> others;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(qtHeaders(), ec))
            if (e.is_directory() && std::find(first.begin(), first.end(), e.path().filename()) == first.end())
                others.insert(e.path().filename().string());
        for (const std::string& m : others)
            out.push_back(qtHeaders() / m);
        std::stringstream system(QMV_SYSTEM_INCLUDE_DIRS);
        for (std::string dir; std::getline(system, dir, ':');)
            if (!dir.empty())
                out.push_back(fs::path(dir).lexically_normal());
        return out;
    }();
    return folders;
}

// The Qt module whose folder a file outside the tree lies in (QtWidgets,
// QtPrintSupport, …), empty for one of no Qt module.
std::string qtModuleOf(const std::string& opened)
{
    if (opened.empty() || opened.front() != '/')
        return {};
    for (const fs::path& path : {fs::path(opened), fs::weakly_canonical(fs::path(opened))}) {
        const fs::path rel = path.lexically_relative(qtHeaders());
        if (!rel.empty() && *rel.begin() != ".." && std::distance(rel.begin(), rel.end()) > 1)
            return rel.begin()->string();
        const fs::path canonicalRoot = fs::weakly_canonical(qtHeaders());
        const fs::path relCanonical = path.lexically_relative(canonicalRoot);
        if (!relCanonical.empty() && *relCanonical.begin() != ".."
            && std::distance(relCanonical.begin(), relCanonical.end()) > 1)
            return relCanonical.begin()->string();
    }
    return {};
}

// Where a file outside the tree is by a name, looked for in the folders
// outside the tree: its absolute path, or empty.
std::string outsideFile(const std::string& name)
{
    static std::map<std::string, std::string> found;
    if (const auto known = found.find(name); known != found.end())
        return known->second;
    std::string out;
    std::error_code ec;
    if (fs::path(name).is_absolute()) {
        if (fs::is_regular_file(name, ec))
            out = fs::path(name).lexically_normal().generic_string();
    } else {
        for (const fs::path& dir : outsideFolders())
            if (const fs::path p = (dir / name).lexically_normal(); fs::is_regular_file(p, ec)) {
                out = p.generic_string();
                break;
            }
    }
    return found[name] = out;
}

SourceFile readSource(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return lexed(text.str());
}

// The include folders inside the tree's root the build gives each source
// it compiles (-I and -iquote of its compile command, in their order), by
// the source's path from the root: the folders the build names beside
// those of includeFoldersOf (one an area's sources are given would open
// that area's headers by their bare names). The header walls are left out:
// they stand for Qt's headers, which the rules judge as Qt's.
using BuildFolders = std::map<std::string, std::vector<std::string>>;

BuildFolders buildFoldersOf(const QByteArray& compileCommands, const fs::path& root, const fs::path& skip)
{
    BuildFolders out;
    const fs::path normalRoot = root.lexically_normal();
    const auto inRoot = [&normalRoot](const fs::path& p) -> std::optional<std::string> {
        const fs::path rel = p.lexically_normal().lexically_relative(normalRoot);
        if (rel.empty() || *rel.begin() == "..")
            return std::nullopt;
        return rel.generic_string();
    };
    const auto under = [](const fs::path& p, const fs::path& folder) {
        const fs::path rel = p.lexically_normal().lexically_relative(folder.lexically_normal());
        return !folder.empty() && !rel.empty() && *rel.begin() != "..";
    };
    for (const QJsonValue& v : QJsonDocument::fromJson(compileCommands).array()) {
        const QJsonObject o = v.toObject();
        const fs::path dir = o.value(QStringLiteral("directory")).toString().toStdString();
        const fs::path file = dir / o.value(QStringLiteral("file")).toString().toStdString();
        const std::optional<std::string> source = inRoot(file);
        if (!source)
            continue;
        std::vector<std::string> folders;
        std::stringstream words(o.value(QStringLiteral("command")).toString().toStdString());
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        for (size_t i = 0; i < w.size(); ++i) {
            std::string folder;
            if ((w[i] == "-I" || w[i] == "-iquote") && i + 1 < w.size())
                folder = w[++i];
            else if (startsWith(w[i], "-I"))
                folder = w[i].substr(2);
            else if (startsWith(w[i], "-iquote"))
                folder = w[i].substr(7);
            else
                continue;
            const fs::path p = fs::path(folder).is_absolute() ? fs::path(folder) : dir / folder;
            if (under(p, skip))
                continue;
            if (const std::optional<std::string> rel = inRoot(p))
                folders.push_back(*rel);
        }
        out[*source] = std::move(folders);
    }
    return out;
}

// The build's own: from its compile commands, over the source tree.
const BuildFolders& buildFolders()
{
    static const BuildFolders folders = [] {
        QFile in(QStringLiteral(QMV_COMPILE_COMMANDS));
        return in.open(QIODevice::ReadOnly)
                   ? buildFoldersOf(in.readAll(), fs::path(QMV_SOURCE_DIR).parent_path(), fs::path(QMV_QT_WALL_DIR))
                   : BuildFolders();
    }();
    return folders;
}

// Takes each include of the tree to the file it opens: a quoted one first
// beside its includer, then through the include folders (the build's for a
// source it compiles, where they are given), then outside the
// tree; an angled one through the include folders, then outside. A path
// that leads out of the tree's root and one that leads into it are each
// taken for what they are, through a symbolic link too (to the file it
// leads to). A file of the tree an include opens that the tree was not read
// with (a header by another ending, one reached through a link) is read
// with it and judged as the others.
void resolve(Tree& tree, const fs::path& root, const BuildFolders* built)
{
    const auto foldersOf = [built](const std::string& file) {
        std::vector<std::string> out;
        if (built)
            if (const auto b = built->find(file); b != built->end())
                out = b->second;
        for (const std::string& dir : includeFoldersOf(file))
            if (std::find(out.begin(), out.end(), dir) == out.end())
                out.push_back(dir);
        return out;
    };
    const fs::path normalRoot = root.lexically_normal();
    std::error_code ec;
    const fs::path realRoot = fs::weakly_canonical(normalRoot, ec);
    // The tree's own path of a file, or the absolute one of a file outside it.
    const auto placed = [&normalRoot](const fs::path& path) {
        const fs::path rel = (path.is_absolute() ? path : normalRoot / path).lexically_normal().lexically_relative(normalRoot);
        if (!rel.empty() && *rel.begin() != "..")
            return rel.generic_string();
        return (normalRoot / path).lexically_normal().generic_string();
    };
    // A file of the tree's root that is there but was not read: the file it
    // is, by the tree's path where it lies inside, else its absolute path.
    const auto onDisk = [&](const std::string& at) -> std::optional<std::string> {
        std::error_code e;
        if (at.front() == '/' || !fs::is_regular_file(normalRoot / at, e))
            return std::nullopt;
        const fs::path real = fs::weakly_canonical(normalRoot / at, e);
        const fs::path rel = real.lexically_relative(realRoot);
        if (!rel.empty() && *rel.begin() != "..")
            return rel.generic_string();
        return real.generic_string();
    };
    std::vector<std::string> todo;
    for (const auto& [file, source] : tree)
        todo.push_back(file);
    while (!todo.empty()) {
        const std::string file = todo.back();
        todo.pop_back();
        std::vector<Include> includes = tree.at(file).includes;
        for (Include& inc : includes) {
            if (inc.spelling == Spelling::Macro)
                continue;
            const std::string name = angled(inc) ? inc.target.substr(1, inc.target.size() - 2) : inc.target;
            std::vector<fs::path> ways;
            if (!angled(inc))
                ways.push_back(fs::path(file).parent_path() / name);
            for (const std::string& dir : foldersOf(file))
                ways.push_back(fs::path(dir) / name);
            if (fs::path(name).is_absolute())
                ways = {fs::path(name)};
            for (const fs::path& way : ways) {
                const std::string at = placed(way);
                if (tree.count(at) || (at.front() == '/' && fs::is_regular_file(at, ec))) {
                    inc.opens = {at};
                    inc.found = true;
                    break;
                }
                if (const std::optional<std::string> real = onDisk(at)) {
                    if (real->front() != '/' && !tree.count(*real)) {
                        tree[*real] = readSource(realRoot / *real);
                        todo.push_back(*real);
                    }
                    inc.opens = {*real};
                    inc.found = true;
                    break;
                }
            }
            if (inc.found)
                continue;
            if (const std::string outside = outsideFile(name); !outside.empty()) {
                inc.opens = {placed(outside)};
                inc.found = true;
                continue;
            }
            // Nothing there: a file the build makes. One beside the includer
            // (no folder, or a relative path) is read there, any other
            // through the include folders.
            if (!angled(inc) && (name.find('/') == std::string::npos || name.front() == '.'))
                inc.opens = {placed(fs::path(file).parent_path() / name)};
            else
                for (const std::string& dir : includeFoldersOf(file))
                    inc.opens.push_back(placed(fs::path(dir) / name));
        }
        tree.at(file).includes = std::move(includes);
    }
}

// The endings of the files the compiler reads as C++ sources and headers.
bool cppFile(const fs::path& path)
{
    static const std::set<std::string> kEndings = {".h",   ".hh",  ".hpp", ".hxx", ".h++", ".inl",
                                                   ".ipp", ".tpp", ".tcc", ".inc", ".cpp", ".cc",
                                                   ".cxx", ".c++", ".c",   ".ixx", ".cppm"};
    return kEndings.count(path.extension().string()) > 0;
}

Tree readTree(const fs::path& root, const BuildFolders* built = nullptr)
{
    Tree tree;
    for (const char* top : {"src", "tools", "tests"}) {
        std::error_code ec;
        if (!fs::is_directory(root / top, ec))
            continue;
        // A link is read as the file it leads to, where an include opens it.
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (entry.is_symlink() || !entry.is_regular_file() || !cppFile(entry.path()))
                continue;
            tree[fs::relative(entry.path(), root).generic_string()] = readSource(entry.path());
        }
    }
    resolve(tree, root, built);
    return tree;
}

// The file below src/ an include of the suite's opens (by its first reading
// where none is there), or empty for one outside src/.
std::string inSrc(const Include& inc)
{
    return inc.opens.empty() ? std::string() : below(inc.opens.front(), "src/");
}

bool inFormsFolder(const std::string& path)
{
    const std::vector<std::string> p = parts(path);
    return !p.empty() && std::find(p.begin(), p.end() - 1, "forms") != p.end() - 1;
}

// The include as a breach says it: the file from the tree's root, the line,
// the include.
std::string said(const std::string& file, const Include& inc)
{
    std::string out = file + ":" + std::to_string(inc.line) + ": #" + inc.directive + " ";
    switch (inc.spelling) {
    case Spelling::Quoted: return out + "\"" + inc.target + "\"";
    case Spelling::Angled: return out + inc.target;
    case Spelling::Macro: break;
    }
    return out + inc.target + " (a macro: the file it opens is not known before the build)";
}

using Breaches = std::vector<std::string>;

// A rule, and the folder of the tree below which its cases' files are
// written (src/ unless it says).
struct Judged {
    template <class F>
        requires std::is_invocable_r_v<Breaches, F, const Tree&>
    Judged(F f, std::string r = "src/")
        : breaches(std::move(f))
        , root(std::move(r))
    {
    }
    std::function<Breaches(const Tree&)> breaches;
    std::string root;
};

// --- What a file reaches -------------------------------------------------

// A rule that keeps files off something: the ground a file stands on (none:
// the rule leaves it be) and whether a file on that ground may open a file.
// It judges what each file includes and what it reaches through the tree's
// own headers; a header on the same ground is judged for itself, so the way
// on stops there.
struct Reach {
    std::function<std::optional<std::string>(const std::string& file)> groundOf;
    std::function<bool(const std::string& ground, const std::string& opened)> mayOpen;
};

// Whether an include may stand on a ground: the file it opens may be
// opened; one the build makes, by any of its readings. A macro's file is
// not known, so it may stand on none.
bool mayStand(const Reach& r, const std::string& ground, const Include& inc)
{
    return inc.spelling != Spelling::Macro
           && std::any_of(inc.opens.begin(), inc.opens.end(),
                          [&](const std::string& o) { return r.mayOpen(ground, o); });
}

std::function<Breaches(const Tree&)> reachRule(std::function<Reach(const Tree&)> make)
{
    return [make](const Tree& tree) {
        const Reach r = make(tree);
        const auto ownHeader = [&tree](const Include& inc) { return inc.found && tree.count(inc.opens.front()); };
        // The shortest way from a header of the tree to what its ground may
        // not open, as a breach says it; empty where there is none.
        std::map<std::pair<std::string, std::string>, std::string> known;
        const auto wayOn = [&](const std::string& ground, const std::string& start) {
            const auto key = std::make_pair(ground, start);
            if (const auto k = known.find(key); k != known.end())
                return k->second;
            std::map<std::string, std::pair<std::string, const Include*>> cameBy;
            std::deque<std::string> todo = {start};
            std::set<std::string> seen = {start};
            std::string way;
            while (!todo.empty() && way.empty()) {
                const std::string at = todo.front();
                todo.pop_front();
                for (const Include& inc : tree.at(at).includes) {
                    if (!mayStand(r, ground, inc)) {
                        way = said(at, inc);
                        for (std::string back = at; back != start; back = cameBy.at(back).first)
                            way = said(cameBy.at(back).first, *cameBy.at(back).second) + ", and " + way;
                        break;
                    }
                    const std::string& next = inc.opens.front();
                    if (ownHeader(inc) && !seen.count(next) && r.groundOf(next) != ground) {
                        seen.insert(next);
                        cameBy[next] = {at, &inc};
                        todo.push_back(next);
                    }
                }
            }
            return known[key] = way;
        };
        Breaches out;
        for (const auto& [file, source] : tree) {
            const std::optional<std::string> ground = r.groundOf(file);
            if (!ground)
                continue;
            for (const Include& inc : source.includes) {
                if (!mayStand(r, *ground, inc))
                    out.push_back(said(file, inc));
                else if (ownHeader(inc) && r.groundOf(inc.opens.front()) != ground)
                    if (const std::string way = wayOn(*ground, inc.opens.front()); !way.empty())
                        out.push_back(said(file, inc) + ", and " + way);
            }
        }
        return out;
    };
}

// --- The rules -----------------------------------------------------------

Breaches screensIncludedOnlyByScreens(const Tree& tree)
{
    Breaches out;
    for (const auto& [file, source] : tree)
        if (const std::string from = below(file, "src/"); !from.empty() && !inFormsFolder(from))
            for (const Include& inc : source.includes)
                if (inFormsFolder(inSrc(inc)))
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
        const std::vector<std::string> from = parts(below(file, "src/"));
        if (from.size() < 3 || kLibraries.count(from[0]))
            continue;
        const std::string& program = from[0];
        for (const Include& inc : source.includes) {
            const std::string target = inSrc(inc);
            const std::vector<std::string> top = parts(target);
            if (top.size() != 2 || top[0] != program)
                continue;
            // The first include back down says why; the others would say it again.
            const std::string stem = unitOf(target);
            std::string why;
            for (const std::string& level : {stem + ".h", stem + ".cpp"}) {
                const auto found = tree.find("src/" + level);
                if (found == tree.end() || !why.empty())
                    continue;
                for (const Include& down : found->second.includes) {
                    const std::vector<std::string> to = parts(inSrc(down));
                    if (to.size() > 2 && to[0] == program) {
                        why = said(found->first, down);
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

// Units that include one another round a circle: the units on it, and its
// includes in turn from its first unit by name, the shortest way back to it.
struct Circle {
    std::set<std::string> units;
    std::string breach;
};

// The circles of units below src/ among the includes a filter keeps (from
// a file, to a file, both below src/), one a circle. A unit's include of
// another is the first line of its files that includes one of the other's.
std::vector<Circle> unitCircles(const Tree& tree,
                                const std::function<bool(const std::string&, const Edge&, const std::string&)>& counts)
{
    std::map<std::string, std::map<std::string, Edge>> edges; // unit -> unit it includes -> the include
    for (const auto& [file, source] : tree) {
        const std::string from = below(file, "src/");
        if (from.empty())
            continue;
        for (const Include& inc : source.includes) {
            const std::string to = inSrc(inc);
            if (to.empty() || unitOf(to) == unitOf(from) || !counts(from, Edge{file, inc}, to))
                continue;
            edges[unitOf(from)].emplace(unitOf(to), Edge{file, inc});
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
    std::vector<Circle> out;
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
        Circle found;
        for (size_t i = 0; i + 1 < circle.size(); ++i) {
            const Edge& e = includedBy(circle[i]).at(circle[i + 1]);
            found.breach += (found.breach.empty() ? "" : ", and ") + said(e.file, e.inc);
        }
        // The circle's other units are said with it.
        for (const std::string& other : reached)
            if (reaches(other, unit)) {
                circled.insert(other);
                found.units.insert(other);
            }
        out.push_back(std::move(found));
    }
    return out;
}

// Units of one program that include one another round a circle, one breach
// a circle. Includes already said by the top-level check are left out, so a
// breach is said once.
Breaches unitsIncludedRoundACircle(const Tree& tree, const std::set<std::pair<std::string, int>>& alreadySaid)
{
    Breaches out;
    for (const Circle& c : unitCircles(tree, [&](const std::string& from, const Edge& e, const std::string& to) {
             const std::vector<std::string> f = parts(from);
             return f.size() >= 2 && !kLibraries.count(f[0]) && parts(to).size() >= 2 && parts(to)[0] == f[0]
                    && !alreadySaid.count({e.file, e.inc.line});
         }))
        out.push_back(c.breach);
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

// The circles of units that stand in the libraries of old: the database
// and its handle, the grid's parts, the backup's restore with its archives
// and slots, two pairs of tag prints and the tag screens. Any other circle,
// or one of these grown by a unit, is a breach.
const std::vector<std::set<std::string>> kLibraryCirclesOfOld = {
    {"platform/db/Database", "platform/db/SqliteHandle"},
    {"platform/grid/DataControl", "platform/grid/DataGrid", "platform/grid/DataGridInternal",
     "platform/grid/GridColumn", "platform/grid/GridView"},
    {"shared/backup/FloppyArchive", "shared/backup/RestoreUnit", "shared/backup/SlotBackup"},
    {"shared/tags/RowTagLayouts", "shared/tags/RowTags"},
    {"shared/tags/ShapeTags", "shared/tags/TagPictures"},
    {"shared/forms/tags/PRTEFU", "shared/forms/tags/PRTEFULfr", "shared/forms/tags/TagForms"},
};

Breaches libraryUnitsRoundNoNewCircle(const Tree& tree)
{
    Breaches out;
    for (const Circle& c : unitCircles(tree, [](const std::string& from, const Edge&, const std::string& to) {
             return kLibraries.count(parts(from)[0]) && parts(to)[0] == parts(from)[0];
         }))
        if (std::none_of(kLibraryCirclesOfOld.begin(), kLibraryCirclesOfOld.end(), [&c](const std::set<std::string>& old) {
                return std::includes(old.begin(), old.end(), c.units.begin(), c.units.end());
            }))
            out.push_back(c.breach);
    return out;
}

// The folders of src/ that are a program's: every top folder but the libraries.
std::set<std::string> programsOf(const Tree& tree)
{
    std::set<std::string> out;
    for (const auto& [file, source] : tree)
        if (const std::vector<std::string> p = parts(below(file, "src/")); p.size() > 1 && !kLibraries.count(p[0]))
            out.insert(p[0]);
    return out;
}

// The top folder below src/ of a file the tree opens, or empty for one
// outside src/ or at its top.
std::string srcFolderOf(const std::string& opened)
{
    const std::vector<std::string> p = parts(below(opened, "src/"));
    return p.size() > 1 ? p[0] : std::string();
}

// The libraries every program builds on include nothing of a program: what
// two programs share lives in them, so the build of one never waits on, nor
// reaches into, another's.
std::function<Breaches(const Tree&)> librariesIncludeNoProgram = reachRule([](const Tree& tree) {
    return Reach{[](const std::string& file) -> std::optional<std::string> {
                     if (kLibraries.count(srcFolderOf(file)))
                         return "libraries";
                     return std::nullopt;
                 },
                 [programs = programsOf(tree)](const std::string&, const std::string& opened) {
                     return !programs.count(srcFolderOf(opened));
                 }};
});

// The files of one folder include nothing of another.
std::function<Breaches(const Tree&)> keptApart(const std::string& folder, const std::string& other)
{
    return reachRule([folder, other](const Tree&) {
        return Reach{[folder](const std::string& file) -> std::optional<std::string> {
                         if (srcFolderOf(file) == folder)
                             return folder;
                         return std::nullopt;
                     },
                     [other](const std::string&, const std::string& opened) { return srcFolderOf(opened) != other; }};
    });
}

// The node of shared/'s folder graph a file below src/ is in: its folder of
// shared/ (shared/tally/), or shared/ itself for a file at its top; empty
// outside shared/.
std::string sharedNodeOf(const std::string& path)
{
    const std::vector<std::string> p = parts(below(path, "src/"));
    if (p.size() < 2 || p[0] != "shared")
        return {};
    return p.size() == 2 ? "shared/" : "shared/" + p[1] + "/";
}

// The folders of shared/, and its top level, include one another one way,
// so the library has a bottom and a top; what two of them both need (the
// lists' locks and the run lock, which the entry's openings and the
// backup's restores take) lives at the top level under both. Some includes
// run back up of old and only they, each by its file and the file it opens:
// the line model's row operations and lookups over a tally's row range and
// floor tally (a tally reads lines), a production table laid out by the
// report kit (a report prints a tally), and the top level's routines over
// the backup (the start's recovery), the line model, the reports and the
// tallies, whose folders build on it in turn. Without those the graph has
// no circle, of two folders or of more; where one closes, each include of
// the circle is said, a new one along an arrow of old too.
const std::set<std::pair<std::string, std::string>> kSharedIncludesBackUpOfOld = {
    {"src/shared/list/RowOperations.h", "src/shared/tally/RowRange.h"},
    {"src/shared/list/ListLookups.cpp", "src/shared/tally/FloorTally.h"},
    {"src/shared/tally/ProductionTables.cpp", "src/shared/reports/ReportKit.h"},
    {"src/shared/ListRows.h", "src/shared/list/ListRepository.h"},
    {"src/shared/ListRows.cpp", "src/shared/list/ListRepository.h"},
    {"src/shared/PageRangeCheck.h", "src/shared/tally/RowRange.h"},
    {"src/shared/TallyRun.h", "src/shared/tally/RowRange.h"},
    {"src/shared/TallyRun.h", "src/shared/tally/TallyResult.h"},
    {"src/shared/CommandFailure.cpp", "src/shared/tally/AddOnRate.h"},
    {"src/shared/PrintDate.cpp", "src/shared/reports/ReportKit.h"},
    {"src/shared/StartRecovery.cpp", "src/shared/backup/SlotBackup.h"}};

Breaches sharedFoldersOneWay(const Tree& tree)
{
    std::map<std::pair<std::string, std::string>, Breaches> includes;
    std::map<std::string, std::set<std::string>> arrows;
    for (const auto& [file, source] : tree)
        if (const std::string from = sharedNodeOf(file); !from.empty())
            for (const Include& inc : source.includes)
                if (const std::string opened = inc.opens.empty() ? std::string() : inc.opens.front(),
                    to = sharedNodeOf(opened);
                    !to.empty() && to != from && !kSharedIncludesBackUpOfOld.count({file, opened})) {
                    includes[{from, to}].push_back(said(file, inc));
                    arrows[from].insert(to);
                }
    const auto reaches = [&arrows](const std::string& from, const std::string& to) {
        std::set<std::string> seen;
        std::vector<std::string> todo = {from};
        while (!todo.empty()) {
            const std::string at = todo.back();
            todo.pop_back();
            if (at == to)
                return true;
            if (seen.insert(at).second)
                for (const std::string& next : arrows[at])
                    todo.push_back(next);
        }
        return false;
    };
    Breaches out;
    for (const auto& [pair, said] : includes)
        if (reaches(pair.second, pair.first))
            out.insert(out.end(), said.begin(), said.end());
    return out;
}

// The engines: the shared routines and their reports, tags and schema, the
// programs' engine/ folders, and the platform's areas they are built over.
// They show nothing: no widget, no screen. Whether a file below src/ is an
// engine's, by the engines' wall's rule (cmake/LinkWall.cmake).
bool engineFile(const std::string& path)
{
    static const std::regex engine(QMV_ENGINE_PATHS), screen(QMV_SCREEN_PATHS);
    return std::regex_search(path, engine) && !std::regex_search(path, screen);
}

std::optional<std::string> engineGround(const std::string& file)
{
    if (engineFile(below(file, "src/")))
        return "engine";
    return std::nullopt;
}

// The engines include nothing of the layers the screens are made of, nor
// reach them through a header: a header of theirs may compile in an
// engine, which then links only in a program that shows screens.
std::function<Breaches(const Tree&)> enginesIncludeNoScreenLayer = reachRule([](const Tree&) {
    return Reach{engineGround, [](const std::string&, const std::string& opened) {
                     const std::string p = below(opened, "src/");
                     return !startsWith(p, "platform/ui/") && !startsWith(p, "platform/grid/");
                 }};
});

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

// The engines include no header of a Qt module but Qt Core, Gui and Sql
// (not the widgets, nor the print support, which links them, nor any
// other), in any spelling, nor reach one through a header: Qt's include
// folder comes with Qt Core, so <QtWidgets/QLabel> would compile in an
// engine as well were it not for the build's header wall. Nor do they
// include a form's generated header (ui_….h), which the build makes only
// where a library builds forms.
std::function<Breaches(const Tree&)> enginesIncludeOnlyTheirQt = reachRule([](const Tree&) {
    return Reach{engineGround, [](const std::string&, const std::string& opened) {
                     const std::string m = qtModuleOf(opened);
                     return (m.empty() || m == "QtCore" || m == "QtGui" || m == "QtSql")
                            && !startsWith(fs::path(opened).filename().string(), "ui_");
                 }};
});

// Qt's print support lives inside the print layer's sources: its headers
// show none of it, so what draws a print needs no widgets.
Breaches printSupportOnlyInsideThePrintLayer(const Tree& tree)
{
    Breaches out;
    for (const auto& [file, source] : tree)
        if (startsWith(file, "src/") && (!startsWith(file, "src/platform/print/") || !file.ends_with(".cpp")))
            for (const Include& inc : source.includes)
                if (!inc.opens.empty() && qtModuleOf(inc.opens.front()) == "QtPrintSupport")
                    out.push_back(said(file, inc));
    return out;
}

// A program builds on the libraries alone; Dador, which shows the main
// program's screens over the state it holds, also on zoriri: the programs
// each is over, as the top CMakeLists.txt declares them ("dador>zoriri,…").
const std::set<std::pair<std::string, std::string>> kProgramsOverPrograms = [] {
    std::set<std::pair<std::string, std::string>> over;
    std::stringstream pairs(QMV_PROGRAMS_OVER);
    for (std::string pair; std::getline(pairs, pair, ',');)
        if (const size_t at = pair.find('>'); at != std::string::npos)
            over.emplace(pair.substr(0, at), pair.substr(at + 1));
    return over;
}();

std::function<Breaches(const Tree&)> programsIncludeNoOtherProgram = reachRule([](const Tree& tree) {
    const std::set<std::string> programs = programsOf(tree);
    return Reach{[programs](const std::string& file) -> std::optional<std::string> {
                     if (const std::string p = srcFolderOf(file); programs.count(p))
                         return p;
                     return std::nullopt;
                 },
                 [programs](const std::string& ground, const std::string& opened) {
                     const std::string to = srcFolderOf(opened);
                     return !programs.count(to) || to == ground || kProgramsOverPrograms.count({ground, to});
                 }};
});

// What the files of a folder (or one file) may include: the folders of the
// suite its library is built over, one path prefix each as an include
// folder names them, and the Qt modules (any, where it names none). Files
// outside the tree that are no Qt module's (the standard library's,
// SQLite's) are every file's.
struct Ground {
    std::string files;
    std::vector<std::string> mayUse;
    std::optional<std::set<std::string>> qt = std::nullopt;
};

// Each file below `root` goes by the first ground whose `files` it starts
// with, and may open the files its prefixes name through any of the include
// folders its root's files have.
Judged overItsGround(std::string root, std::vector<Ground> grounds)
{
    return Judged(reachRule([root, grounds](const Tree&) {
                      const std::vector<std::string> folders = includeFoldersOf(root);
                      return Reach{[root, grounds](const std::string& file) -> std::optional<std::string> {
                                       const std::string p = below(file, root);
                                       for (size_t i = 0; i < grounds.size(); ++i)
                                           if (!p.empty() && startsWith(p, grounds[i].files))
                                               return std::to_string(i);
                                       return std::nullopt;
                                   },
                                   [root, grounds, folders](const std::string& ground, const std::string& opened) {
                                       const Ground& g = grounds[std::stoul(ground)];
                                       if (opened.front() == '/') {
                                           const std::string m = qtModuleOf(opened);
                                           return m.empty() || !g.qt || g.qt->count(m) > 0;
                                       }
                                       for (const std::string& dir : folders)
                                           for (const std::string& prefix : g.mayUse)
                                               if (startsWith(opened, dir + "/" + prefix))
                                                   return true;
                                       return false;
                                   }};
                  }),
                  root);
}

const std::set<std::string> kQtCore = {"QtCore"};
const std::set<std::string> kQtData = {"QtCore", "QtSql"};
const std::set<std::string> kQtGui = {"QtCore", "QtGui"};
const std::set<std::string> kQtWidgets = {"QtCore", "QtGui", "QtWidgets"};

// The platform's areas, one library each, include only the areas their
// library is built over and the Qt modules they link (the data layer Qt
// Sql, the print layer Qt's print support in its sources), and nothing of
// shared/ or of a program.
const std::vector<Ground> kPlatformAreas = {
    {"platform/core/", {"platform/core/"}, kQtCore},
    {"platform/db/", {"platform/db/", "platform/core/"}, kQtData},
    {"platform/process/", {"platform/process/", "platform/core/"}, kQtCore},
    {"platform/print/", {"platform/print/", "platform/core/"}, std::set<std::string>{"QtCore", "QtGui", "QtPrintSupport"}},
    {"platform/gridtypes/", {"platform/gridtypes/"}, kQtGui},
    {"platform/ui/", {"platform/ui/", "platform/core/"}, kQtWidgets},
    {"platform/grid/", {"platform/grid/", "platform/core/", "platform/db/", "platform/ui/", "platform/gridtypes/"},
     std::set<std::string>{"QtCore", "QtGui", "QtWidgets", "QtSql"}},
    // An area the table does not name yet is over none.
    {"platform/", {}, std::set<std::string>{}},
};

// The screens hold no SQL: a form reads its controls and calls an engine or
// a repository, which holds the statement.
Breaches screensHoldNoSql(const Tree& tree)
{
    Breaches out;
    for (const auto& [file, source] : tree)
        if (const std::string p = below(file, "src/"); inFormsFolder(p))
            for (const Line& line : source.sql)
                out.push_back(file + ":" + std::to_string(line.number) + ": " + line.text);
    return out;
}

const std::vector<Ground> kSchemaGround = {{"shared/schema/", {"shared/schema/", "platform/core/", "platform/db/"}, kQtData}};

// The creation tool builds while the programs change: its library is over
// the schema and the platform's core (with the data layer under the
// schema); its run says its last words in a box.
const std::vector<Ground> kCreationToolGround = {
    {"qb/main.cpp", {"qb/", "shared/schema/", "platform/core/", "platform/db/", "platform/ui/"},
     std::set<std::string>{"QtCore", "QtSql", "QtGui", "QtWidgets"}},
    {"qb/CreateTool.", {"qb/", "shared/schema/", "platform/core/", "platform/db/", "platform/ui/"},
     std::set<std::string>{"QtCore", "QtSql", "QtGui", "QtWidgets"}},
    {"qb/", {"qb/", "shared/schema/", "platform/core/", "platform/db/"}, kQtData}};

// The tests of the libraries link nothing of a program; those of the
// platform nothing of shared/ either.
const std::vector<Ground> kLibraryTestsGround = {{"platform/", {"platform/", "support/"}},
                                                 {"shared/", {"shared/", "platform/", "support/", "qb/"}},
                                                 {"support/", {"support/", "platform/", "shared/"}}};

struct Rule {
    std::string name;
    Judged rule;
};

const std::vector<Rule>& rules()
{
    static const std::vector<Rule> table = {
        {"ScreensAreIncludedOnlyByScreens", screensIncludedOnlyByScreens},
        {"NoIncludeRunsBackUpInsideAProgram", noIncludeRunsBackUp},
        {"LibrariesHaveNoNewCircleOfUnits", libraryUnitsRoundNoNewCircle},
        // pellun needs nothing of the main program: the entry it opens lives
        // with the shared screens.
        {"PellunIncludesNothingOfZoriri", keptApart("pellun", "zoriri")},
        {"LibrariesIncludeNothingOfAProgram", librariesIncludeNoProgram},
        {"ProgramsIncludeNoOtherProgramButDadorZoriri", programsIncludeNoOtherProgram},
        {"SharedFoldersIncludeOneAnotherOneWay", sharedFoldersOneWay},
        {"PlatformAreasIncludeOnlyTheAreasUnderThem", overItsGround("src/", kPlatformAreas)},
        {"EnginesIncludeNothingOfTheScreensLayers", enginesIncludeNoScreenLayer},
        {"EnginesIncludeOnlyQtCoreGuiAndSql", enginesIncludeOnlyTheirQt},
        {"QtPrintSupportOnlyInsideThePrintLayer", printSupportOnlyInsideThePrintLayer},
        {"SchemaOverThePlatformsDataLayerOnly", overItsGround("src/", kSchemaGround)},
        {"ScreensHoldNoSql", screensHoldNoSql},
        {"CreationToolOverTheSchemaAndThePlatform", overItsGround("tools/", kCreationToolGround)},
        {"LibraryTestsIncludeNothingOfAProgram", overItsGround("tests/", kLibraryTestsGround)},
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

// The folder that holds src/, tools/ and tests/.
fs::path repoRoot()
{
    return fs::path(QMV_SOURCE_DIR).parent_path();
}

// A file of a rule's root that has includes.
std::string sampleOf(const std::string& root)
{
    if (root == "tools/")
        return "tools/qb/main.cpp";
    if (root == "tests/")
        return "tests/support/test_main.cpp";
    return "src/zoriri/main.cpp";
}

TEST_P(IncludeRules, HoldOverTheSourceTree)
{
    static const Tree tree = readTree(repoRoot(), &buildFolders());
    const std::string sample = sampleOf(GetParam().rule.root);
    // The tree is there to check: the files, with their includes.
    ASSERT_TRUE(tree.count(sample) && !tree.at(sample).includes.empty()) << repoRoot() << " " << sample;
    const Breaches breaches = GetParam().rule.breaches(tree);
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
    // A bare class header goes to the module folder the compiler finds it in.
    EXPECT_EQ(qtModuleOf(outsideFile("QMessageBox")), "QtWidgets");
    EXPECT_EQ(qtModuleOf(outsideFile("QPrinter")), "QtPrintSupport");
    EXPECT_EQ(qtModuleOf(outsideFile("qaction.h")), "QtGui");
    EXPECT_EQ(qtModuleOf(outsideFile("QString")), "QtCore");
    EXPECT_EQ(qtModuleOf(outsideFile("vector")), "");
}

// The include folders the build gives a source are read from its compile
// commands: an area's folder given to an engine's source opens that area's
// headers by their bare names, and the rules judge them so.
TEST(IncludeRulesGround, BuildsIncludeFoldersAreRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path root(dir.path().toStdString());
    for (const auto& [path, text] : std::vector<std::pair<std::string, std::string>>{
             {"src/shared/tally/Transfer.cpp", "#include \"Form.h\"\n#include <QtWidgets/QLabel>\n"},
             {"src/platform/ui/Form.h", ""}}) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    const std::string qt = qtHeaders().generic_string();
    const std::string commands = "[{\"directory\": \"" + root.generic_string() + "/build\", \"command\": \"c++ -I"
                                 + root.generic_string() + "/build/wall -I ../src/platform/ui -iquote" + root.generic_string()
                                 + "/src -isystem " + qt + " -c ../src/shared/tally/Transfer.cpp\", \"file\": "
                                 "\"../src/shared/tally/Transfer.cpp\"}]";
    fs::create_directories(root / "build/wall/QtWidgets");
    std::ofstream(root / "build/wall/QtWidgets/QLabel") << "#error\n";
    const BuildFolders built = buildFoldersOf(QByteArray::fromStdString(commands), root, root / "build/wall");
    EXPECT_EQ(built, (BuildFolders{{"src/shared/tally/Transfer.cpp", {"src/platform/ui", "src"}}}));
    EXPECT_EQ(enginesIncludeNoScreenLayer(readTree(root, &built)),
              (Breaches{"src/shared/tally/Transfer.cpp:1: #include \"Form.h\""}));
    EXPECT_EQ(enginesIncludeOnlyTheirQt(readTree(root, &built)),
              (Breaches{"src/shared/tally/Transfer.cpp:2: #include <QtWidgets/QLabel>"}));
    // The tree the build compiles is there to read.
    EXPECT_TRUE(buildFolders().count("src/zoriri/engine/Activation.cpp")) << QMV_COMPILE_COMMANDS;
}

INSTANTIATE_TEST_SUITE_P(Src, IncludeRules, ::testing::ValuesIn(rules()),
                         [](const ::testing::TestParamInfo<Rule>& info) { return info.param.name; });

// Each rule over a small tree of its own: what it takes as a breach, and
// what it lets pass.
struct TreeCase {
    const char* what;
    Judged rule;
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
      {"shared/StartRecovery.cpp", "#include \"shared/backup/SlotBackup.h\"\n#include \"shared/RunLock.h\"\n"},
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
    {"engines including Qt's widgets in any spelling", enginesIncludeOnlyTheirQt,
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
    {"engines including another Qt module, a uic header, a header by a link, by another ending, after a byte-order "
     "mark", enginesIncludeOnlyTheirQt,
     {{"p/engine/Bom.cpp", "\xEF\xBB\xBF#include <QtWidgets/QLabel>\n"},
      {"p/engine/Box.cpp", "#include \"ui_Box.h\"\n#include \"p/engine/Look.hpp\"\n#include \"p/engine/qt/QLabel\"\n"
                           "#include \"p/engine/Draw.inl\"\n"},
      {"p/engine/Draw.inl", "#include <QtPrintSupport/QPrinter>\n"},
      {"p/engine/Look.hpp", "#include <QtWidgets/QWidget>\n#include <QtGui/QColor>\n"},
      {"p/engine/qt", "->$QT/QtWidgets"},
      {"p/engine/Moc.cpp", "#include \"moc_Moc.cpp\"\n#include \"Moc.moc\"\n"},
      {"p/forms/F.cpp", "#include \"ui_F.h\"\n#include <QtOpenGLWidgets/QOpenGLWidget>\n"},
      {"shared/tally/Gl.cpp", "#include <QtOpenGLWidgets/QOpenGLWidget>\n#include <QtNetwork/QTcpSocket>\n"
                              "#include <QtSql/QSqlQuery>\n#include <QtCore/QString>\n"}},
     {"src/p/engine/Bom.cpp:1: #include <QtWidgets/QLabel>", "src/p/engine/Box.cpp:1: #include \"ui_Box.h\"",
      "src/p/engine/Box.cpp:3: #include \"p/engine/qt/QLabel\"", "src/p/engine/Draw.inl:1: #include <QtPrintSupport/QPrinter>",
      "src/p/engine/Look.hpp:1: #include <QtWidgets/QWidget>",
      "src/shared/tally/Gl.cpp:1: #include <QtOpenGLWidgets/QOpenGLWidget>",
      "src/shared/tally/Gl.cpp:2: #include <QtNetwork/QTcpSocket>"}},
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
    {"screens holding SQL in pieces, in a macro, with no blank after its word", screensHoldNoSql,
     {{"shared/forms/PRT.cpp",
       "auto q = QStringLiteral(\"SEL\" \"ECT x FROM t\");\n"
       "#define KQ \"DELETE FROM t WHERE x = ?\"\n"
       "auto r = \"select*from t\";\n"
       "auto a = \"UPD\" // the table\n"
       "         \"ATE t SET x = 1\";\n"
       "auto c = tr(\"Delete?\"); auto d = \"SELECTED\" \"ROWS\";\n"
       "#define LABEL \"With\"\n"}},
     {"src/shared/forms/PRT.cpp:1: auto q = QStringLiteral(\"SEL\" \"ECT x FROM t\");",
      "src/shared/forms/PRT.cpp:2: #define KQ \"DELETE FROM t WHERE x = ?\"",
      "src/shared/forms/PRT.cpp:3: auto r = \"select*from t\";", "src/shared/forms/PRT.cpp:4: auto a = \"UPD\" // the table"}},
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
    // $QT stands for Qt's include folder, $QTNAME for its name, $QTSYS and
    // $QTSYSROOT for its path below the nearest and the farthest system
    // include folder that holds it.
    {"engines including Qt's widgets by any way to the file", enginesIncludeOnlyTheirQt,
     {{"shared/tally/Transfer.cpp",
       "#include <$QTSYS/QtWidgets/QMessageBox>\n#include <$QTSYSROOT/QtWidgets/QMessageBox>\n"
       "#include <$QT/QtWidgets/QMessageBox>\n#include <../$QTNAME/QtWidgets/QMessageBox>\n"
       "#include <QtCore/../QtWidgets/QMessageBox>\n#include /* box */ <QtWidgets/QMessageBox>\n"
       "/* old: */ #include <QtWidgets/QMessageBox>\n#include \\\n<QtWidgets/QMessageBox>\n"
       "%:include <QtWidgets/QMessageBox>\n#include_next <QtWidgets/QMessageBox>\n#import <QtWidgets/QMessageBox>\n"
       "#define QMV_W <QtWidgets/QMessageBox>\n#include QMV_W\n#  include <QtCore/../QtGui/QImage>\n"},
      {"p/engine/Run.cpp", "%: include <QtPrintSupport/../QtPrintSupport/QPrinter>\n"}},
     {"src/p/engine/Run.cpp:1: #include <QtPrintSupport/../QtPrintSupport/QPrinter>",
      "src/shared/tally/Transfer.cpp:1: #include <$QTSYS/QtWidgets/QMessageBox>",
      "src/shared/tally/Transfer.cpp:2: #include <$QTSYSROOT/QtWidgets/QMessageBox>",
      "src/shared/tally/Transfer.cpp:3: #include <$QT/QtWidgets/QMessageBox>",
      "src/shared/tally/Transfer.cpp:4: #include <../$QTNAME/QtWidgets/QMessageBox>",
      "src/shared/tally/Transfer.cpp:5: #include <QtCore/../QtWidgets/QMessageBox>",
      "src/shared/tally/Transfer.cpp:6: #include <QtWidgets/QMessageBox>",
      "src/shared/tally/Transfer.cpp:7: #include <QtWidgets/QMessageBox>",
      "src/shared/tally/Transfer.cpp:8: #include <QtWidgets/QMessageBox>",
      "src/shared/tally/Transfer.cpp:10: #include <QtWidgets/QMessageBox>",
      "src/shared/tally/Transfer.cpp:11: #include_next <QtWidgets/QMessageBox>",
      "src/shared/tally/Transfer.cpp:12: #import <QtWidgets/QMessageBox>",
      "src/shared/tally/Transfer.cpp:14: #include QMV_W (a macro: the file it opens is not known before the build)"}},
    {"what only looks like an include: in a comment, a string, a raw string, a group under #if 0",
     enginesIncludeOnlyTheirQt,
     {{"shared/tally/Transfer.cpp",
       "// #include <QtWidgets/QMessageBox>\n/* #include <QWidget>\n#include <QWidget> */\n"
       "const char* a = \"#include <QWidget>\";\nconst char* b = R\"x(\n#include <QWidget>\n)x\";\n"
       "#if 0\n#include <QWidget>\n#if QMV_X\n#endif\n#include <QLabel>\n#endif\n#include <QString>\n"
       "int n = 1'000; char q = '\"';\n#include <QtGui/QColor>\n"}},
     {}},
    {"engines reaching the screens' layers by any spelling, and through a header", enginesIncludeNoScreenLayer,
     {{"shared/tally/Transfer.cpp",
       "#include <platform/ui/ScreenFit.h>\n#include \"../../platform/ui/ScreenFit.h\"\n"
       "#include \"shared/../platform/ui/ScreenFit.h\"\n#include \"platform/../platform/grid/GridColumn.h\"\n"
       "#include \"./platform/ui/ScreenFit.h\"\n#include \"platform//ui/ScreenFit.h\"\n"
       "#include \"platform/gridtypes/GridTypes.h\"\n"},
      {"platform/db/Compaction.cpp",
       "#include <platform/ui/ScreenFit.h>\n#include \"../ui/ScreenFit.h\"\n#include \"platform/db/../ui/ScreenFit.h\"\n"},
      {"p/engine/StartUp.h", "#include \"p/App.h\"\n"}, {"p/App.h", "#include \"platform/ui/Form.h\"\n"},
      {"p/engine/Run.h", "#include \"p/State.h\"\n"}, {"p/State.h", "namespace qmv { class Navigator; }\n"},
      {"platform/ui/ScreenFit.h", ""}, {"platform/ui/Form.h", "#include <QWidget>\n"},
      {"platform/grid/GridColumn.h", ""}, {"platform/gridtypes/GridTypes.h", ""}},
     {"src/p/engine/StartUp.h:1: #include \"p/App.h\", and src/p/App.h:1: #include \"platform/ui/Form.h\"",
      "src/platform/db/Compaction.cpp:1: #include <platform/ui/ScreenFit.h>",
      "src/platform/db/Compaction.cpp:2: #include \"../ui/ScreenFit.h\"",
      "src/platform/db/Compaction.cpp:3: #include \"platform/db/../ui/ScreenFit.h\"",
      "src/shared/tally/Transfer.cpp:1: #include <platform/ui/ScreenFit.h>",
      "src/shared/tally/Transfer.cpp:2: #include \"../../platform/ui/ScreenFit.h\"",
      "src/shared/tally/Transfer.cpp:3: #include \"shared/../platform/ui/ScreenFit.h\"",
      "src/shared/tally/Transfer.cpp:4: #include \"platform/../platform/grid/GridColumn.h\"",
      "src/shared/tally/Transfer.cpp:5: #include \"./platform/ui/ScreenFit.h\"",
      "src/shared/tally/Transfer.cpp:6: #include \"platform//ui/ScreenFit.h\""}},
    {"engines reaching Qt's widgets through the tree's headers", enginesIncludeOnlyTheirQt,
     {{"p/engine/StartUp.h", "#include \"p/App.h\"\n"}, {"p/App.h", "#include <QString>\n#include \"platform/ui/Form.h\"\n"},
      {"platform/ui/Form.h", "#include <QtCore/QObject>\n#include <QWidget>\n"},
      {"p/engine/Switches.cpp", "#include \"p/engine/StartUp.h\"\n#include \"shared/Dates.h\"\n"},
      {"shared/Dates.h", "#include <QDate>\n"}},
     {"src/p/engine/StartUp.h:1: #include \"p/App.h\", and src/p/App.h:2: #include \"platform/ui/Form.h\", and "
      "src/platform/ui/Form.h:2: #include <QWidget>"}},
    {"the platform over shared/ and programs by any spelling; its areas over Qt modules not under them",
     overItsGround("src/", kPlatformAreas),
     {{"platform/db/Compaction.cpp",
       "#include <shared/ProjectDatabaseName.h>\n#include \"../../shared/ProjectDatabaseName.h\"\n"
       "#include \"platform/db/../../shared/ProjectDatabaseName.h\"\n#include <QtGui/QImage>\n"
       "#include <QSqlQuery>\n#include <zoriri/ZoririApp.h>\n#include \"../../zoriri/ZoririApp.h\"\n"
       "#include <vector>\n"},
      {"platform/core/Log.cpp", "#include <QString>\n#include <QColor>\n"},
      {"platform/process/Run.cpp", "#include \"platform/core/Paths.h\"\n"},
      {"platform/core/Paths.h", "#include \"p/App.h\"\n"},
      {"platform/gridtypes/GridTypes.h", "#include <QColor>\n#include <QWidget>\n"},
      {"platform/print/Pdf.cpp", "#include <QPainter>\n#include <QPrinter>\n"},
      {"platform/ui/Form.h", "#include <QWidget>\n#include <QSqlQuery>\n"},
      {"platform/grid/DataGrid.cpp", "#include <QTableView>\n#include <QSqlRecord>\n#include <QTest>\n"},
      {"shared/ProjectDatabaseName.h", ""}, {"zoriri/ZoririApp.h", ""}, {"p/App.h", ""}},
     {"src/platform/core/Log.cpp:2: #include <QColor>", "src/platform/core/Paths.h:1: #include \"p/App.h\"",
      "src/platform/db/Compaction.cpp:1: #include <shared/ProjectDatabaseName.h>",
      "src/platform/db/Compaction.cpp:2: #include \"../../shared/ProjectDatabaseName.h\"",
      "src/platform/db/Compaction.cpp:3: #include \"platform/db/../../shared/ProjectDatabaseName.h\"",
      "src/platform/db/Compaction.cpp:4: #include <QtGui/QImage>",
      "src/platform/db/Compaction.cpp:6: #include <zoriri/ZoririApp.h>",
      "src/platform/db/Compaction.cpp:7: #include \"../../zoriri/ZoririApp.h\"",
      "src/platform/grid/DataGrid.cpp:3: #include <QTest>",
      "src/platform/gridtypes/GridTypes.h:2: #include <QWidget>",
      "src/platform/process/Run.cpp:1: #include \"platform/core/Paths.h\", and src/platform/core/Paths.h:1: #include "
      "\"p/App.h\"",
      "src/platform/ui/Form.h:2: #include <QSqlQuery>"}},
    {"programs including other programs by any spelling, and through Dador's way to zoriri",
     programsIncludeNoOtherProgram,
     {{"pellun/engine/FloorCopy.cpp",
       "#include <dador/engine/SingleCopy.h>\n#include \"../../dador/engine/SingleCopy.h\"\n"
       "#include \"pellun/../dador/engine/SingleCopy.h\"\n#include \"../PellunApp.h\"\n"},
      {"dorvan/engine/StartUp.cpp", "#include \"../../zoriri/engine/StartUp.h\"\n#include DORVAN_START\n"},
      {"vosterk1/Vosterk1App.cpp", "#include \"../pellun/engine/FloorCopy.h\"\n"},
      {"dador/forms/MAINMENU.cpp", "#include \"zoriri/ZoririApp.h\"\n#include \"../../zoriri/forms/OPTMENU.h\"\n"},
      {"zoriri/ZoririApp.h", "#include \"shared/Session.h\"\n#include \"pellun/PellunApp.h\"\n"},
      {"zoriri/forms/OPTMENU.h", "#include \"zoriri/engine/StartUp.h\"\n"}, {"zoriri/engine/StartUp.h", ""},
      {"dador/engine/SingleCopy.h", ""}, {"pellun/engine/FloorCopy.h", ""}, {"pellun/PellunApp.h", ""},
      {"shared/Session.h", ""}},
     {"src/dador/forms/MAINMENU.cpp:1: #include \"zoriri/ZoririApp.h\", and src/zoriri/ZoririApp.h:2: #include "
      "\"pellun/PellunApp.h\"",
      "src/dorvan/engine/StartUp.cpp:1: #include \"../../zoriri/engine/StartUp.h\"",
      "src/dorvan/engine/StartUp.cpp:2: #include DORVAN_START (a macro: the file it opens is not known before the "
      "build)",
      "src/pellun/engine/FloorCopy.cpp:1: #include <dador/engine/SingleCopy.h>",
      "src/pellun/engine/FloorCopy.cpp:2: #include \"../../dador/engine/SingleCopy.h\"",
      "src/pellun/engine/FloorCopy.cpp:3: #include \"pellun/../dador/engine/SingleCopy.h\"",
      "src/vosterk1/Vosterk1App.cpp:1: #include \"../pellun/engine/FloorCopy.h\"",
      "src/zoriri/ZoririApp.h:2: #include \"pellun/PellunApp.h\""}},
    {"the libraries including a program's files by any spelling", librariesIncludeNoProgram,
     {{"shared/tally/Transfer.cpp", "#include \"../../pellun/engine/FloorCopy.h\"\n#include <pellun/engine/FloorCopy.h>\n"
                                    "#include \"../list/ListLine.h\"\n"},
      {"platform/db/Compaction.cpp", "#include <zoriri/ZoririApp.h>\n#include \"../../zoriri/ZoririApp.h\"\n"},
      {"pellun/engine/FloorCopy.h", ""}, {"zoriri/ZoririApp.h", ""}, {"shared/list/ListLine.h", ""}},
     {"src/platform/db/Compaction.cpp:1: #include <zoriri/ZoririApp.h>",
      "src/platform/db/Compaction.cpp:2: #include \"../../zoriri/ZoririApp.h\"",
      "src/shared/tally/Transfer.cpp:1: #include \"../../pellun/engine/FloorCopy.h\"",
      "src/shared/tally/Transfer.cpp:2: #include <pellun/engine/FloorCopy.h>"}},
    {"the schema over the line model by any spelling, through the data layer, or over Qt's widgets",
     overItsGround("src/", kSchemaGround),
     {{"shared/schema/Schema.cpp", "#include \"../list/ListLine.h\"\n#include <shared/list/ListLine.h>\n"
                                   "#include \"platform/db/Database.h\"\n#include <QtWidgets/QMessageBox>\n"
                                   "#include <QSqlQuery>\n#include \"Schema.h\"\n"},
      {"platform/db/Database.h", "#include \"platform/core/Vb.h\"\n#include \"shared/list/ListLine.h\"\n"},
      {"platform/core/Vb.h", "#include <QString>\n"}, {"shared/list/ListLine.h", ""}, {"shared/schema/Schema.h", ""}},
     {"src/shared/schema/Schema.cpp:1: #include \"../list/ListLine.h\"",
      "src/shared/schema/Schema.cpp:2: #include <shared/list/ListLine.h>",
      "src/shared/schema/Schema.cpp:3: #include \"platform/db/Database.h\", and src/platform/db/Database.h:2: #include "
      "\"shared/list/ListLine.h\"",
      "src/shared/schema/Schema.cpp:4: #include <QtWidgets/QMessageBox>"}},
    {"the creation tool's library over the line model, Qt's widgets, or through the schema; its run over the screens'",
     overItsGround("tools/", kCreationToolGround),
     {{"qb/CreateDataFolder.cpp", "#include \"CreateDataFolder.h\"\n#include \"../../src/shared/list/ListLine.h\"\n"
                                  "#include <QtWidgets/QMessageBox>\n#include \"shared/schema/Schema.h\"\n"},
      {"qb/CreateDataFolder.h", "#include <QString>\n"},
      {"qb/main.cpp", "#include <QApplication>\n#include \"platform/ui/ScreenMessages.h\"\n#include \"qb/CreateTool.h\"\n"},
      {"qb/CreateTool.h", "#include \"qb/CreateDataFolder.h\"\n"},
      {"../src/shared/schema/Schema.h", "#include \"platform/db/Database.h\"\n#include \"shared/tally/Tally.h\"\n"},
      {"../src/shared/list/ListLine.h", ""}, {"../src/shared/tally/Tally.h", ""}, {"../src/platform/db/Database.h", ""},
      {"../src/platform/ui/ScreenMessages.h", "#include <QWidget>\n"}},
     {"tools/qb/CreateDataFolder.cpp:2: #include \"../../src/shared/list/ListLine.h\"",
      "tools/qb/CreateDataFolder.cpp:3: #include <QtWidgets/QMessageBox>",
      "tools/qb/CreateDataFolder.cpp:4: #include \"shared/schema/Schema.h\", and src/shared/schema/Schema.h:2: #include "
      "\"shared/tally/Tally.h\""}},
    {"the libraries' tests over a program by any spelling, or through the tests' support",
     overItsGround("tests/", kLibraryTestsGround),
     {{"shared/NewProbe_test.cpp", "#include \"../../src/zoriri/ZoririApp.h\"\n#include <zoriri/ZoririApp.h>\n"
                                   "#include \"support/ZoririSteps.h\"\n#include \"qb/CreateDataFolder.h\"\n"},
      {"support/ZoririSteps.h", "#include \"support/TestEnv.h\"\n#include \"zoriri/ZoririApp.h\"\n"},
      {"support/TestEnv.h", ""}, {"../src/zoriri/ZoririApp.h", ""}, {"../tools/qb/CreateDataFolder.h", ""}},
     {"tests/shared/NewProbe_test.cpp:1: #include \"../../src/zoriri/ZoririApp.h\"",
      "tests/shared/NewProbe_test.cpp:2: #include <zoriri/ZoririApp.h>",
      "tests/shared/NewProbe_test.cpp:3: #include \"support/ZoririSteps.h\", and tests/support/ZoririSteps.h:2: "
      "#include \"zoriri/ZoririApp.h\"",
      "tests/support/ZoririSteps.h:2: #include \"zoriri/ZoririApp.h\""}},
    {"screens holding SQL in any case, in a raw string, after an escaped line break", screensHoldNoSql,
     {{"shared/forms/ZAIMEI.cpp",
       "static const char* kQ = \"select 支給形態 from 工事テーブル\";\n"
       "static const char* kR = R\"sql(SELECT x FROM t)sql\";\n"
       "auto s = QStringLiteral(\"\\n SELECT x FROM t\");\n"
       "auto u = u8R\"(\n  Update t SET x = 1)\";\n"
       "// db.exec(\"DELETE FROM t\");\n"
       "/* \"DROP TABLE t\" */ auto m = QStringLiteral(\"Selected\");\n"
       "#if 0\nq(\"DELETE FROM t\");\n#endif\n"
       "auto w = tr(\"With\"); auto n = QStringLiteral(\"  (begin)\");\n"}},
     {"src/shared/forms/ZAIMEI.cpp:1: static const char* kQ = \"select 支給形態 from 工事テーブル\";",
      "src/shared/forms/ZAIMEI.cpp:2: static const char* kR = R\"sql(SELECT x FROM t)sql\";",
      "src/shared/forms/ZAIMEI.cpp:3: auto s = QStringLiteral(\"\\n SELECT x FROM t\");",
      "src/shared/forms/ZAIMEI.cpp:4: auto u = u8R\"("}},
    {"shared folders round a circle of three, by any spelling, and with the top level", sharedFoldersOneWay,
     {{"shared/backup/SlotBackup.cpp", "#include \"shared/registered/RegisteredNames.h\"\n#include \"../RunLock.h\"\n"},
      {"shared/tally/Transfer.cpp", "#include \"shared/backup/SlotBackup.h\"\n#include \"../list/ListLine.h\"\n"},
      {"shared/registered/RegisteredNames.cpp", "#include \"shared/tally/Tally.h\"\n"},
      {"shared/tags/RowTags.cpp", "#include <shared/entry/BegunLines.h>\n"},
      {"shared/entry/Load.cpp", "#include \"../tags/RowTags.h\"\n"},
      {"shared/OpeningLocks.cpp", "#include \"shared/PrintDate.h\"\n#include \"shared/forms/Look.h\"\n"},
      {"shared/PrintDate.cpp", "#include \"shared/reports/ReportKit.h\"\n"}, {"shared/PrintDate.h", ""},
      {"shared/forms/Look.cpp", "#include \"shared/OpeningLocks.h\"\n"},
      {"shared/list/ListLookups.cpp", "#include \"shared/tally/FloorTally.h\"\n#include \"../RunLock.h\"\n"},
      {"shared/reports/ReportKit.cpp", "#include \"shared/OpeningLocks.h\"\n"},
      {"shared/backup/SlotBackup.h", ""}, {"shared/registered/RegisteredNames.h", ""}, {"shared/tally/Tally.h", ""},
      {"shared/tally/FloorTally.h", ""}, {"shared/list/ListLine.h", ""}, {"shared/entry/BegunLines.h", ""},
      {"shared/tags/RowTags.h", ""}, {"shared/reports/ReportKit.h", ""}, {"shared/forms/Look.h", ""},
      {"shared/OpeningLocks.h", ""}, {"shared/RunLock.h", ""}},
     {"src/shared/OpeningLocks.cpp:2: #include \"shared/forms/Look.h\"",
      "src/shared/backup/SlotBackup.cpp:1: #include \"shared/registered/RegisteredNames.h\"",
      "src/shared/entry/Load.cpp:1: #include \"../tags/RowTags.h\"",
      "src/shared/forms/Look.cpp:1: #include \"shared/OpeningLocks.h\"",
      "src/shared/registered/RegisteredNames.cpp:1: #include \"shared/tally/Tally.h\"",
      "src/shared/tags/RowTags.cpp:1: #include <shared/entry/BegunLines.h>",
      "src/shared/tally/Transfer.cpp:1: #include \"shared/backup/SlotBackup.h\""}},
    {"a new include along an arrow back up of old; the include lines of old", sharedFoldersOneWay,
     {{"shared/list/ListLine.cpp", "#include \"shared/list/ListLine.h\"\n#include \"shared/tally/Tally.h\"\n"},
      {"shared/list/ListLookups.cpp", "#include \"shared/tally/FloorTally.h\"\n"},
      {"shared/list/RowOperations.h", "#include \"../tally/RowRange.h\"\n"},
      {"shared/tally/Tally.h", "#include \"shared/list/ListLine.h\"\n"},
      {"shared/tally/ProductionTables.cpp", "#include \"shared/reports/ReportKit.h\"\n"},
      {"shared/tally/Transfer.cpp", "#include \"shared/reports/Sheets.h\"\n"},
      {"shared/reports/Sheets.h", "#include \"shared/tally/Tally.h\"\n"},
      {"shared/StartRecovery.cpp", "#include \"shared/backup/SlotBackup.h\"\n#include \"shared/backup/BackupMedia.h\"\n"},
      {"shared/backup/SlotBackup.cpp", "#include \"shared/RunLock.h\"\n"},
      {"shared/list/ListLine.h", ""}, {"shared/tally/FloorTally.h", ""}, {"shared/tally/RowRange.h", ""},
      {"shared/reports/ReportKit.h", ""}, {"shared/backup/SlotBackup.h", ""}, {"shared/backup/BackupMedia.h", ""},
      {"shared/RunLock.h", ""}},
     {"src/shared/StartRecovery.cpp:2: #include \"shared/backup/BackupMedia.h\"",
      "src/shared/backup/SlotBackup.cpp:1: #include \"shared/RunLock.h\"",
      "src/shared/list/ListLine.cpp:2: #include \"shared/tally/Tally.h\"",
      "src/shared/reports/Sheets.h:1: #include \"shared/tally/Tally.h\"",
      "src/shared/tally/Tally.h:1: #include \"shared/list/ListLine.h\"",
      "src/shared/tally/Transfer.cpp:1: #include \"shared/reports/Sheets.h\""}},
    {"units of the libraries round a new circle, or an old one grown; the circles of old",
     libraryUnitsRoundNoNewCircle,
     {{"shared/OpeningLocks.cpp", "#include \"shared/OpeningLocks.h\"\n#include \"shared/entry/BegunLines.h\"\n"},
      {"shared/entry/BegunLines.h", "#include \"shared/OpeningLocks.h\"\n"}, {"shared/OpeningLocks.h", ""},
      {"shared/RunLock.h", ""}, {"shared/backup/SlotBackup.h", "#include \"shared/RunLock.h\"\n"},
      {"shared/backup/SlotBackup.cpp", "#include \"shared/backup/RestoreUnit.h\"\n"},
      {"shared/backup/RestoreUnit.cpp", "#include \"shared/backup/FloppyArchive.h\"\n"},
      {"shared/backup/FloppyArchive.cpp", "#include \"shared/backup/SlotBackup.h\"\n"},
      {"shared/backup/RestoreUnit.h", ""}, {"shared/backup/FloppyArchive.h", ""},
      {"platform/db/Database.cpp", "#include \"platform/db/SqliteHandle.h\"\n#include \"platform/db/Compaction.h\"\n"},
      {"platform/db/SqliteHandle.h", "#include \"platform/db/Database.h\"\n"}, {"platform/db/Database.h", ""},
      {"platform/db/Compaction.h", "#include <platform/db/Database.h>\n"},
      {"p/forms/A.cpp", "#include \"p/forms/B.h\"\n"}, {"p/forms/B.h", "#include \"p/forms/A.h\"\n"},
      {"p/forms/A.h", ""}},
     {"src/platform/db/Compaction.h:1: #include <platform/db/Database.h>, and src/platform/db/Database.cpp:2: #include "
      "\"platform/db/Compaction.h\"",
      "src/shared/OpeningLocks.cpp:2: #include \"shared/entry/BegunLines.h\", and src/shared/entry/BegunLines.h:1: "
      "#include \"shared/OpeningLocks.h\""}},
    {"the run lock's source over the lists' locks, which stand on the run lock", libraryUnitsRoundNoNewCircle,
     {{"shared/OpeningLocks.h", "#include \"shared/RunLock.h\"\n"}, {"shared/RunLock.h", ""},
      {"shared/RunLock.cpp", "#include \"shared/RunLock.h\"\n#include \"../shared/OpeningLocks.h\"\n"},
      {"shared/OpeningLocks.cpp", "#include \"shared/OpeningLocks.h\"\n"}},
     {"src/shared/OpeningLocks.h:1: #include \"shared/RunLock.h\", and src/shared/RunLock.cpp:2: #include "
      "\"../shared/OpeningLocks.h\""}},
};
// clang-format on

void PrintTo(const TreeCase& c, std::ostream* os)
{
    *os << c.what;
}

// The words a case's text may stand for Qt's include folder by, with what
// they stand for here.
std::vector<std::pair<std::string, std::string>> qtWords()
{
    const std::string qt = qtHeaders().generic_string();
    std::string nearest = qt, farthest = qt;
    std::stringstream system(QMV_SYSTEM_INCLUDE_DIRS);
    for (std::string dir; std::getline(system, dir, ':');) {
        const fs::path rel = qtHeaders().lexically_relative(fs::path(dir).lexically_normal());
        if (rel.empty() || *rel.begin() == "..")
            continue;
        const std::string r = rel.generic_string();
        if (nearest == qt || r.size() < nearest.size())
            nearest = r;
        if (farthest == qt || r.size() > farthest.size())
            farthest = r;
    }
    return {{"$QTSYSROOT", farthest}, {"$QTSYS", nearest}, {"$QTNAME", qtHeaders().filename().string()}, {"$QT", qt}};
}

std::string withQtWords(std::string text)
{
    for (const auto& [word, meaning] : qtWords())
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + meaning.size()))
            text.replace(at, word.size(), meaning);
    return text;
}

class IncludeRuleCases : public ::testing::TestWithParam<TreeCase> {};

TEST_P(IncludeRuleCases, TellBreachesFromWhatPasses)
{
    const TreeCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path root(dir.path().toStdString());
    // A text "->target" plants a symbolic link to the target.
    for (const auto& [path, text] : c.files) {
        const fs::path file = (root / c.rule.root / path).lexically_normal();
        fs::create_directories(file.parent_path());
        if (startsWith(text, "->"))
            fs::create_symlink(withQtWords(std::string(text).substr(2)), file);
        else
            std::ofstream(file) << withQtWords(text);
    }
    Breaches expected;
    for (const std::string& b : c.breaches)
        expected.push_back(withQtWords(b));
    EXPECT_EQ(c.rule.breaches(readTree(root)), expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Trees, IncludeRuleCases, ::testing::ValuesIn(kTreeCases),
                         [](const ::testing::TestParamInfo<TreeCase>& i) {
                             std::string name;
                             for (const char c : std::string_view(i.param.what))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

} // namespace
} // namespace qmv::test
