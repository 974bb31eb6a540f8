// Qt's standard texts come in Japanese once the program loads them.

#include "platform/ui/QtTranslations.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTranslator>
#include <gtest/gtest.h>

#include <memory>

namespace qmv {
namespace {

QStringList contextMenuTexts()
{
    QLineEdit box;
    box.setText(QStringLiteral("abc"));
    // The caller owns this menu. It is declared after the box, so it is destroyed first, while the
    // box still exists.
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            texts << a->text();
    return texts;
}

TEST(QtTranslations, TheTextBoxMenuReadsInJapanese)
{
    ASSERT_TRUE(installQtTranslations(*QCoreApplication::instance()))
        << "qtbase_ja.qm not found (Debian package qt6-translations-l10n)";
    // The texts are read while the translation is loaded but judged only after its removal: a
    // failing ASSERT returns at once and would leave Japanese texts to later tests.
    const QStringList texts = contextMenuTexts();
    // Other tests of this program expect Qt's own English texts.
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>(QStringLiteral("qmv-qt-translations"))) {
        QCoreApplication::removeTranslator(t);
        // findChildren returned a separate list, so deleting a child does not disturb the loop.
        delete t;
    }
    // With no texts the loop below would pass without checking anything.
    ASSERT_FALSE(texts.isEmpty());
    for (const QString& t : texts) {
        SCOPED_TRACE(t.toStdString());
        // Prefixes are compared because a shortcut may follow the caption after a tab, as in
        // "&Copy\tCtrl+C".
        EXPECT_FALSE(t.startsWith(QLatin1String("&Undo")) || t.startsWith(QLatin1String("Cu&t"))
                     || t.startsWith(QLatin1String("&Copy")) || t.startsWith(QLatin1String("&Paste"))
                     || t.startsWith(QLatin1String("Delete")) || t.startsWith(QLatin1String("Select All")));
    }
    EXPECT_TRUE(texts.join(QString()).contains(QStringLiteral("貼り付け"))) << texts.join(QLatin1Char('|')).toStdString();
    // A newly built menu shows that the removal took effect.
    EXPECT_FALSE(contextMenuTexts().join(QString()).contains(QStringLiteral("貼り付け")));
}

} // namespace
} // namespace qmv
