// The forms of every program on one screen of a given size (--screen=WxH,
// 1366x768 unless given), as the shop's machines have them.

#include "platform/core/MessageService.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/ScreenMessages.h"
#include "shared/forms/ScreenServices.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    int width = 1366;
    int height = 768;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--screen=", 9) == 0)
            std::sscanf(argv[i] + 9, "%dx%d", &width, &height);
    // The offscreen platform takes its screens from a file.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    {
        const QJsonObject screen{{"name", "screen"}, {"x", 0}, {"y", 0}, {"width", width}, {"height", height},
                                 {"logicalDpi", 96}, {"logicalBaseDpi", 96}, {"dpr", 1.0}};
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly))
            return 2;
        f.write(QJsonDocument(QJsonObject{{"screens", QJsonArray{screen}}}).toJson());
    }
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    QApplication app(argc, argv);
    qmv::installScreenMessages();
    qmv::shared::installScreenServices();
    // The programs' own type.
    qmv::useSuiteFont();
    // Under every test's own script lies one with no answers.
    qmv::ScriptedMessages noBoxes;
    return RUN_ALL_TESTS();
}
