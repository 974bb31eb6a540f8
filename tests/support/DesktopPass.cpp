/*
 * Decides whether the display a test was handed belongs to the desktop pass, by comparing a token
 * from the environment with the content of a file named after the display number. checkDesktopPass
 * only reports and remembers nothing. The verdict reaches the two getters through
 * setDesktopPassChecked; until that call they answer false and an empty string.
 */
#include "support/DesktopPass.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace qmv::test {

namespace {

// Written together, so that g_display is non-empty exactly when g_checked is true.
bool g_checked = false;
QString g_display;

// The display number ctest handed this test (the resource "displays", whose
// id is the number), else the one DISPLAY names; "" when there is none.
QString givenDisplay()
{
    const QByteArray resource = qgetenv("CTEST_RESOURCE_GROUP_0_DISPLAYS");
    // "id:5,slots:1" gives "5"; without a comma, the length -1 takes all that follows "id:".
    if (resource.startsWith("id:")) {
        const qsizetype comma = resource.indexOf(',');
        return QString::fromLatin1(resource.mid(3, comma < 0 ? -1 : comma - 3));
    }
    const QString display = QString::fromLocal8Bit(qgetenv("DISPLAY"));
    // Only a local display by number (":N" or ":N.S"): the script's servers take no TCP clients.
    static const QRegularExpression local(QStringLiteral("^:(\\d+)(\\.\\d+)?$"));
    // ":7.0" gives "7", while "host:7" does not match and counts as no display.
    const QRegularExpressionMatch m = local.match(display);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

DesktopPassCheck checkDesktopPass(bool desktopOnly)
{
    DesktopPassCheck check;
    check.asked = desktopOnly || qgetenv("QT_QPA_PLATFORM") == "xcb";
    if (!check.asked)
        return check;
    const QString marks = QString::fromLocal8Bit(qgetenv("QMV_DESKTOP_MARKS"));
    const QByteArray token = qgetenv("QMV_DESKTOP_TOKEN");
    const QString number = givenDisplay();
    // Must come before the file is read: an empty token would equal the content of an empty file.
    if (marks.isEmpty() || token.isEmpty()) {
        check.why = QStringLiteral("not started by the desktop script");
        return check;
    }
    if (number.isEmpty()) {
        check.why = QStringLiteral("no display was handed to this test");
        return check;
    }
    QFile mark(QDir(marks).filePath(number));
    if (!mark.open(QIODevice::ReadOnly) || mark.readAll().trimmed() != token) {
        check.why = QStringLiteral("display :%1 is not one the desktop script started").arg(number);
        return check;
    }
    check.marked = true;
    check.display = QLatin1Char(':') + number;
    return check;
}

bool desktopPassRequired()
{
    // Unset, empty and "0" mean not required; any other value, even "false", means required.
    const QByteArray v = qgetenv("QMV_DESKTOP_REQUIRED");
    return !v.isEmpty() && v != "0";
}

void setDesktopPassChecked(bool marked)
{
    setDesktopPassChecked(marked, marked ? QString::fromLocal8Bit(qgetenv("DISPLAY")) : QString());
}

void setDesktopPassChecked(bool marked, const QString& display)
{
    // A marked display without a name counts as unchecked.
    g_checked = marked && !display.isEmpty();
    g_display = g_checked ? display : QString();
}

bool desktopPassChecked()
{
    return g_checked;
}

QString desktopPassDisplay()
{
    return g_display;
}

QString desktopPassHint()
{
    return QStringLiteral("the desktop tests run only on the X servers of the desktop pass: "
                          "scripts/test-desktop.sh [build folder] [ctest arguments]");
}

} // namespace qmv::test
