// The engines' sources compile as the engines' wall says (cmake/LinkWall.cmake),
// read from what the compiler is given: the build's compile commands
// (compile_commands.json). Each engine's source compiles in a library on
// the wall, behind its header wall, with no definition nor include folder
// of a Qt module but Qt Core, Gui and Sql and no header forced on it but the
// engines' precompiled one. And the header wall holds: planted sources
// compiled with an engine's own command stop on a widget by any spelling,
// or by none.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qmv::test {
namespace {

// One compile: its folder, its command, the source it compiles.
struct Compile {
    QString directory;
    QString command;
    QString file;
};

std::vector<Compile> compileCommands()
{
    QFile in(QStringLiteral(QMV_COMPILE_COMMANDS));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    std::vector<Compile> out;
    for (const QJsonValue& v : QJsonDocument::fromJson(in.readAll()).array()) {
        const QJsonObject o = v.toObject();
        out.push_back({o.value(QStringLiteral("directory")).toString(), o.value(QStringLiteral("command")).toString(),
                       o.value(QStringLiteral("file")).toString()});
    }
    return out;
}

QString sourceDir()
{
    return QDir::cleanPath(QStringLiteral(QMV_SOURCE_DIR));
}

// Whether a source below src/ is an engine's, by the engines' wall's rule
// (cmake/LinkWall.cmake).
bool engineSource(const QString& below)
{
    static const QRegularExpression screen(QStringLiteral(QMV_SCREEN_PATHS));
    static const QRegularExpression engine(QStringLiteral(QMV_ENGINE_PATHS));
    return !screen.match(below).hasMatch() && engine.match(below).hasMatch();
}

// The words of a command as the shell splits them (the build writes no
// quotes but around a definition's value).
QStringList words(const QString& command)
{
    QStringList out;
    QString word;
    QChar quote;
    bool inWord = false;
    for (int i = 0; i < command.size(); ++i) {
        const QChar c = command[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else if (c == u'\\' && quote == u'"' && i + 1 < command.size())
                word += command[++i];
            else
                word += c;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            inWord = true;
        } else if (c == u'\\' && i + 1 < command.size()) {
            word += command[++i];
            inWord = true;
        } else if (c.isSpace()) {
            if (inWord)
                out << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        out << word;
    return out;
}

// What the compile of an engine's source is given against the wall: each
// breach says the source and what it is given. `qtRoot` is Qt's include
// folder, `walled` the wall's libraries, `wallDir` the folder of the header
// walls.
std::vector<std::string> breachesOf(const Compile& c, const QString& below, const QString& qtRoot,
                                    const std::set<QString>& walled, const QString& wallDir)
{
    std::vector<std::string> out;
    const auto breach = [&](const QString& what) {
        out.push_back((below + QStringLiteral(": ") + what).toStdString());
    };
    const QStringList w = words(c.command);
    static const QRegularExpression targetDir(QStringLiteral("CMakeFiles/([^/]+)\\.dir/"));
    static const QRegularExpression define(QStringLiteral("^QT_([A-Z0-9_]+)_LIB(=.*)?$"));
    static const QStringList includeFlags = {QStringLiteral("-I"), QStringLiteral("-isystem"),
                                             QStringLiteral("-iquote"), QStringLiteral("-idirafter")};
    static const QStringList ownModules = {QStringLiteral("QtCore"), QStringLiteral("QtGui"), QStringLiteral("QtSql")};
    bool wallFirst = false;
    bool sawInclude = false;
    for (int i = 0; i < w.size(); ++i) {
        const QString& a = w[i];
        // A flag and its value, joined or apart.
        const auto value = [&](const QString& flag) -> std::optional<QString> {
            if (a == flag && i + 1 < w.size())
                return w[++i];
            if (a.startsWith(flag) && a.size() > flag.size() && flag != QStringLiteral("-include"))
                return a.mid(flag.size());
            return std::nullopt;
        };
        if (const auto o = value(QStringLiteral("-o"))) {
            const QRegularExpressionMatch m = targetDir.match(*o);
            if (!m.hasMatch() || !walled.count(m.captured(1)))
                breach(QStringLiteral("compiles in ") + (m.hasMatch() ? m.captured(1) : *o)
                       + QStringLiteral(", which is not on the engines' wall"));
            continue;
        }
        if (const auto d = value(QStringLiteral("-D"))) {
            const QRegularExpressionMatch m = define.match(*d);
            if (m.hasMatch() && m.captured(1) != QStringLiteral("CORE") && m.captured(1) != QStringLiteral("GUI")
                && m.captured(1) != QStringLiteral("SQL"))
                breach(QStringLiteral("-D") + *d);
            continue;
        }
        if (const auto f = value(QStringLiteral("-include"))) {
            if (!f->contains(QStringLiteral("/qmv_pch_engines.dir/")))
                breach(QStringLiteral("-include ") + *f);
            continue;
        }
        for (const QString& flag : includeFlags)
            if (const auto dir = value(flag)) {
                const QString clean = QDir::cleanPath(*dir);
                if (flag == QStringLiteral("-I") && !clean.endsWith(QStringLiteral("_autogen/include"))
                    && !sawInclude) {
                    sawInclude = true;
                    wallFirst = clean.startsWith(wallDir + u'/');
                }
                if (clean.startsWith(qtRoot + u'/')) {
                    const QString module = clean.mid(qtRoot.size() + 1).section(u'/', 0, 0);
                    if (!ownModules.contains(module))
                        breach(flag + QStringLiteral(" ") + *dir);
                }
                break;
            }
    }
    if (!wallFirst)
        breach(QStringLiteral("no header wall before its other include folders"));
    return out;
}

QString qtRoot()
{
    return QDir::cleanPath(QLibraryInfo::path(QLibraryInfo::HeadersPath));
}

std::set<QString> walledLibraries()
{
    std::set<QString> out;
    for (const QString& t : QStringLiteral(QMV_ENGINE_WALL_TARGETS).split(u',', Qt::SkipEmptyParts))
        out.insert(t);
    out.insert(QStringLiteral("qmv_pch_engines"));
    return out;
}

// The engines' sources of the build, with the compile of the engines'
// precompiled header.
std::vector<std::pair<Compile, QString>> engineCompiles()
{
    std::vector<std::pair<Compile, QString>> out;
    const QString src = sourceDir() + u'/';
    for (const Compile& c : compileCommands()) {
        const QString file = QDir::cleanPath(QDir(c.directory).absoluteFilePath(c.file));
        if (file.startsWith(src) && engineSource(file.mid(src.size())))
            out.push_back({c, QStringLiteral("src/") + file.mid(src.size())});
        else if (c.command.contains(QStringLiteral("/qmv_pch_engines.dir/"))
                 && file.endsWith(QStringLiteral(".hxx.cxx")))
            out.push_back({c, QStringLiteral("the engines' precompiled header")});
    }
    return out;
}

TEST(EngineCompileLines, EveryEngineSourceCompilesBehindTheWall)
{
    const auto compiles = engineCompiles();
    ASSERT_FALSE(compiles.empty()) << QMV_COMPILE_COMMANDS;
    std::string said;
    for (const auto& [c, below] : compiles)
        for (const std::string& b : breachesOf(c, below, qtRoot(), walledLibraries(), QStringLiteral(QMV_QT_WALL_DIR)))
            said += "\n  " + b;
    EXPECT_TRUE(said.empty()) << said;
}

// Planted compile commands: what each is given, and the breaches it is.
TEST(EngineCompileLines, PlantedCommandsTellBreachesFromWhatPasses)
{
    const QString qt = qtRoot();
    const QString wall = QStringLiteral("/b/qt-header-wall");
    const QString ok =
        QStringLiteral("c++ -DQT_CORE_LIB -DQT_GUI_LIB -DQT_SQL_LIB -I/b/src/z/qmv_z_engine_autogen/include -I") + wall
        + QStringLiteral("/Core-Gui-Sql -I/s/src -isystem ") + qt + QStringLiteral("/QtCore -isystem ") + qt
        + QStringLiteral(" -isystem ") + qt
        + QStringLiteral("/QtGui -include /b/CMakeFiles/qmv_pch_engines.dir/cmake_pch.hxx");
    const QString object =
        QStringLiteral(" -o src/z/CMakeFiles/qmv_z_engine.dir/engine/A.cpp.o -c /s/src/z/engine/A.cpp");
    const std::set<QString> walled = {QStringLiteral("qmv_z_engine")};
    const struct {
        const char* what;
        QString command;
        std::vector<std::string> breaches;
    } cases[] = {
        {"as the build gives it", ok + object, {}},
        {"in a screens' library",
         ok + QStringLiteral(" -o src/z/CMakeFiles/qmv_z.dir/engine/A.cpp.o -c /s/src/z/engine/A.cpp"),
         {"src/z/engine/A.cpp: compiles in qmv_z, which is not on the engines' wall"}},
        {"with the widgets' and Qt Test's definitions",
         ok + QStringLiteral(" -DQT_WIDGETS_LIB -D QT_TESTLIB_LIB=1") + object,
         {"src/z/engine/A.cpp: -DQT_WIDGETS_LIB", "src/z/engine/A.cpp: -DQT_TESTLIB_LIB=1"}},
        {"with the widgets' and OpenGL widgets' folders",
         ok + QStringLiteral(" -isystem ") + qt + QStringLiteral("/QtWidgets -I") + qt
             + QStringLiteral("/QtOpenGLWidgets/") + object,
         {("src/z/engine/A.cpp: -isystem " + qt + "/QtWidgets").toStdString(),
          ("src/z/engine/A.cpp: -I " + qt + "/QtOpenGLWidgets/").toStdString()}},
        {"with another header forced on it",
         ok + QStringLiteral(" -include QtWidgets/QWidget") + object,
         {"src/z/engine/A.cpp: -include QtWidgets/QWidget"}},
        {"with no header wall",
         QStringLiteral("c++ -DQT_CORE_LIB -I/s/src -isystem ") + qt + object,
         {"src/z/engine/A.cpp: no header wall before its other include folders"}},
        {"with Qt's folder ahead of the header wall",
         QStringLiteral("c++ -I") + qt + QStringLiteral(" ") + ok.mid(4) + object,
         {"src/z/engine/A.cpp: no header wall before its other include folders"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(breachesOf({QStringLiteral("/b"), c.command, QStringLiteral("/s/src/z/engine/A.cpp")},
                             QStringLiteral("src/z/engine/A.cpp"), qt, walled, wall),
                  c.breaches)
            << c.what;
}

// The command of a compile of the build with another source in place of
// its own and its output in a folder of the test's.
QString plantedCommand(const Compile& c, const QString& source, const QString& output)
{
    QStringList w = words(c.command);
    for (int i = 0; i + 1 < w.size(); ++i) {
        if (w[i] == QStringLiteral("-o"))
            w[i + 1] = output;
        else if (w[i] == QStringLiteral("-c"))
            w[i + 1] = source;
    }
    // The compiler's reading is all the wall needs: no code is made.
    w.insert(1, QStringLiteral("-fsyntax-only"));
    for (QString& a : w)
        a = u'\'' + a.replace(u'\'', QStringLiteral("'\\''")) + u'\'';
    return w.join(u' ');
}

// Planted engine sources compiled with an engine's own command, and with
// the command of the engines' precompiled header: each stops the compile
// (the header wall's, or an undeclared name's, error), where a source over
// Qt Core, Gui and Sql compiles.
TEST(EngineCompileLines, PlantedWidgetsStopTheCompile)
{
    const auto compiles = engineCompiles();
    const Compile* engine = nullptr;
    const Compile* pch = nullptr;
    for (const auto& [c, below] : compiles) {
        if (!engine && below.startsWith(QStringLiteral("src/zoriri/engine/")))
            engine = &c;
        if (!pch && below == QStringLiteral("the engines' precompiled header"))
            pch = &c;
    }
    ASSERT_TRUE(engine) << "no compile of zoriri's engines in " << QMV_COMPILE_COMMANDS;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString wallSays = QStringLiteral("compiles over Qt Core, Gui, Sql only");
    const QString qt = qtRoot();
    ASSERT_TRUE(QFile::link(qt + QStringLiteral("/QtWidgets"), dir.filePath(QStringLiteral("qtw"))));
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
    };
    ASSERT_TRUE(write(QStringLiteral("ui_Box.h"), "#include <QtWidgets/QApplication>\n#include <QtWidgets/QLabel>\n"));
    ASSERT_TRUE(write(QStringLiteral("Look.hpp"), "#include <QtWidgets/QWidget>\n"));
    ASSERT_TRUE(write(QStringLiteral("Draw.inl"), "#include <QtPrintSupport/QPrinter>\n"));
    struct Case {
        const char* what;
        QByteArray text;
        QString says; // empty: it compiles
        const Compile* with;
    };
    std::vector<Case> cases = {
        {"over Qt Core, Gui and Sql",
         "#include <QtGui/QColor>\n#include <QSqlQuery>\nint planted() { return QColor(1, 2, 3).red(); }\n",
         {},
         engine},
        {"a widget through Qt's include folder", "#include <QtWidgets/QLabel>\n", wallSays, engine},
        {"the OpenGL widgets", "#include <QtOpenGLWidgets/QOpenGLWidget>\n", wallSays, engine},
        {"Qt Test's widgets part", "#define QT_WIDGETS_LIB\n#include <QtTest/QTest>\n", wallSays, engine},
        {"a uic header", "#include \"ui_Box.h\"\n", wallSays, engine},
        {"a header through a link", "#include \"qtw/QLabel\"\n", wallSays, engine},
        {"a header by another ending", "#include \"Look.hpp\"\n", wallSays, engine},
        {"an inline file of the print support", "#include \"Draw.inl\"\n", wallSays, engine},
        {"after a byte-order mark", "\xEF\xBB\xBF#include <QtWidgets/QWidget>\n", wallSays, engine},
        {"a widget named with no include", "void planted() { QLabel label; }\n", QStringLiteral("QLabel"), engine},
    };
    if (pch) {
        cases.push_back({"the precompiled header over Qt Gui", "#include <QtGui/QImage>\n", {}, pch});
        cases.push_back({"a widget in the precompiled header", "#include <QtWidgets/QWidget>\n", wallSays, pch});
    }
    // A few compiles at a time, as a build runs them.
    constexpr size_t kAtOnce = 4;
    std::vector<std::unique_ptr<QProcess>> runs;
    const auto start = [&](size_t i) {
        const QString source = dir.filePath(QStringLiteral("planted%1.cpp").arg(i));
        auto run = std::make_unique<QProcess>();
        run->setWorkingDirectory(cases[i].with->directory);
        run->setProcessChannelMode(QProcess::MergedChannels);
        run->start(QStringLiteral("/bin/sh"),
                   {QStringLiteral("-c"),
                    plantedCommand(*cases[i].with, source, dir.filePath(QStringLiteral("out%1.o").arg(i)))});
        runs.push_back(std::move(run));
    };
    for (size_t i = 0; i < cases.size(); ++i)
        ASSERT_TRUE(write(QStringLiteral("planted%1.cpp").arg(i), cases[i].text));
    for (size_t i = 0; i < std::min(kAtOnce, cases.size()); ++i)
        start(i);
    for (size_t i = 0; i < cases.size(); ++i) {
        QProcess& run = *runs[i];
        ASSERT_TRUE(run.waitForFinished(-1)) << cases[i].what;
        if (runs.size() < cases.size())
            start(runs.size());
        const QString said = QString::fromLocal8Bit(run.readAll());
        const bool compiled = run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
        if (cases[i].says.isEmpty())
            EXPECT_TRUE(compiled) << cases[i].what << ":\n" << said.toStdString();
        else
            EXPECT_TRUE(!compiled && said.contains(cases[i].says)) << cases[i].what << " (" << run.exitCode() << "):\n"
                                                                   << said.left(2000).toStdString();
    }
}

} // namespace
} // namespace qmv::test
