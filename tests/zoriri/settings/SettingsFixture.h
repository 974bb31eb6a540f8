#pragma once
// The settings forms of the option menu on a fresh data folder: the project
// in slot 7 is current, its take-off database is Hiroi007.mdb.

#include "../project/ProjectFixture.h"

#include <QVariant>

namespace qmv::zoriri::test {

class SettingsTest : public ProjectTest {
protected:
    void SetUp() override;

    // A field of the first row of 鉄筋基本値 in a take-off database of the
    // data folder ("Hiroi007.mdb", "Hiroikhn.mdb"); null when there is none.
    QVariant takeOffField(const QString& file, int field);
    int takeOffRows(const QString& file);
    // Runs a statement on a take-off database of the data folder.
    void takeOffExec(const QString& file, const QString& sql, const QVariantList& params = {});
    // Replaces ZAVUV.INI by a folder of that name, so no write can replace it.
    void blockZavuv();
    void unblockZavuv();
    // Whether the form's named control has the keyboard focus.
    QString message(const QString& form, const QString& label) { return text(form, label); }
};

} // namespace qmv::zoriri::test
