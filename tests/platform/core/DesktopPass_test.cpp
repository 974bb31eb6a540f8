// The desktop tests run only on a display the desktop script started and
// marked; anywhere else (a developer's own session) they are not let near
// it.

#include "support/DesktopPass.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using qmv::test::checkDesktopPass;

// Sets environment variables for one case and puts back what was there.
class EnvFor {
public:
    // An empty optional removes the variable, which is not the same as setting it to an empty
    // value.
    void set(const char* name, std::optional<QByteArray> value)
    {
        // The old state is recorded before the change, with nullopt for a variable that was not
        // set.
        m_saved.append({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~EnvFor()
    {
        // Undone newest first, so a variable set twice ends with the value it had before the first
        // call.
        for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it) {
            if (it->second)
                qputenv(it->first, *it->second);
            else
                qunsetenv(it->first);
        }
    }

private:
    // Only the name's pointer is kept, so it must outlive this object; string literals do.
    QList<std::pair<const char*, std::optional<QByteArray>>> m_saved;
};

// A display is taken when the marks folder holds a file named after its number and that file's
// content matches the token. The one mark here is for display 7.
TEST(DesktopPassTest, OnlyADisplayTheScriptMarkedIsTaken)
{
    QTemporaryDir marks;
    ASSERT_TRUE(marks.isValid());
    QFile mark(QDir(marks.path()).filePath(QStringLiteral("7")));
    ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
    mark.write("c0ffee\n");
    // Closed so that the bytes are on disk before the check reads them.
    mark.close();
    const QByteArray folder = marks.path().toLocal8Bit();
    const std::nullopt_t none = std::nullopt;
    // The ctest resource wins over DISPLAY: with "id:7" and DISPLAY ":0" the tests go to ":7". It
    // does not fall back either: "id:3" with DISPLAY ":7" is refused, though 7 is marked.
    const struct {
        const char* what;
        std::optional<QByteArray> platform, display, resource, marksFolder, token;
        bool desktopOnly;
        bool asked, marked;
        const char* taken;  // the display the tests go to
    } cases[] = {
        {"offscreen run", "offscreen", ":7", none, folder, "c0ffee", false, false, false, ""},
        {"the script's display by ctest's resource", "xcb", ":0", "id:7,slots:1", folder, "c0ffee", false, true, true, ":7"},
        {"the script's display by DISPLAY", "xcb", ":7", none, folder, "c0ffee", false, true, true, ":7"},
        {"a desktop-only program by hand", none, ":7", none, folder, "c0ffee", true, true, true, ":7"},
        {"plain ctest on a desktop", "xcb", ":0", none, none, none, false, true, false, ""},
        {"a desktop-only program on a desktop", none, ":0", none, none, none, true, true, false, ""},
        {"a display the script did not mark", "xcb", ":0", none, folder, "c0ffee", false, true, false, ""},
        {"a resource the script did not mark", "xcb", ":7", "id:3,slots:1", folder, "c0ffee", false, true, false, ""},
        {"another run's token", "xcb", ":7", none, folder, "beef", false, true, false, ""},
        {"a remote display", "xcb", "host:7", none, folder, "c0ffee", false, true, false, ""},
        {"no display at all", "xcb", none, none, folder, "c0ffee", false, true, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so its destructor restores the environment before the next one.
        EnvFor env;
        env.set("QT_QPA_PLATFORM", c.platform);
        env.set("DISPLAY", c.display);
        env.set("CTEST_RESOURCE_GROUP_0_DISPLAYS", c.resource);
        env.set("QMV_DESKTOP_MARKS", c.marksFolder);
        env.set("QMV_DESKTOP_TOKEN", c.token);
        // With QT_QPA_PLATFORM unset, desktopOnly alone is what makes the run ask for a desktop.
        const auto check = checkDesktopPass(c.desktopOnly);
        EXPECT_EQ(check.asked, c.asked);
        EXPECT_EQ(check.marked, c.marked) << check.why.toStdString();
        EXPECT_EQ(check.display, QString::fromLatin1(c.taken));
        // A reason is given only when a desktop was asked for and refused; an offscreen run has
        // nothing to explain.
        EXPECT_EQ(check.why.isEmpty(), !c.asked || c.marked) << check.why.toStdString();
    }
}

// Unset, empty and "0" all mean not required. Other values such as "yes" switch it on, so the
// value need not be a number.
TEST(DesktopPassTest, TheSwitchOfCiAsksForThePass)
{
    const struct {
        std::optional<QByteArray> value;
        bool required;
    } cases[] = {{std::nullopt, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}};
    for (const auto& c : cases) {
        EnvFor env;
        env.set("QMV_DESKTOP_REQUIRED", c.value);
        EXPECT_EQ(qmv::test::desktopPassRequired(), c.required) << c.value.value_or("<unset>").toStdString();
    }
}

} // namespace
