// qmv-createdb [--root DIR]: makes the missing files of a usable data folder.

#include "CreateDataFolder.h"

#include "platform/core/DataRoot.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <stdexcept>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qmv-createdb"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Creates the data folder \\QMV\\DATA\\ below the data root."));
    parser.addHelpOption();
    const QCommandLineOption rootOption(QStringLiteral("root"),
                                        QStringLiteral("Data root (default: QMV_ROOT or the user data folder)."),
                                        QStringLiteral("DIR"));
    parser.addOption(rootOption);
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        const QString root = parser.isSet(rootOption) ? parser.value(rootOption) : qmv::DataRoot::root();
        const qmv::qb::CreateReport report = qmv::qb::createDataFolder(root);
        for (const QString& f : report.created)
            out << "created " << f << '\n';
        for (const QString& f : report.kept)
            out << "kept    " << f << '\n';
        return 0;
    } catch (const std::exception& e) {
        err << "qmv-createdb: " << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
}
