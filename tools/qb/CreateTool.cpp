/*
 * Turns the command line into one run of createDataFolder and reports the outcome twice, as lines
 * on the standard streams and as a message box unless silence is asked for. main calls
 * quietRequested first, since the answer decides which application object it builds, and then
 * hands over to runCreateTool. The exit code is 0 for success or help, 1 when creation throws and
 * 2 for a command line that does not parse.
 */
#include "qb/CreateTool.h"

#include "platform/core/DataRoot.h"
#include "platform/core/MessageService.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <cstring>
#include <stdexcept>

namespace qmv::qb {

namespace {

const QString kTitle = QStringLiteral("データフォルダの作成");
const QString kStartAgain = QStringLiteral("プログラムをもう一度起動して下さい。");

} // namespace

// Reads the raw argv because no application object exists yet. It must agree with the quiet test
// in runCreateTool, or a box could be asked for in a run built without QApplication.
bool quietRequested(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], kQuietFlag) == 0)
            return true;
    return qEnvironmentVariable("QMV_CREATEDB_QUIET") == QLatin1String("1");
}

// Lists only the created files; kept ones appear on standard output alone.
QString completionMessage(const CreateReport& report)
{
    QString text;
    if (report.created.isEmpty()) {
        text = QStringLiteral("データフォルダ \\QMV\\DATA\\ のファイルはすべてそろっていました。\n"
                              "新しく作成したファイルはありません。");
    } else {
        text = QStringLiteral("データフォルダ \\QMV\\DATA\\ に次のファイルを作成しました。\n");
        for (const QString& f : report.created)
            text += QStringLiteral("\n　") + f;
    }
    return text + QStringLiteral("\n\n") + kStartAgain;
}

QString failureMessage(const QString& error)
{
    return QStringLiteral("データフォルダ \\QMV\\DATA\\ を作成できませんでした。\n") + error
         + QStringLiteral("\n\nフォルダに書き込めるか、ディスクに空きがあるかを確かめて下さい。");
}

int runCreateTool(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Creates the data folder \\QMV\\DATA\\ below the data root."));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                       QStringLiteral("Shows this help."));
    const QCommandLineOption rootOption(QStringLiteral("root"),
                                        QStringLiteral("Data root (default: QMV_ROOT or the user data folder)."),
                                        QStringLiteral("DIR"));
    // Skips the two dashes, as QCommandLineOption takes the bare name: "--quiet" becomes "quiet".
    const QCommandLineOption quietOption(QString::fromLatin1(kQuietFlag + 2),
                                         QStringLiteral("No message box at the end (also QMV_CREATEDB_QUIET=1)."));
    parser.addOption(helpOption);
    parser.addOption(rootOption);
    parser.addOption(quietOption);

    QTextStream out(stdout);
    QTextStream err(stderr);
    // parse() reports errors through its result, where process() would end the program itself.
    if (!parser.parse(arguments)) {
        err << "qmv-createdb: " << parser.errorText() << '\n';
        return 2;
    }
    if (parser.isSet(helpOption)) {
        out << parser.helpText();
        return 0;
    }
    const bool quiet = parser.isSet(quietOption) || qEnvironmentVariable("QMV_CREATEDB_QUIET") == QLatin1String("1");
    try {
        const QString root = parser.isSet(rootOption) ? parser.value(rootOption) : DataRoot::root();
        const CreateReport report = createDataFolder(root);
        for (const QString& f : report.created)
            out << "created " << f << '\n';
        for (const QString& f : report.kept)
            out << "kept    " << f << '\n';
        // Empties the buffer so the lines are out before the box appears.
        out.flush();
        if (!quiet)
            MsgBox(completionMessage(report), Mb::OKOnly + Mb::Information, kTitle);
        return 0;
    } catch (const std::exception& e) {
        // The messages thrown by createDataFolder come from toStdString(), which gives UTF-8.
        // Files finished before the failure stay, and the next run counts them as kept.
        const QString error = QString::fromUtf8(e.what());
        err << "qmv-createdb: " << error << '\n';
        err.flush();
        if (!quiet)
            MsgBox(failureMessage(error), Mb::OKOnly + Mb::Critical, kTitle);
        return 1;
    }
}

} // namespace qmv::qb
