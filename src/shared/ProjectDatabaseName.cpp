/*
 * Checks a stored database name against one pattern and derives paths and folder names from it; a
 * name that fails gives an empty string.
 */
#include "shared/ProjectDatabaseName.h"

#include "platform/core/DataRoot.h"

#include <QRegularExpression>

namespace qmv::shared {

QString trimmedProjectDatabaseName(const QString& name)
{
    return name.trimmed();
}

bool isProjectDatabaseName(const QString& name)
{
    // The anchors span the whole name, so one with a folder in front is refused.
    static const QRegularExpression pattern(QStringLiteral("\\AGENBA[0-9]{3}\\.MDB\\z"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(trimmedProjectDatabaseName(name)).hasMatch();
}

QString projectDatabasePath(const QString& name)
{
    if (!isProjectDatabaseName(name))
        return {};
    return DataRoot::dataFile(trimmedProjectDatabaseName(name));
}

QString setFolderOf(const QString& dataPath)
{
    const QString t = trimmedProjectDatabaseName(dataPath);
    if (!isProjectDatabaseName(t))
        return {};
    // The case stays as given: "genba012.mdb" yields "genba012".
    return t.left(8);
}

QString projectFolderOf(const QString& dataPath)
{
    const QString set = setFolderOf(dataPath);
    return set.isEmpty() ? QString() : QString::fromLatin1(DataRoot::kDataFolder) + set;
}

QString setFolderOfSlot(int slotNo)
{
    // Three digits is a minimum: 7 gives "GENBA007", but 1000 gives "GENBA1000", which
    // isProjectDatabaseName() would not accept with ".mdb" added.
    return QStringLiteral("GENBA%1").arg(slotNo, 3, 10, QLatin1Char('0'));
}

} // namespace qmv::shared
