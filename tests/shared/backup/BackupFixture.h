#pragma once
// A data folder from the creation tool with two project slots worth backing
// up, three test drives (the floppy folder "a:", the data root "c:", a
// folder "d:") and scripted message boxes.

#include "platform/core/MessageService.h"
#include "platform/db/Database.h"
#include "shared/backup/SlotBackup.h"
#include "support/TestEnv.h"

#include <QByteArray>
#include <QDir>
#include <QMap>
#include <QString>

#include <memory>

namespace qmv::test {

class BackupTest : public RootTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Slot `slot`'s register row gets a name, customer, grades and the rest;
    // its site database a table of `rows` rows; its project folder `files`
    // files of `fileSize` bytes.
    void fillSlot(int slot, const QString& name, int rows, int files = 0, int fileSize = 0);
    // Slots 12 and 5 filled, slot 12 backed up whole to "d:".
    void backUpSlot12OfTwo();
    // Every file below a native folder: relative name → bytes.
    static QMap<QString, QByteArray> snapshot(const QString& nativeFolder);
    QByteArray siteBytes(int slot) const;
    QVariantMap registerRow(int slot);
    // The rows of the test table of a slot's site database, in order.
    QStringList siteRows(int slot);
    // Leftover scratch and staging names (and a restore journal) below the
    // data root.
    QStringList leftovers() const;

    shared::backup::DriveMap drives;
    std::shared_ptr<Database> torvel;
    std::unique_ptr<ScriptedMessages> msgs;
};

} // namespace qmv::test
